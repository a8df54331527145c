/*
 * Runs a program through the shell and returns its exit status and both output streams, which pass
 * through two files in the scratch folder. Each run overwrites those files, so runs sharing a
 * folder must not overlap.
 */
#include "tests/support/program_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport {

std::vector<std::string> ProgramRun::Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A closing newline adds no empty line, but blank lines inside are kept: "a\n\nb\n" gives "a",
    // "" and "b".
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

int ProgramRun::ErrLinesStartingWith(const std::string& prefix) const {
    int n = 0;
    for (const std::string& line : Lines(err)) n += line.rfind(prefix, 0) == 0;
    return n;
}

std::string Slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

ProgramRun RunQuillory(const std::vector<std::string>& args, const std::string& scratchDir,
                       const std::string& env) {
    return RunProgram(QUILLORY_BINARY, args, scratchDir, env);
}

ProgramRun RunProgram(const std::string& binary, const std::vector<std::string>& args,
                      const std::string& scratchDir, const std::string& env) {
    const std::string outPath = scratchDir + "/out.txt";
    const std::string errPath = scratchDir + "/err.txt";
    // `env` is left unquoted, so the shell splits it at spaces and it can hold several
    // assignments.
    std::string command = env.empty() ? "" : "env " + env + " ";
    command += "'" + binary + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >'" + outPath + "' 2>'" + errPath + "'";
    ProgramRun r;
    const int status = std::system(command.c_str());
    // -1 covers a shell that could not be started or was ended by a signal.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(outPath);
    r.err = Slurp(errPath);
    return r;
}

}  // namespace testsupport
