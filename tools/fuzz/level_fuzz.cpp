// A level file of any text: refused with one "LEVEL:" line naming the file, or read into a level
// whose characters each have a goal and a stroke.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/levels/level_parser.h"
#include "tools/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto level = game::ParseLevel(text, "levels/level_01.json", &error);
    if (!level) {
        fuzz::RequireOneLine(error, "a refused level has a one-line message");
        fuzz::Require(error.rfind("LEVEL: levels/level_01.json: ", 0) == 0,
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
    return 0;
}
