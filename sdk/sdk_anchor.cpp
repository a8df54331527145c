// Keeps a layer library non-empty while its folder has no sources yet.
namespace quillory_anchor {}
