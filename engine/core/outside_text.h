#pragma once
// Limits for text the game reads from outside: the saved records, level files, the chapter list,
// the art manifest, the remote configuration and pointer replays. Every reader applies these
// same checks before it parses, so no outside file can block start-up, exhaust memory or nest
// deep enough to overflow the stack of a reader (or of the printing of its error).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Arrays and objects nested deeper than this are refused. The deepest file the game writes or
// ships nests 5 levels.
inline constexpr int kMaxJsonNesting = 64;
// Outside files larger than this are refused (the biggest shipped file is under 100 KiB; an hour
// of recorded pointer moves is about 9 MiB).
inline constexpr std::uintmax_t kMaxOutsideFileBytes = 16u << 20;

// Where JSON text nests past `limit`: the byte offset of the first bracket too deep, counting the
// brackets outside strings. Nullopt when it stays within the limit, whatever else may be wrong
// with it: in valid JSON the count is exact.
std::optional<std::size_t> JsonNestingPastLimit(std::string_view text, int limit = kMaxJsonNesting);
// The same as a reason for a message, "nested deeper than 64 levels (line 1, column 65)".
std::optional<std::string> JsonNestingFault(std::string_view text);

// Where byte `offset` of `text` is, as messages name it: "line 3, column 6" (both from 1).
std::string LineAndColumn(std::string_view text, std::size_t offset);

// Why `path` cannot be read as an outside file, for a message "<path>: <why>": "no such file",
// "not a regular file" (a folder, a FIFO, a device), "larger than 16 MiB", or "cannot be read
// (<the system's reason>)". Nullopt when it can. Never opens the file, so a FIFO cannot block it.
std::optional<std::string> OutsideFileFault(const std::string& path);
// The whole file, refused for the same reasons (checked on the opened file itself, so it cannot
// be swapped in between; an absent file is just "cannot be read"). Never blocks on a FIFO and
// never reads past the size limit.
std::optional<std::string> ReadOutsideFile(const std::string& path, std::string* why);

}  // namespace engine
