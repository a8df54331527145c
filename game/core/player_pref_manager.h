#pragma once
#include <string>

namespace game {

// The names of every plain key the game keeps in the settings store. An integer key never
// written reads 0; a text key never written reads empty.
struct PlayerPrefManager {
    static constexpr const char* Sound = "Sound";                  // 1: sound effects off
    static constexpr const char* Music = "Music";                  // 1: music muted
    static constexpr const char* First_Open = "First_Open";        // 1: world-map intro played
    static constexpr const char* PlayerData = "PlayerData";        // the player record, JSON
    static constexpr const char* ChapterData = "ChapterData";      // prefix of the chapter records
    static constexpr const char* ChapterUnlock = "ChapterUnlock";  // current chapter index
    static constexpr const char* ChapterBuilding = "ChapterBuilding";  // chapter being built
    static constexpr const char* TutMenu = "TutMenu";
    static constexpr const char* TutGoldFree = "TutGoldFree";
    static constexpr const char* SuggestBuilding = "SuggestBuilding";
    // Stored with a capital K: saves already on devices use this spelling.
    static constexpr const char* TutSkip = "TutSKip";
    static constexpr const char* ClaimSkin = "ClaimSkin";
    static constexpr const char* TimeGoldClaim = "TimeGoldClaim";        // local date-time text
    static constexpr const char* TimeDailyReward = "TimeDailyReward";    // local date-time text
    static constexpr const char* TimeRewardStreal = "TimeRewardStreal";  // local date-time text
    static constexpr const char* StarCollect = "StarCollect";            // "5,6,7,..." star targets
    static constexpr const char* OptionLogic = "OptionLogic";  // 1: remote config fetched once
    static constexpr const char* InternetOn = "InternetOn";    // 0: watch for a lost connection
    static constexpr const char* CMPConsent = "CMPConsent";    // 0 unsettled, 1 given, 2 refused
    static constexpr const char* CMPConsentReward = "CMPConsentReward";
    static constexpr const char* CMPPopupCount = "CMPPopupCount";
    // Day of the month the reminders were last scheduled; the spelling is the stored one.
    static constexpr const char* notificaiton = "notificaiton";

    // "ChapterData_<index>": where chapter record `index` is stored.
    static std::string ChapterDataKey(int index) {
        return std::string(ChapterData) + "_" + std::to_string(index);
    }

    // Where a stored record's text that had to be mended when read is kept as found, before a
    // save writes over it: "<key>_Backup" ("PlayerData_Backup", "ChapterData_2_Backup"), and
    // for a later, different text "<key>_Backup_2" up to "<key>_Backup_9".
    static constexpr int kBackupKeys = 9;
    static std::string BackupKey(const std::string& recordKey, int n = 1) {
        std::string key = recordKey + "_Backup";
        return n <= 1 ? key : key + "_" + std::to_string(n);
    }
};

}  // namespace game
