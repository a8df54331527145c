#include "engine/core/log.h"

#include <cstdio>

namespace engine {

namespace {
void (*g_sink)(const std::string&) = nullptr;
int g_asserts = 0;
}  // namespace

void Log(const std::string& line) {
    if (g_sink) {
        g_sink(line);
        return;
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void EngineAssert(bool condition, const std::string& message) {
    if (condition) return;
    ++g_asserts;
    Log("ENGINE: " + message);
}

int AssertCount() { return g_asserts; }
void ResetAssertCount() { g_asserts = 0; }
void SetLogSink(void (*sink)(const std::string&)) { g_sink = sink; }

}  // namespace engine
