#pragma once
// Runs the real quillory binary as a tester would and captures what it printed.
#include <string>
#include <vector>

namespace testsupport {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;

    std::vector<std::string> OutLines() const { return Lines(out); }
    int ErrLines() const { return int(Lines(err).size()); }
    int ErrLinesStartingWith(const std::string& prefix) const;
    static std::vector<std::string> Lines(const std::string& text);
};

// Runs `binary` with `args`; output goes through files in `scratchDir`, as RunQuillory.
ProgramRun RunProgram(const std::string& binary, const std::vector<std::string>& args,
                      const std::string& scratchDir, const std::string& env = "");

// Runs QUILLORY_BINARY with `args`; output goes through files in `scratchDir`. `env` is put before
// the program (e.g. "XDG_DATA_HOME=/x"). Every argument is quoted for the shell; callers pass
// only paths of their own temp folders.
ProgramRun RunQuillory(const std::vector<std::string>& args, const std::string& scratchDir,
                       const std::string& env = "");

std::string Slurp(const std::string& path);

}  // namespace testsupport
