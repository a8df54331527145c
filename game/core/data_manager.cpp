#include "game/core/data_manager.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "engine/time/time.h"
#include "game/core/chapter_list.h"
#include "game/core/long_lived_service.h"
#include "game/core/player_pref_manager.h"

namespace game {

namespace {

std::string& ContentDirValue() {
    static std::string dir = QUILLORY_CONTENT_DIR;
    return dir;
}

engine::Settings& Store() {
    return engine::Runtime::Current().settings();
}

// A piece of "StarCollect": a decimal integer, blanks around it allowed.
bool ParseTarget(std::string_view piece, int& out) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!piece.empty() && blank(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && blank(piece.back())) piece.remove_suffix(1);
    if (piece.empty()) return false;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), out);
    return ec == std::errc() && end == piece.data() + piece.size();
}

// The levels the chapters lay out, one after the other.
int LevelCount(const std::vector<ChapterData>& chapters) {
    long long total = 0;
    for (const ChapterData& chapter : chapters) total += std::max(chapter.numLevel, 0);
    return int(std::min<long long>(total, std::numeric_limits<int>::max()));
}

}  // namespace

void DataManager::Awake() {
    if (!KeepFirstInstance(Instance, this)) return;
    engine::Application::targetFrameRate = 60;
    if (listChapterData.empty()) {
        std::string error;
        if (auto authored = LoadChapterList(ChapterListPath(), &error)) {
            listChapterData = std::move(*authored);
        } else {
            engine::EngineAssert(false, "authored chapters unusable: " + error);
        }
    }
    levelCount = LevelCount(listChapterData);
    LoadChapterData();
    LoadPlayerData();
    // A first launch writes its fresh record, so the save exists from the start. A record that
    // had to be mended stays as found until a real change is saved over it (and its text is kept
    // under a backup key in any case).
    if (Store().GetString(PlayerPrefManager::PlayerData).empty()) SavePlayerData();
}

void DataManager::OnDestroy() {
    ReleaseInstance(Instance, this);
}

void DataManager::LoadPlayerData() {
    PlayerData loaded;
    const std::string key = PlayerPrefManager::PlayerData;
    std::string text = Store().GetString(key);
    if (!text.empty()) {
        std::vector<std::string> issues;
        bool readable = FromJson(text, loaded, &issues);
        if (readable) BringIntoRange(loaded, levelCount, issues);
        ReportStoredRecord(key, text, readable, issues);
    }
    playerData = std::move(loaded);
}

void DataManager::ReportStoredRecord(const std::string& key, const std::string& text, bool readable,
                                     const std::vector<std::string>& issues) {
    if (readable && issues.empty()) return;
    if (!readable) engine::Log("SAVE: " + key + " unreadable, using defaults");
    for (const std::string& issue : issues) engine::Log("SAVE: " + key + "." + issue);
    // The next save of the record writes over the text as found: keep it first.
    engine::Settings& store = Store();
    for (int n = 1; n <= PlayerPrefManager::kBackupKeys; ++n) {
        std::string backup = PlayerPrefManager::BackupKey(key, n);
        if (store.HasKey(backup) && store.GetString(backup) != text) continue;
        if (!store.HasKey(backup)) store.SetString(backup, text);
        engine::Log("SAVE: " + key + " as found is kept under " + backup);
        return;
    }
    engine::Log("SAVE: " + key +
                " as found cannot be kept, every backup key is taken; the next "
                "save writes over it");
}

void DataManager::SavePlayerData() {
    Store().SetString(PlayerPrefManager::PlayerData, ToJson(playerData));
}

void DataManager::LoadChapterData() {
    for (std::size_t i = 0; i < listChapterData.size(); ++i) {
        std::string key = PlayerPrefManager::ChapterDataKey(int(i));
        std::string text = Store().GetString(key);
        if (text.empty()) continue;
        // Members missing from the stored text, or unreadable, keep their authored values.
        const ChapterData authored = listChapterData[i];
        std::vector<std::string> issues;
        bool readable = FromJson(text, listChapterData[i], &issues);
        if (readable) BringIntoRange(listChapterData[i], authored, levelCount, issues);
        ReportStoredRecord(key, text, readable, issues);
    }
}

void DataManager::SaveChapterData(int id) {
    if (id < 0 || std::size_t(id) >= listChapterData.size()) {
        engine::Log("SAVE: no chapter " + std::to_string(id) + " to save");
        return;
    }
    Store().SetString(PlayerPrefManager::ChapterDataKey(id), ToJson(listChapterData[id]));
}

void DataManager::UnlockChapter() {
    // First level of each chapter index from 1 on; below level 7 the stored index stays.
    static constexpr int kFirstLevel[] = {7, 15, 23, 31, 39, 46};
    int level = playerData.level;
    int chapter = 0;
    for (int first : kFirstLevel)
        if (level >= first) ++chapter;
    if (chapter > 0) Store().SetInt(PlayerPrefManager::ChapterUnlock, chapter);
}

// The default table covers chapter indexes 0 to 5; the last chapter (6), and any index the
// remote list leaves out or gives as a non-integer, takes the default of that index, or the
// table's last value (10) past its end. A stored index below 0 reads as chapter 0.
int DataManager::DefaultStarTarget(int chapter) const {
    int last = int(missionStars.size()) - 1;
    return missionStars[std::clamp(chapter, 0, last)];
}

void DataManager::ParseStarCollect(const std::string& text) {
    std::string_view rest = text;
    for (;;) {
        std::size_t comma = rest.find(',');
        std::string_view piece = rest.substr(0, comma);
        int target = 0;
        // A bad piece keeps its position so the pieces after it still line up with their
        // chapters.
        if (!ParseTarget(piece, target)) {
            target = DefaultStarTarget(int(missionStarRemote.size()));
            engine::Log("CONFIG: StarCollect piece '" + std::string(piece) +
                        "' is not an integer, using " + std::to_string(target));
        }
        missionStarRemote.push_back(target);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
}

int DataManager::MissionStarChap() {
    int chapter = Store().GetInt(PlayerPrefManager::ChapterUnlock);
    std::string text = Store().GetString(PlayerPrefManager::StarCollect);
    if (text.empty()) return DefaultStarTarget(chapter);
    if (missionStarRemote.empty()) ParseStarCollect(text);
    if (chapter < 0 || std::size_t(chapter) >= missionStarRemote.size())
        return DefaultStarTarget(chapter);
    return missionStarRemote[std::size_t(chapter)];
}

int DataManager::GetIdPlayer() const {
    const auto& owned = playerData.girlId;
    for (int id = 1; id <= 6; ++id)
        if (std::find(owned.begin(), owned.end(), id) == owned.end()) return id;
    return 0;
}

void DataManager::LoadSceneGamePlay() {
    engine::SceneManager::LoadScene("Gameplay");
}

void DataManager::SetContentDir(std::string dir) {
    ContentDirValue() = std::move(dir);
}

const std::string& DataManager::ContentDir() {
    return ContentDirValue();
}

std::string DataManager::ChapterListPath() {
    return ContentDir() + "/chapters.json";
}

void DataManager::ResetStatics() {
    Instance = nullptr;
    isWin = false;
    isNotGold = false;
}

}  // namespace game
