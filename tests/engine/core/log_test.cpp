// What a log line shows of a value from outside: never a line break, an escape sequence or a
// byte a terminal could take for one.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// At namespace scope, so the sink can be a lambda without captures.
std::vector<std::string> g_lines;

TEST(LogEscapeTest, ControlCharactersAndBrokenUtf8BecomeEscapes) {
    // Value goes in and shown must come out. The nul case passes its length, since the literal
    // alone would end at the nul. Some literals are split because a hex escape swallows every hex
    // digit after it, and the next letter would be read as part of the byte.
    const struct {
        const char* name;
        std::string value;
        std::string shown;
    } cases[] = {
        {"plain", "level_03.json", "level_03.json"},
        {"newline", "x\nREMOTE: forged", "x\\nREMOTE: forged"},
        {"carriage return", "a\rb", "a\\rb"},
        {"tab", "a\tb", "a\\tb"},
        {"escape sequence", "\x1b[2J", "\\x1b[2J"},
        {"nul", std::string("a\0b", 3), "a\\x00b"},
        {"delete", "a\x7f", "a\\x7f"},
        {"C1 control in UTF-8",
         "a\xc2\x9b"
         "31m",
         "a\\u009b31m"},
        {"next line in UTF-8",
         "a\xc2\x85"
         "b",
         "a\\u0085b"},
        {"lone C1 byte",
         "a\x9b"
         "b",
         "a\\x9bb"},
        {"byte that is not UTF-8", "caf\xe9", "caf\\xe9"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"cut sequence", "\xe2\x82", "\\xe2\\x82"},
        {"UTF-8 kept", "caf\xc3\xa9 \xf0\x9f\x92\x8b", "caf\xc3\xa9 \xf0\x9f\x92\x8b"},
        {"no-break space kept",
         "a\xc2\xa0"
         "b",
         "a\xc2\xa0"
         "b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::LogEscape(c.value), c.shown);
        // Backslashes are left alone, so the two characters of a written "\n" pass through
        // unchanged.
        EXPECT_EQ(engine::LogEscape(c.shown), c.shown) << "escaping twice changes nothing";
    }
}

TEST(LogEscapeTest, QuoteCutsALongValueOnACharacterBoundary) {
    EXPECT_EQ(engine::LogQuote("Grl"), "'Grl'");
    EXPECT_EQ(engine::LogQuote("a\nb"), "'a\\nb'");
    const std::string exact(engine::kLogQuoteBytes, 'x');
    // Exactly at the limit nothing is cut and no dots appear.
    EXPECT_EQ(engine::LogQuote(exact), "'" + exact + "'");
    // 79 bytes, then a two-byte letter that would be cut in half at byte 80.
    const std::string value = std::string(engine::kLogQuoteBytes - 1, 'x') + "\xc3\xa9tail";
    // The letter is dropped whole, leaving 79 bytes, and the dots stand outside the closing quote.
    EXPECT_EQ(engine::LogQuote(value), "'" + std::string(engine::kLogQuoteBytes - 1, 'x') + "'...");
}

TEST(LogTest, ALineWithALineBreakInItIsLoggedAsOneLine) {
    g_lines.clear();
    engine::SetLogSink([](const std::string& line) { g_lines.push_back(line); });
    engine::Log("SAVE: key 'x\nLEVEL: forged' unreadable");
    // Put back before the checks, because a failing ASSERT leaves the test at once.
    engine::SetLogSink(nullptr);
    ASSERT_EQ(g_lines.size(), 1u);
    EXPECT_EQ(g_lines[0], "SAVE: key 'x\\nLEVEL: forged' unreadable");
}

}  // namespace
