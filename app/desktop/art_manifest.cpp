/*
 * Wraps the game's manifest reader so that a failure comes back as a readable message. Both entry
 * points let the reader fill in a fault, then hand it with the result to Worded, which puts it
 * into words only when there is no manifest.
 */
#include "app/desktop/art_manifest.h"

namespace app::desktop {

namespace {

std::string Describe(const std::string& source, const game::ArtManifestFault& fault) {
    switch (fault.kind) {
        case game::ArtManifestFault::Kind::NotJson:
            return source + ": not valid JSON";
        case game::ArtManifestFault::Kind::NoSprites:
            return source + ": sprites must be an object";
        case game::ArtManifestFault::Kind::Unreadable:
        case game::ArtManifestFault::Kind::TooDeep:
        case game::ArtManifestFault::Kind::BadEntry:
            // These kinds share the ending below, where the fault's own entry text follows the
            // source name.
            break;
    }
    return source + ": " + fault.entry;
}

std::optional<ArtManifest> Worded(std::optional<ArtManifest> manifest, const std::string& source,
                                  const game::ArtManifestFault& fault, std::string* error) {
    // On success the caller's error string is left untouched, and a null error means no message is
    // wanted.
    if (!manifest && error) *error = Describe(source, fault);
    return manifest;
}

}  // namespace

std::optional<ArtManifest> LoadArtManifest(const std::string& path, std::string* error) {
    game::ArtManifestFault fault;
    auto manifest = ArtManifest::Load(path, &fault);
    return Worded(std::move(manifest), path, fault, error);
}

// The source only names the text in messages; nothing is opened by that name.
std::optional<ArtManifest> ParseArtManifest(const std::string& text, const std::string& source,
                                            std::string* error) {
    game::ArtManifestFault fault;
    auto manifest = ArtManifest::Parse(text, &fault);
    return Worded(std::move(manifest), source, fault, error);
}

}  // namespace app::desktop
