#pragma once
// What every fuzz target checks besides the sanitizers: a reader's message is one line (no
// control character survives in it), and a property that must hold stops the run with its name.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace fuzz {

inline void Require(bool condition, const char* what, const std::string& detail = "") {
    if (condition) return;
    std::fprintf(stderr, "fuzz: %s: %s\n", what, engine::LogQuote(detail).c_str());
    std::abort();
}

inline void RequireOneLine(const std::string& message, const char* what) {
    Require(!message.empty(), what, "empty message");
    Require(engine::LogEscape(message) == message, what, message);
}

}  // namespace fuzz
