#pragma once
#include <string>

namespace engine {

// One line to the log (stderr unless redirected). Lines start with their subsystem, e.g.
// "SAVE: PlayerData unreadable, using defaults".
void Log(const std::string& line);
// A programmer's mistake: logged (and counted, so tests can see it); the caller returns safely.
void EngineAssert(bool condition, const std::string& message);
int AssertCount();
void ResetAssertCount();
// Tests capture the log through this sink; null restores stderr.
void SetLogSink(void (*sink)(const std::string&));

}  // namespace engine
