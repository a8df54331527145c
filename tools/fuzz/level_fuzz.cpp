// A level file of any text: refused with one "LEVEL:" line naming the file, or read into a level
// whose characters each have a goal and a stroke, which then builds against the shipped art (or
// is refused by it with one line).
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "game/levels/art_catalog.h"
#include "game/levels/level_builder.h"
#include "game/levels/level_parser.h"
#include "tools/fuzz/fuzz_check.h"

namespace {

constexpr const char* kFile = "levels/level_01.json";

void Build(const game::LevelData& level) {
    static engine::Platform platform;
    static engine::Runtime runtime{platform};
    std::string error;
    const game::ArtManifest* art = game::CurrentArt(&error);
    fuzz::Require(art != nullptr, "the shipped art reads", error);
    engine::GameObject* root = game::BuildLevelTemplate(level, *art, nullptr, "level_01", &error);
    if (!root) {
        fuzz::RequireOneLine(error, "a level the art refuses has a one-line message");
        fuzz::Require(error.rfind(std::string("LEVEL: ") + kFile + ": ", 0) == 0,
                      "a level the art refuses names its file", error);
        return;
    }
    engine::Destroy(root);
    runtime.Step(1.0f / 60);  // destroys take effect at the end of the frame
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto level = game::ParseLevel(text, kFile, &error);
    if (!level) {
        fuzz::RequireOneLine(error, "a refused level has a one-line message");
        fuzz::Require(error.rfind(std::string("LEVEL: ") + kFile + ": ", 0) == 0,
                      "a refused level names its file", error);
        return 0;
    }
    fuzz::Require(!level->characters.empty(), "a level has a character");
    fuzz::Require(level->solution.size() == level->characters.size(),
                  "a level has one stroke per character");
    for (const auto& stroke : level->solution) {
        fuzz::Require(
            stroke.character >= 0 && std::size_t(stroke.character) < level->characters.size(),
            "a stroke is for a character of the level");
        fuzz::Require(stroke.points.size() >= 2, "a stroke has two points");
    }
    Build(*level);
    return 0;
}
