#pragma once
// The level tool's checks of one level, each on a freshly booted game: the stored solution and
// the straight strokes played headlessly, and on request the PNGs of the level as it first shows
// and of the solution's last frame.
#include <iosfwd>
#include <string>

#include "tools/level_tool/level_check.h"

namespace leveltool {

struct LevelReport {
    bool ok = false;
    std::string broken;  // the loader's line when the level could not be used
    PlayResult solution;
    PlayResult straight;
    bool straightAllowed = false;  // a chapter's first level may be won straight
};

// Plays level `level`; with `pngDir` set also writes pngDir/level_NN_first.png and
// pngDir/level_NN_last.png (a file it cannot write makes the level fail, with the reason in
// *pngError).
LevelReport CheckOneLevel(int level, const ChapterLevels& chapters, const std::string& pngDir,
                          std::string* pngError);

// "level 12  solution wins in 6.43 s  straight strokes lose  ok": one line of the report.
void PrintReport(int level, const LevelReport& report, std::ostream& out);

}  // namespace leveltool
