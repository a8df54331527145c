// The level tool: plays levels as the game does, headlessly, and says for each whether its
// stored solution wins and whether the obvious straight strokes lose.
#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tools/level_tool/level_check.h"
#include "tools/level_tool/level_runs.h"
#include "tools/level_tool/level_session.h"

namespace {

// Drops the game's log lines when --log is not given.
void Quiet(const std::string&) {}

void ToStderr(const std::string& line) {
    std::cerr << line << '\n';
}

}  // namespace

// Exit status: 0 when every checked level passed, 1 when a level failed or the chapters could not
// be used, 2 for a wrong command line.
int main(int argc, char** argv) {
    CLI::App cli{"Plays each level's stored solution and its straight strokes headlessly"};
    int level = 0;
    bool all = false;
    std::string pngDir, levelsDir;
    bool log = false;
    // The check turns away 0 and below, so a level of 0 afterwards can only mean that none was
    // given.
    auto* one = cli.add_option("level", level, "The level to check")->check(CLI::PositiveNumber);
    cli.add_flag("--all", all, "Check every level of the chapters")->excludes(one);
    cli.add_option("--png", pngDir,
                   "Write DIR/level_NN_first.png and DIR/level_NN_last.png for each level")
        ->type_name("DIR");
    cli.add_option("--levels-dir", levelsDir, "Read the level files from DIR")->type_name("DIR");
    cli.add_flag("--log", log, "Show the game's log on stderr");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and friends end well; a wrong command line with 2.
        return cli.exit(e) == 0 ? 0 : 2;
    }
    if (!all && level == 0) {
        std::cerr << "level_tool: give a level number or --all\n";
        return 2;
    }
    engine::SetLogSink(log ? ToStderr : Quiet);
    // Must come before the first session is built, since each one reads the folder in its
    // constructor.
    if (!levelsDir.empty()) leveltool::LevelSession::UseLevelsDir(levelsDir);

    std::string error;
    const auto chapters = leveltool::ReadChapterLevels(&error);
    if (!chapters) {
        std::cerr << "level_tool: " << engine::LogEscape(error) << '\n';
        return 1;
    }
    // With --all the level is still 0, so this test lets it through.
    if (level > chapters->last) {
        std::cerr << "level_tool: the chapters hold levels 1 to " << chapters->last << ", not "
                  << level << '\n';
        return 1;
    }
    std::vector<int> failed;
    // A single level is a range of one: level 12 runs from 12 to 12.
    const int from = all ? 1 : level, to = all ? chapters->last : level;
    for (int n = from; n <= to; ++n) {
        // New for each level, so one level's picture error is not printed under the next.
        std::string pngError;
        const leveltool::LevelReport report =
            leveltool::CheckOneLevel(n, *chapters, pngDir, &pngError);
        leveltool::PrintReport(n, report, std::cout);
        if (!pngError.empty()) std::cout << "  " << engine::LogEscape(pngError) << '\n';
        if (!report.ok) failed.push_back(n);
    }
    if (all) {
        // With 30 levels of which 4 and 17 fail, this prints "30 levels, 2 failed: 4, 17"; with
        // none failed the list is left off.
        std::cout << (to - from + 1) << " levels, " << failed.size() << " failed";
        for (std::size_t i = 0; i < failed.size(); ++i)
            std::cout << (i == 0 ? ": " : ", ") << failed[i];
        std::cout << '\n';
    }
    return failed.empty() ? 0 : 1;
}
