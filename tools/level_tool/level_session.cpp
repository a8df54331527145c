/*
 * Runs the game without a window by giving its runtime stores, clock, device and audio owned by
 * the session. The constructor resets the game's statics and builds the runtime, Boot seeds the
 * saved player and steps past the splash, and Step then drives each frame. Because the statics are
 * shared by the whole process, sessions must follow one another and not overlap.
 */
#include "tools/level_tool/level_session.h"

#include "game/boot.h"
#include "game/core/data_manager.h"
#include "game/core/player_data.h"
#include "game/core/player_pref_manager.h"
#include "game/core/splash_scene.h"
#include "game/levels/level_library.h"
#include "game/scenes.h"

namespace leveltool {

namespace {

constexpr double kFrame = 1.0 / 60.0;

std::string& LevelsDirOverride() {
    static std::string dir;
    return dir;
}

}  // namespace

// Read by the constructor, so a session that already exists keeps its folder.
void LevelSession::UseLevelsDir(std::string dir) {
    LevelsDirOverride() = std::move(dir);
}

LevelSession::LevelSession() : clock_(engine::LocalDateTime{2026, 12, 22, 9, 0, 0}) {
    // The game's statics start afresh, its levels folder with them.
    game::ResetStatics();
    if (!LevelsDirOverride().empty()) game::SetLevelsDir(LevelsDirOverride());
    engine::Platform platform;
    platform.settings = &settings_;
    platform.nativePrefs = &nativePrefs_;
    platform.clock = &clock_;
    platform.device = &device_;
    platform.audio = &audio_;
    runtime_ = std::make_unique<engine::Runtime>(platform);
}

// The runtime goes first, while the stores it points to are still alive; the services pointer is
// then cleared because services_ dies with the session.
LevelSession::~LevelSession() {
    runtime_.reset();
    game::SetGameServices(nullptr);
    game::ResetStatics();
}

bool LevelSession::Boot(int level, int chapter, std::string* error) {
    // The save must be in the settings before game::Boot runs.
    game::PlayerData data;
    data.level = level;
    settings_.SetString(game::PlayerPrefManager::PlayerData, game::ToJson(data));
    settings_.SetInt(game::PlayerPrefManager::ChapterUnlock, chapter);
    settings_.SetInt(game::PlayerPrefManager::First_Open, 1);
    if (!game::Boot(*runtime_, services_, error)) return false;
    // A bound of one second beyond the splash, so a stuck scene ends in an error: a 2 s splash
    // would allow about 180 steps.
    for (int f = 0; f < int((game::kSplashSeconds + 1) / kFrame); ++f) {
        if (runtime_->activeScene() != game::kSceneSplash) break;
        Step({});
    }
    if (runtime_->activeScene() == game::kSceneSplash) {
        if (error) *error = "the splash did not load a playable scene";
        return false;
    }
    // From level 4 on the splash opens the menu; the level is played.
    if (runtime_->activeScene() != game::kSceneGameplay)
        runtime_->LoadSceneNow(game::kSceneGameplay);
    if (game::DataManager::Instance) game::DataManager::Instance->LevelCurrent = 0;
    return true;
}

void LevelSession::Step(const engine::PointerState& pointer) {
    runtime_->Step(kFrame, pointer);
    clock_.Advance(kFrame);
    services_.Pump();
}

}  // namespace leveltool
