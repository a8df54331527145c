#include "game/levels/level_file_cache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/engine/settings/temp_folder.h"
#include "tests/support/program_run.h"

namespace {

// The file is read every time and parsed again only when it changed: an edit, a broken file and
// its mending all show at once, and the name messages use is always the one asked with.
TEST(LevelFileCacheTest, EveryReadSeesTheFileAsItIsNow) {
    const std::string good =
        testsupport::Slurp(std::string(QUILLORY_CONTENT_DIR) + "/levels/level_01.json");
    ASSERT_NE(good.find("\"First steps\""), std::string::npos);
    std::string retitled = good;
    retitled.replace(retitled.find("First steps"), 11, "Other steps");
    quillory_test::TempFolder folder;
    const std::string path = folder.File("level_01.json");

    const struct {
        const std::string* text;
        const char* file;
        const char* title;  // null: refused
    } reads[] = {
        {&good, "a.json", "First steps"}, {&good, "a.json", "First steps"},
        {&good, "b.json", "First steps"}, {&retitled, "b.json", "Other steps"},
        {nullptr, "b.json", nullptr},     {nullptr, "b.json", nullptr},
        {&good, "b.json", "First steps"},
    };
    const std::string broken = "{\"title\": ";
    for (const auto& read : reads) {
        std::ofstream(path, std::ios::trunc) << (read.text ? *read.text : broken);
        std::string error;
        auto level = game::ReadLevelFileCached(path, read.file, &error);
        if (!read.title) {
            EXPECT_FALSE(level);
            EXPECT_EQ(error.rfind(std::string("LEVEL: ") + read.file + ": ", 0), 0u) << error;
            continue;
        }
        ASSERT_TRUE(level) << error;
        EXPECT_EQ(level->title, read.title);
        EXPECT_EQ(level->file, read.file);
    }
    std::filesystem::remove(path);
    std::string error;
    EXPECT_FALSE(game::ReadLevelFileCached(path, "b.json", &error));
    EXPECT_NE(error.find("b.json"), std::string::npos) << error;
}

}  // namespace
