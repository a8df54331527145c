/*
 * Reads outside files within fixed limits and words each refusal as a short reason for a message.
 * OutsideFileFault judges a path without opening it, while ReadOutsideFile judges the opened
 * descriptor; both go through StatFault, so they agree on file type and size. The JSON functions
 * scan text already in memory, and LineAndColumn turns the offset they find into a place a person
 * can look up.
 */
#include "engine/core/outside_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string SizeLimitText() {
    return "larger than " + std::to_string(kMaxOutsideFileBytes >> 20) + " MiB";
}

std::optional<std::string> StatFault(const struct stat& info) {
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    // A file of exactly the limit passes.
    if (std::uintmax_t(info.st_size) > kMaxOutsideFileBytes) return SizeLimitText();
    return std::nullopt;
}

// A file that is simply absent needs no more words than that.
std::string CannotRead(int error) {
    if (error == ENOENT) return "cannot be read";
    return std::string("cannot be read (") + std::strerror(error) + ")";
}

}  // namespace

std::string LineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::optional<std::size_t> JsonNestingPastLimit(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character, a quote included
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The depth rises before the test, so with a limit of 64 the 65th open bracket is the
            // one reported.
            if (++depth > limit) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closing bracket at depth 0 is ignored; a negative count would hide nesting
            // that comes later.
            --depth;
        }
    }
    return std::nullopt;
}

std::optional<std::string> JsonNestingFault(std::string_view text) {
    const auto at = JsonNestingPastLimit(text);
    if (!at) return std::nullopt;
    return "nested deeper than " + std::to_string(kMaxJsonNesting) + " levels (" +
           LineAndColumn(text, *at) + ")";
}

std::optional<std::string> OutsideFileFault(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT ? std::string("no such file") : CannotRead(errno);
    if (auto fault = StatFault(info)) return fault;
    if (::access(path.c_str(), R_OK) != 0) return CannotRead(errno);
    return std::nullopt;
}

std::optional<std::string> ReadOutsideFile(const std::string& path, std::string* why) {
    // A caller that needs no reason may pass null for why.
    auto fail = [why](std::string reason) -> std::optional<std::string> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    // Not blocking: opening a FIFO for reading would otherwise wait for a writer forever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return fail(CannotRead(errno));
    // Closes the descriptor on every return below, the failures included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(CannotRead(errno));
    if (auto fault = StatFault(info)) return fail(*fault);
    std::string text;
    text.reserve(std::size_t(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the read before any data came, so it is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(CannotRead(errno));
        if (got == 0) break;
        // The file may have grown since it was measured.
        if (text.size() + std::size_t(got) > kMaxOutsideFileBytes) return fail(SizeLimitText());
        text.append(buffer, std::size_t(got));
    }
    return text;
}

}  // namespace engine
