// The map's after-win effects and the chapter-unlock celebration.
#include "engine/core/object_ref.h"
#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/core/data_manager.h"
#include "game/core/delegate_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/core/show.h"
#include "game/home/chapter_manager.h"
#include "game/home/menu_gold.h"
#include "game/home/menu_links.h"
#include "game/home/menu_manager.h"
#include "game/home/tab_main.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

engine::Settings& Store() {
    return engine::Runtime::Current().settings();
}

// Does nothing while no menu manager exists, so the routines below can call it without checking
// first.
void SetBlocker(bool on) {
    if (MenuManager::Instance) Show(MenuManager::Instance->dontClick, on);
}

// The dim backdrop of the celebration.
constexpr engine::Color kCelebrationShade{60 / 255.0f, 60 / 255.0f, 60 / 255.0f, 1};

}  // namespace

// Runs the effects after a win. The blocker stays on from the gold count-up until both unlock
// checks have run, about 3.5 s, and the user level is reported last, from the player data as it
// then stands.
engine::Routine TabMain::AfterWin() {
    // On the first open of the menu the intro plays first.
    co_await engine::WaitUntil([] { return Store().GetInt(PlayerPrefManager::First_Open) == 1; });
    CountWinGoldUp();
    SetBlocker(true);
    isAfterWin = true;
    co_await engine::Wait(kAfterWinSeconds);
    // The tutorial routines that wait for isWin to turn false, such as ShowTutTabControl and
    // SuggestBuilding, stay parked until this line, so their hints cannot come up over the
    // after-win effects.
    DataManager::isWin = false;
    // The chapter just played through moves the building work on before the current chapter
    // follows the new level.
    if (ChapterManager::Instance) ChapterManager::Instance->UnlockChapter();
    DataManager* data = DataManager::Instance;
    if (data) data->UnlockChapter();
    if (MenuManager* menu = MenuManager::Instance) menu->StartRoutine(menu->ShowHand());
    SetBlocker(false);
    if (RemoteConfigManager::Instance && data)
        RemoteConfigManager::Instance->SetUserLevel(data->playerData.level);
}

void TabMain::UnlockChapter() {
    StartRoutine(UnlockSequence());
}

// First half of the celebration. It ends by showing btnNextChap 5.5 s after the start (0.5 + 5),
// and NextChapter and FinishNextChapter do the rest. isUnlockChaping stays true across both
// halves.
engine::Routine TabMain::UnlockSequence() {
    isUnlockChaping = true;
    MenuLinks::Call(MenuLinks::ResetClick);  // the chooser would cover the celebration
    co_await engine::Wait(kUnlockLead);
    SetBlocker(true);
    const int next = Store().GetInt(PlayerPrefManager::ChapterBuilding) + 1;
    Store().SetInt(PlayerPrefManager::ChapterBuilding, next);
    // NextChapter relies on Id already being the new chapter: with 2 stored, next is 3, so the
    // picture that leaves is Id - 1 = 2 and the one that arrives is 3.
    Id = id = next;
    Show(barUI, false);
    Show(goldCounter, false);
    Show(tabBar, false);
    for (engine::GameObject* envi : listEnvi) Show(envi, false);
    Show(buttonRight, false);
    Show(buttonLeft, false);
    Show(firework, true);
    if (bgItem) bgItem->color = kCelebrationShade;
    // Has to follow the colour change, because the sky copies the background's colour.
    ShowSky();
    Show(light, true);
    co_await engine::Wait(kCelebrationSeconds);
    Show(btnNextChap, true);
    SetBlocker(false);
}

// Second half of the celebration, a chain of 0.5 s tweens: the old picture leaves while the sheet
// turns, the new one springs in, then its reached picture fades in. Each link starts from the
// completion of the one before and looks the tab up again through self, as the tab may be
// destroyed in between.
void TabMain::NextChapter() {
    Show(btnNextChap, false);
    Show(light, false);
    Show(firework, false);
    if (engine::GameObject* leaving = Chapter(Id - 1)) MoveChapterX(leaving, -kAway, kPageSeconds);
    Tint(bgRotateRight, Id);
    if (!bgRotateRight) return;
    engine::ObjectRef<TabMain> self = this;
    engine::Tween::RotateZ(bgRotateRight->transform(), -kSheetRest, kPageSeconds)
        .OnComplete([self] {
            TabMain* t = self.Get();
            if (!t) return;
            t->Tint(t->bgItem, t->Id);
            // The background has just taken the chapter colour that the sheet carries, so the
            // sheet can jump back from -30 to its rest at +30 without a change of colour behind
            // it.
            t->bgRotateRight->transform().localRotationZ = kSheetRest;
            engine::GameObject* arriving = t->Chapter(t->Id);
            if (!arriving) return;
            t->MoveChapterX(arriving, 0, kPageSeconds)
                .SetEase(engine::Ease::Spring)
                .OnComplete([self] {
                    TabMain* t = self.Get();
                    engine::GameObject* chapter = t ? t->Chapter(t->Id) : nullptr;
                    if (!chapter || chapter->children().size() < 2) return;
                    // The reached picture fades in over the one seen from afar.
                    engine::GameObject* reached = chapter->children()[1];
                    auto* group = reached->GetComponent<engine::CanvasGroup>();
                    if (!group) group = reached->AddComponent<engine::CanvasGroup>();
                    // Alpha goes to 0 before the object is activated; the other way round the
                    // reached picture could flash at full strength before the fade.
                    group->alpha = 0;
                    reached->SetActive(true);
                    engine::Tween::Fade(*group, 1, kPageSeconds).OnComplete([self] {
                        if (TabMain* live = self.Get()) live->FinishNextChapter();
                    });
                });
        });
}

void TabMain::FinishNextChapter() {
    ShowReached(Chapter(Id));
    SetBlocker(false);
    if (ChapterManager::Instance) ChapterManager::Instance->LoadLevel();
    Show(effectUnlock, true);
    // Cleared before the delegate fires, so its listeners already see the celebration as over.
    isUnlockChaping = false;
    DelegateManager::CallDlgUnlockChapter(0);
    SetProcessChapter(Store().GetInt(PlayerPrefManager::ChapterBuilding));
    Show(barUI, true);
    Show(goldCounter, true);
    Show(tabBar, true);
    // The arrows were hidden with the rest of the controls, but they come back through ShowArrows
    // instead of both being switched on here.
    ShowArrows();
    DelegateManager::CallDlgShowHammer(true);
    MenuLinks::Call(MenuLinks::FindAmountBuild);
    for (engine::GameObject* envi : listEnvi) Show(envi, true);
}

}  // namespace game
