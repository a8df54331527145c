// The art manifest of any text: refused with a fault whose words make one line, or read into
// sprites and rigs whose parts all name sprites of the manifest.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/levels/art_manifest.h"
#include "tools/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    game::ArtManifestFault fault;
    auto manifest = game::ArtManifest::Parse(text, &fault);
    if (!manifest) {
        if (!fault.entry.empty()) fuzz::RequireOneLine(fault.entry, "a fault is one line");
        return 0;
    }
    for (const auto& [name, rig] : manifest->rigs())
        for (const auto& part : rig.parts)
            fuzz::Require(manifest->Find(part.sprite) != nullptr, "a rig part names a sprite",
                          part.sprite);
    return 0;
}
