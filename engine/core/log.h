#pragma once
#include <string>
#include <string_view>

namespace engine {

// One line to the log (stderr unless redirected). Lines start with their subsystem, e.g.
// "SAVE: PlayerData unreadable, using defaults". Whatever the caller passes stays one line: its
// control characters are escaped as LogEscape does.
void Log(const std::string& line);
// A programmer's mistake: logged (and counted, so tests can see it); the caller returns safely.
void EngineAssert(bool condition, const std::string& message);
int AssertCount();
void ResetAssertCount();
// Tests capture the log through this sink; null restores stderr.
void SetLogSink(void (*sink)(const std::string&));

// A value from outside (a file, the save, the remote configuration, a flag) as a log line shows
// it: control characters (C0, DEL and C1) and bytes that are not UTF-8 become escapes ("\n",
// "\t", "\x1b", "\u009b"), so a value can neither start a line of its own nor drive the terminal.
// Applying it twice changes nothing more.
std::string LogEscape(std::string_view value);
// The same in single quotes, cut after its first kLogQuoteBytes bytes ("..." then follows), so a
// huge value cannot flood the line: LogQuote("Grl") is 'Grl'.
inline constexpr std::size_t kLogQuoteBytes = 80;
std::string LogQuote(std::string_view value);

}  // namespace engine
