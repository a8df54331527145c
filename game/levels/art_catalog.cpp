/*
 * Loads the manifest under the current content folder and keeps the outcome in function statics
 * until the folder's path changes. A fault from the load is put into words once and handed out
 * again on later calls.
 */
#include "game/levels/art_catalog.h"

#include <filesystem>
#include <optional>

#include "game/core/data_manager.h"

namespace game {

namespace {

std::string Describe(const ArtManifestFault& fault) {
    switch (fault.kind) {
        case ArtManifestFault::Kind::NotJson:
            return "not a JSON object";
        case ArtManifestFault::Kind::NoSprites:
            return "needs a \"sprites\" object";
        // These kinds share one exit because their entry already holds the finished words.
        case ArtManifestFault::Kind::Unreadable:
        case ArtManifestFault::Kind::TooDeep:
        case ArtManifestFault::Kind::BadEntry:
            break;
    }
    return fault.entry;
}

}  // namespace

const ArtManifest* CurrentArt(std::string* error) {
    static std::string readFrom;
    static std::optional<ArtManifest> cached;
    static std::string cachedError;
    const std::string path =
        (std::filesystem::path(DataManager::ContentDir()) / "art" / "manifest.json").string();
    if (path != readFrom) {
        // Remembered before the load, so a failure is cached too and the file is not read again
        // for the same path.
        readFrom = path;
        ArtManifestFault fault;
        cached = ArtManifest::Load(path, &fault);
        cachedError = cached ? "" : "LEVEL: " + path + ": " + Describe(fault);
    }
    // The error text is written only on failure; after a success it keeps whatever the caller had
    // in it.
    if (!cached && error) *error = cachedError;
    return cached ? &*cached : nullptr;
}

}  // namespace game
