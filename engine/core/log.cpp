/*
 * Escapes each line and hands it to the sink, or to stderr when none is set. LogEscape walks the
 * text byte by byte and asks Utf8Sequence whether a non-ASCII byte starts a valid character.
 * EngineAssert adds a counter on top of Log and then lets the caller carry on.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {

namespace {
void (*g_sink)(const std::string&) = nullptr;
int g_asserts = 0;

// Length of the well-formed UTF-8 sequence at text[i] and its code point; 0 when it is not one.
std::size_t Utf8Sequence(std::string_view text, std::size_t i, char32_t* point) {
    // Plain char may be signed, which would make bytes from 0x80 up compare as negative.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    char32_t value = 0, minimum = 0;
    // Leads 0xC0 and 0xC1 could only start overlong forms, so they fall through to the failure
    // case. `minimum` is the smallest code point that needs the chosen length.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts as 3, then (3 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    // Rejects overlong forms (E0 80 80 gives 0, below 0x800), values past the Unicode range and
    // surrogates.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    *point = value;
    return length;
}

void AppendHex(std::string& out, const char* prefix, unsigned value, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%s%0*x", prefix, digits, value);
    out += text;
}

}  // namespace

std::string LogEscape(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    // No step in the loop header: each branch advances `i` by what it consumed, one byte or a
    // whole sequence.
    for (std::size_t i = 0; i < value.size();) {
        const auto c = static_cast<unsigned char>(value[i]);
        // A backslash passes unchanged, which is why escaping twice gives the same text as
        // escaping once.
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
            ++i;
        } else if (c == '\n') {
            out += "\\n", ++i;
        } else if (c == '\r') {
            out += "\\r", ++i;
        } else if (c == '\t') {
            out += "\\t", ++i;
        } else if (c < 0x80) {
            AppendHex(out, "\\x", c, 2), ++i;
        } else {
            char32_t point = 0;
            const std::size_t length = Utf8Sequence(value, i, &point);
            if (length == 0) {
                // Only the bad byte is consumed, so a valid character right after it is still
                // recognised.
                AppendHex(out, "\\x", c, 2), ++i;
            } else if (point < 0xA0) {
                AppendHex(out, "\\u", unsigned(point), 4), i += length;
            } else {
                out.append(value.substr(i, length)), i += length;
            }
        }
    }
    return out;
}

std::string LogQuote(std::string_view value) {
    if (value.size() <= kLogQuoteBytes) return "'" + LogEscape(value) + "'";
    // Cut on a character boundary: back off over continuation bytes.
    std::size_t cut = kLogQuoteBytes;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    // The limit applies to the raw bytes; escapes can make the quoted text longer than that.
    return "'" + LogEscape(value.substr(0, cut)) + "'...";
}

void Log(const std::string& line) {
    const std::string shown = LogEscape(line);
    if (g_sink) {
        g_sink(shown);
        return;
    }
    std::fprintf(stderr, "%s\n", shown.c_str());
}

void EngineAssert(bool condition, const std::string& message) {
    if (condition) return;
    ++g_asserts;
    Log("ENGINE: " + message);
}

int AssertCount() {
    return g_asserts;
}
void ResetAssertCount() {
    g_asserts = 0;
}
void SetLogSink(void (*sink)(const std::string&)) {
    g_sink = sink;
}

}  // namespace engine
