/*
 * Decides what the map does about the current chapter: celebrate its completion, zoom in for
 * building, or open its jigsaw. UnlockChapter compares the saved level with the chapter's level
 * count and passes the work to TabMain. The jigsaw opens either directly through ShowPieceMode or
 * through the PlayMiniGame routine, which waits for the win flow to end and blocks clicks while
 * the piece image flies in.
 */
#include "game/home/chapter_manager.h"

#include "engine/core/object_ref.h"
#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/home/menu_links.h"
#include "game/home/menu_manager.h"
#include "game/home/tab_main.h"

namespace game {

namespace {

constexpr int kNoBuildingBelowLevel = 4;  // the chooser's zoom waits for level 4
const engine::Vec3 kPiecesTo{-565, -500, 0};

int CurrentChapter() {
    return engine::Runtime::Current().settings().GetInt(PlayerPrefManager::ChapterUnlock);
}

void SetBlocker(bool on) {
    if (MenuManager::Instance && MenuManager::Instance->dontClick)
        MenuManager::Instance->dontClick->SetActive(on);
}

}  // namespace

void ChapterManager::Awake() {
    Instance = this;
}

void ChapterManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ChapterManager::Start() {
    LoadLevel();
}

void ChapterManager::LoadLevel() {
    if (txtLevel && DataManager::Instance)
        txtLevel->text = "Level " + std::to_string(DataManager::Instance->playerData.level);
}

void ChapterManager::ShowPieceMode(int chapter) {
    // PlayMiniGame waits for this flag to be false, so setting it holds that routine back. It is
    // set before the range check, so it changes even for a chapter without a jigsaw.
    if (MenuManager::Instance) MenuManager::Instance->isEffectDone = true;
    if (chapter < 0 || chapter >= int(miniGame.size()) || !miniGame[chapter]) return;
    engine::GameObject* game = miniGame[chapter];
    game->SetActive(true);
    engine::Tween::Scale(game->transform, kMiniGameScale, kMiniGameOpenSeconds)
        .SetEase(engine::Ease::Spring)
        .SetUnscaled();
}

void ChapterManager::UnlockChapter() {
    DataManager* data = DataManager::Instance;
    TabMain* map = TabMain::Instance;
    if (!data || !map) return;
    const int c = CurrentChapter();
    if (c < 0 || c >= int(data->listChapterData.size())) return;
    const ChapterData& record = data->listChapterData[c];
    if (record.level >= record.numLevel) {
        // One celebration per chapter played through, and only while the map has a picture for
        // the chapter the building work moves on to.
        const int building =
            engine::Runtime::Current().settings().GetInt(PlayerPrefManager::ChapterBuilding);
        // With c at 2, a building chapter of 2 and five pictures, 2 <= 2 and 3 < 5 start the
        // celebration; once the building chapter is 3, the first test fails and it does not
        // repeat.
        if (building <= c && building + 1 < map->chapterCount()) map->UnlockChapter();
        return;
    }
    // The hook is empty until a ButtonBuilding has woken, so it is tested before the call.
    if (MenuLinks::CheckNotif && MenuLinks::CheckNotif() &&
        data->playerData.level >= kNoBuildingBelowLevel && !MenuLinks::TutRunning())
        map->ClickItemChapter();
}

engine::Routine ChapterManager::PlayMiniGame() {
    miniGameRunning = true;
    co_await engine::WaitUntil([] { return !DataManager::isWin; });
    co_await engine::Wait(1);
    co_await engine::WaitUntil(
        [] { return !MenuManager::Instance || !MenuManager::Instance->isEffectDone; });
    SetBlocker(true);
    const int c = CurrentChapter();
    engine::GameObject* image = MenuLinks::PieceBarImage ? MenuLinks::PieceBarImage(c) : nullptr;
    // The piece image is used again after a 1.5 s wait and may be gone by then, so it is kept as a
    // reference.
    engine::ObjectRef<engine::GameObject> pieces = image;
    if (image) engine::Tween::LocalMove(image->transform, kPiecesTo, 1);
    // The slide takes 1 s, which leaves the pieces still for half a second before they grow and
    // fade.
    co_await engine::Wait(1.5);
    if (engine::GameObject* p = pieces.Get()) {
        engine::Tween::Scale(p->transform, 10, 0.5f);
        auto* group = p->GetComponent<engine::CanvasGroup>();
        // The fade works on a CanvasGroup, so one is added if the image has none.
        if (!group) group = p->AddComponent<engine::CanvasGroup>();
        engine::Tween::Fade(*group, 0, 0.5f);
    }
    co_await engine::Wait(1);
    if (c >= 0 && c < int(miniGame.size()) && miniGame[c]) miniGame[c]->SetActive(true);
    SetBlocker(false);
    miniGameRunning = false;
}

}  // namespace game
