// The limits every reader of outside text applies: nesting depth, file kind and size.
#include "engine/core/outside_text.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "tests/engine/settings/temp_folder.h"

namespace {

// Nested(2, "x") gives "[[x]]".
std::string Nested(int depth, const std::string& inside = "") {
    return std::string(std::size_t(depth), '[') + inside + std::string(std::size_t(depth), ']');
}

TEST(JsonNestingTest, BracketsPastTheLimitAreFoundOutsideStringsOnly) {
    constexpr int kLimit = engine::kMaxJsonNesting;
    const struct {
        const char* name;
        std::string text;
        // Offset of the first bracket that goes too deep, or nothing. With a limit of 64, 65 open
        // brackets give offset 64. After the escaped backslash, five characters with one open
        // bracket come first, so the 64th bracket that follows is too deep, at offset 5 + 63 = 68.
        std::optional<std::size_t> at;
    } cases[] = {
        {"flat", R"({"a": 1, "b": [1, 2]})", std::nullopt},
        {"at the limit", Nested(kLimit), std::nullopt},
        {"one past", Nested(kLimit + 1), std::size_t(kLimit)},
        {"far past", Nested(100000), std::size_t(kLimit)},
        {"objects count too", std::string(kLimit, '[') + "{\"a\": 1}" + std::string(kLimit, ']'),
         std::size_t(kLimit)},
        {"siblings do not add up", "[" + Nested(kLimit - 1) + "," + Nested(kLimit - 1) + "]",
         std::nullopt},
        {"brackets in a string", "[\"" + std::string(200, '[') + "\"]", std::nullopt},
        {"escaped quote keeps the string open", "[\"\\\"" + std::string(200, '{') + "\"]",
         std::nullopt},
        {"escaped backslash closes it", "[\"\\\\\"" + Nested(kLimit) + "]",
         std::size_t(kLimit + 4)},
        {"stray closers do not go below zero", std::string(10, ']') + Nested(kLimit + 1),
         std::size_t(10 + kLimit)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::JsonNestingPastLimit(c.text), c.at);
    }
    EXPECT_EQ(engine::JsonNestingFault("{\n  \"a\": " + Nested(kLimit) + "}"),
              "nested deeper than 64 levels (line 2, column 71)");
    EXPECT_FALSE(engine::JsonNestingFault(Nested(kLimit)));
}

class OutsideFileTest : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before its path is returned. Binary mode keeps the bytes as given.
        std::ofstream(folder.File(name), std::ios::binary) << text;
        return folder.File(name);
    }
    quillory_test::TempFolder folder;
};

TEST_F(OutsideFileTest, OnlyARegularFileOfASaneSizeIsRead) {
    const std::string fifo = folder.File("fifo");
    // Nothing ever writes to this FIFO, and a plain blocking open for reading would wait for a
    // writer, so a reader that opened it that way would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = folder.File("big.json");
    {
        std::ofstream(big, std::ios::binary).put('x');
        // Growing the file with truncate sets its size to one byte past the limit without writing
        // 16 MiB of data.
        ASSERT_EQ(::truncate(big.c_str(), off_t(engine::kMaxOutsideFileBytes + 1)), 0);
    }
    const std::string limit = Write("limit.json", "");
    ASSERT_EQ(::truncate(limit.c_str(), off_t(engine::kMaxOutsideFileBytes)), 0);
    const struct {
        const char* name;
        std::string path;
        const char* fault;  // null: readable
        // The reason given by the read itself. It differs from the fault only for a missing file,
        // which the check calls "no such file" and the read "cannot be read".
        const char* readWhy;
    } cases[] = {
        {"regular file", Write("a.json", "{\"a\": 1}"), nullptr, nullptr},
        {"empty file", Write("empty.json", ""), nullptr, nullptr},
        {"at the size limit", limit, nullptr, nullptr},
        {"missing", folder.File("absent.json"), "no such file", "cannot be read"},
        {"folder", folder.Path().string(), "not a regular file", "not a regular file"},
        {"FIFO", fifo, "not a regular file", "not a regular file"},
        {"endless device", "/dev/zero", "not a regular file", "not a regular file"},
        {"too large", big, "larger than 16 MiB", "larger than 16 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fault = engine::OutsideFileFault(c.path);
        std::string why;
        const auto text = engine::ReadOutsideFile(c.path, &why);
        if (!c.fault) {
            EXPECT_FALSE(fault) << *fault;
            // Tests that a text came back, not that it has content: an empty file is read
            // successfully as an empty string.
            EXPECT_TRUE(text) << why;
        } else {
            EXPECT_EQ(fault, c.fault);
            EXPECT_FALSE(text);
            EXPECT_EQ(why, c.readWhy);
        }
    }
    std::string why;
    // Reads the file the table wrote above, to show that the content arrives unchanged.
    EXPECT_EQ(engine::ReadOutsideFile(folder.File("a.json"), &why), "{\"a\": 1}");
}

}  // namespace
