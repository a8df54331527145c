#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "game/core/chapter_data.h"
#include "game/core/player_data.h"

namespace game {

// Holds the saved records in memory for the whole run: read once when the first instance wakes,
// written back record by record when a caller has changed one. Long-lived: the first instance
// survives scene loads, a later copy destroys its own object.
class DataManager : public engine::Behaviour {
  public:
    using SelectItemBuildingData = game::SelectItemBuildingData;

    static inline DataManager* Instance = nullptr;

    // One record per chapter index. When left empty by whoever builds the object, the authored
    // list is read from the content folder at wake-up; stored records then replace entries.
    std::vector<ChapterData> listChapterData;
    PlayerData playerData;

    // Run-time values shared between scenes, never stored.
    int LevelCurrent = 0;  // 0: play playerData.level; else an earlier level picked again
    int x2Gold = 0;        // extra gold of the last victory
    std::array<int, 6> missionStars{5, 6, 7, 8, 9, 10};  // default star target per chapter
    std::vector<int> missionStarRemote;                  // parsed "StarCollect", once per run
    bool isLevelHard = false;
    static inline bool isWin = false;
    static inline bool isNotGold = false;

    void Awake() override;
    void OnDestroy() override;

    void LoadPlayerData();
    void SavePlayerData();
    void LoadChapterData();
    void SaveChapterData(int id);
    // Derives the current chapter index from playerData.level into "ChapterUnlock".
    void UnlockChapter();
    // Star target of the current chapter.
    int MissionStarChap();
    // The lowest Girl skin id 1..6 not owned, or 0 when all are.
    int GetIdPlayer() const;
    void LoadSceneGamePlay();

    // The folder holding chapters.json; the build's content folder unless a test or the command
    // line sets another.
    static void SetContentDir(std::string dir);
    static const std::string& ContentDir();
    static std::string ChapterListPath();

    // Back to launch state, for the test harness (the content folder is kept).
    static void ResetStatics();

  private:
    // Levels of the authored chapters: a stored level is read in 1..levelCount + 1.
    int levelCount = 0;

    // Logs what reading the record under `key` changed, and keeps its text as found.
    void ReportStoredRecord(const std::string& key, const std::string& text, bool readable,
                            const std::vector<std::string>& issues);
    int DefaultStarTarget(int chapter) const;
    void ParseStarCollect(const std::string& text);
};

}  // namespace game
