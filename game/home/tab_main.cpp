// The map's placing, paging, zooming and star bar. The after-win effects and the chapter-unlock
// celebration are in tab_main_effects.cpp.
#include "game/home/tab_main.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/core/object_ref.h"
#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/data_manager.h"
#include "game/core/delegate_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_manager.h"
#include "game/core/show.h"
#include "game/home/menu_links.h"
#include "game/services/log_event_firebase.h"

namespace game {

namespace {

using engine::Vec3;

}  // namespace

void TabMain::Awake() {
    Instance = this;
}

void TabMain::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TabMain::Start() {
    Show(buttonLeft, false);
    SetChapterCurrent();
    // SetChapterCurrent returns before tinting when the building chapter is 0, so the sky is set
    // here for that case too.
    ShowSky();
    SetProcessChapter(BuildingChapter());
    if (DataManager::isWin) StartRoutine(AfterWin());
}

// Returns the stored index unclamped, so it can lie past the map's pictures or the chapter data;
// code that indexes with it has to check the range.
int TabMain::BuildingChapter() const {
    return engine::Runtime::Current().settings().GetInt(PlayerPrefManager::ChapterBuilding);
}

// Null for an index outside the map, which lets the paging code ask for a neighbour without
// checking first.
engine::GameObject* TabMain::Chapter(int chapter) const {
    return chapter >= 0 && chapter < chapterCount() ? listChapter[chapter] : nullptr;
}

// The first two children are the two looks of a chapter: the first is switched off and the second
// on. A picture with fewer than two children is left alone.
void TabMain::ShowReached(engine::GameObject* chapter) {
    if (!chapter || chapter->children().size() < 2) return;
    chapter->children()[0]->SetActive(false);
    chapter->children()[1]->SetActive(true);
}

void TabMain::SetChapterX(int chapter, float x) {
    if (engine::GameObject* c = Chapter(chapter))
        c->transform.localPosition = {x, kPictureY, c->transform.localPosition.z};
}

// Replaces a running move of the picture, which must not be null. When both ends are at least
// kAway from the centre the move takes no time; otherwise a picture going from kAway to -kAway
// would slide through the view. The tween is returned so that callers can add an ease or a
// completion step.
engine::Tween TabMain::MoveChapterX(engine::GameObject* chapter, float x, float seconds) {
    engine::Tween::Kill(chapter->transform);
    const float from = chapter->transform.localPosition.x;
    if (std::abs(from) >= kAway && std::abs(x) >= kAway) seconds = 0;
    return engine::Tween::LocalMoveX(chapter->transform, x, seconds);
}

// Cuts a page turn short when the map zooms out. The turn's own ending no longer runs, so
// isClickRorL stays set until LoadChapterEffect clears it.
void TabMain::StopPageTurn() {
    // Its sheet rests again and its arrow works again; what it would have done at its end (the
    // background's tint, the arriving picture, the chapter index) is left to the step back.
    for (engine::Image* sheet : {bgRotateRight, bgRotateLeft}) {
        if (!sheet) continue;
        engine::Tween::Kill(sheet->transform());
        sheet->transform().localRotationZ = sheet == bgRotateRight ? kSheetRest : -kSheetRest;
    }
    SetButtonEnabled(buttonRight, true);
    SetButtonEnabled(buttonLeft, true);
    // Every picture heads for its place around the one shown; the step back moves that one on,
    // or, with no step to take, brings it back in.
    for (int k = 0; k < chapterCount(); ++k) {
        engine::GameObject* chapter = listChapter[k];
        // When Id and id differ a step follows and sends this picture out itself, so moving it
        // here would be wasted.
        if (k == Id && Id != id) continue;
        // With picture 2 shown out of four, pictures 0 and 1 belong at -kAway, 2 at the centre and
        // 3 at kAway.
        const float place = k < Id ? -kAway : k > Id ? kAway : 0;
        // Being at the right x is not enough: a picture that is still tweening may just be
        // starting to leave, and needs its move replaced.
        if (chapter->transform.localPosition.x == place && !engine::Tween::IsTweening(chapter))
            continue;
        engine::Tween move = MoveChapterX(chapter, place, kStepSeconds);
        if (place == 0) move.SetEase(engine::Ease::Spring);
    }
}

// A chapter without a colour in listColor keeps the image's present tint. Tinting the background
// also refreshes the camera colour, which is mixed from it.
void TabMain::Tint(engine::Image* image, int chapter) {
    if (!image || chapter < 0 || chapter >= int(listColor.size())) return;
    image->color = listColor[chapter];
    if (image == bgItem) ShowSky();
}

void TabMain::ShowSky() {
    engine::Camera* camera = engine::Camera::main();
    if (!bgItem || !camera) return;
    // The camera's own colour is kept the first time, because the code below overwrites it; mixing
    // from the overwritten value would add tint upon tint.
    if (!skyKnown_) {
        skyUnder_ = camera->backgroundColor;
        skyKnown_ = true;
    }
    const engine::Color c = bgItem->color;
    // Plain alpha mixing per channel: 0.2 under 0.8 at alpha 0.5 gives 0.5, and alpha 1 gives the
    // tint itself.
    auto over = [&](float under, float top) { return under + (top - under) * c.a; };
    camera->backgroundColor = {over(skyUnder_.r, c.r), over(skyUnder_.g, c.g),
                               over(skyUnder_.b, c.b), 1};
}

// Only stops or allows presses; whether the arrow is visible is set separately with Show.
void TabMain::SetButtonEnabled(engine::GameObject* arrow, bool enabled) {
    if (auto* button = arrow ? arrow->GetComponent<engine::Button>() : nullptr)
        button->interactable = enabled;
}

void TabMain::SetChapterCurrent() {
    // A stored index past the map's pictures shows the last one.
    const int building = std::clamp(BuildingChapter(), 0, std::max(chapterCount() - 1, 0));
    // Id is the chapter shown and id the one being built. Paging changes Id alone, and
    // LoadChapterEffect walks it back to id.
    Id = id = building;
    if (building == 0) return;
    Tint(bgItem, Id);
    // The shown picture is sent away with the earlier ones and brought back to the centre after
    // the loop. Later pictures keep the place they already have.
    for (int k = Id; k >= 0; --k) {
        SetChapterX(k, -kAway);
        ShowReached(Chapter(k));
    }
    SetChapterX(Id, 0);
    ShowReached(Chapter(Id));
}

void TabMain::SetProcessChapter(int chapter) {
    DataManager* data = DataManager::Instance;
    // Cleared before the range check, so a chapter without data shows no star count; its name and
    // bar are not touched.
    if (txtStars) txtStars->text.clear();
    if (!data || chapter < 0 || chapter >= int(data->listChapterData.size())) return;
    const ChapterData& record = data->listChapterData[chapter];
    if (txtNameChap) txtNameChap->text = record.name;
    // Both sides are converted to float, since whole-number division would give 0 until the
    // chapter is full.
    if (process) process->fillAmount = float(record.star) / float(kStarsPerChapter);
    if (txtStars)
        txtStars->text = std::to_string(record.star) + "/" + std::to_string(kStarsPerChapter);
}

// The bar grows by a tenth from its present fill, while the text is read from the chapter data
// when the tween ends. The new star has to be in the data by then.
void TabMain::UpdateStar(int chap) {
    if (!process) return;
    engine::ObjectRef<TabMain> self = this;
    engine::Tween::FillAmount(*process, process->fillAmount + 0.1f, kPageSeconds)
        .OnComplete([self, chap] {
            TabMain* live = self.Get();
            DataManager* data = DataManager::Instance;
            if (!live || !live->txtStars || !data) return;
            if (chap < 0 || chap >= int(data->listChapterData.size())) return;
            live->txtStars->text = std::to_string(data->listChapterData[chap].star) + "/" +
                                   std::to_string(kStarsPerChapter);
        });
}

// Paging needs this as well as isClickRorL: the flag clears when the sheet has turned, while the
// arriving picture is still springing into place.
bool TabMain::PicturesAtRest() const {
    for (engine::GameObject* chapter : listChapter)
        if (engine::Tween::IsTweening(chapter)) return false;
    for (engine::Image* sheet : {bgRotateLeft, bgRotateRight})
        if (sheet && engine::Tween::IsTweening(sheet->gameObject())) return false;
    return true;
}

// Id moves on at once, so everything up to the end of the turn already uses the new chapter.
// ButtonLeft differs: it lowers Id only when its sheet has turned.
void TabMain::ButtonRight() {
    if (isClickRorL || !PicturesAtRest()) return;
    isClickRorL = true;
    const int n = chapterCount();
    Id += 1;
    SetProcessChapter(Id);
    // The building chooser is offered only on the chapter being built; on any other chapter it is
    // reset.
    MenuLinks::Call(Id == BuildingChapter() ? MenuLinks::ScaleSelectAuto : MenuLinks::ResetClick);
    if (Id <= n)
        if (engine::GameObject* leaving = Chapter(Id - 1))
            MoveChapterX(leaving, -kAway, kPageSeconds);
    if (Id < n) Tint(bgRotateRight, Id);
    SetButtonEnabled(buttonRight, false);
    if (!bgRotateRight) return;
    engine::ObjectRef<TabMain> self = this;
    engine::Tween::RotateZ(bgRotateRight->transform(), -kSheetRest, kPageSeconds)
        .OnComplete([self, n] {
            TabMain* t = self.Get();
            if (!t) return;
            Show(t->buttonLeft, true);
            // The background takes the colour the sheet carried before the sheet jumps back to its
            // rest angle, so the new tint stays in view.
            t->Tint(t->bgItem, t->Id);
            t->bgRotateRight->transform().localRotationZ = kSheetRest;
            if (engine::GameObject* arriving = t->Id < n ? t->Chapter(t->Id) : nullptr)
                t->MoveChapterX(arriving, 0, kPageSeconds).SetEase(engine::Ease::Spring);
            // With five chapters, paging from 3 to 4 meets this test and hides the right arrow.
            // The assignment also pulls an index past the end back to the last chapter.
            if (t->Id >= n - 1) {
                Show(t->buttonRight, false);
                t->Id = n - 1;
            }
            t->SetButtonEnabled(t->buttonRight, true);
            t->isClickRorL = false;
        });
}

void TabMain::ButtonLeft() {
    if (isClickRorL || Id <= 0 || !PicturesAtRest()) return;
    isClickRorL = true;
    const int n = chapterCount();
    // Id still names the chapter being left until the sheet has turned, so the target is written
    // as Id - 1 up to that point.
    SetProcessChapter(Id - 1);
    Show(buttonRight, true);
    if (Id < n)
        if (engine::GameObject* leaving = Chapter(Id)) MoveChapterX(leaving, kAway, kPageSeconds);
    Tint(bgRotateLeft, Id - 1);
    SetButtonEnabled(buttonLeft, false);
    if (!bgRotateLeft) return;
    engine::ObjectRef<TabMain> self = this;
    engine::Tween::RotateZ(bgRotateLeft->transform(), kSheetRest, kPageSeconds).OnComplete([self] {
        TabMain* t = self.Get();
        if (!t) return;
        t->Tint(t->bgItem, t->Id - 1);
        t->bgRotateLeft->transform().localRotationZ = -kSheetRest;
        if (engine::GameObject* arriving = t->Chapter(t->Id - 1))
            t->MoveChapterX(arriving, 0, kPageSeconds).SetEase(engine::Ease::Spring);
        t->SetButtonEnabled(t->buttonLeft, true);
        t->isClickRorL = false;
        // Has to come after the tint and the arriving picture, which use Id - 1, and before the
        // comparison with the building chapter, which needs the new value.
        t->Id -= 1;
        MenuLinks::Call(t->Id == t->BuildingChapter() ? MenuLinks::ScaleSelectAuto
                                                      : MenuLinks::ResetClick);
        if (t->Id <= 0) {
            Show(t->buttonLeft, false);
            t->Id = 0;
        }
    });
}

void TabMain::ShowArrows() {
    // The right arrow only where there is a chapter to page to.
    Show(buttonRight, Id < chapterCount() - 1);
    Show(buttonLeft, Id > 0);
}

// Hides the menu UI and brings the map to its close view, at once or by tween. openChooser matters
// only for the tweened form; the immediate one opens the chooser in every case.
void TabMain::ZoomIn(bool tweened, bool openChooser) {
    for (engine::GameObject* ui : listUI) Show(ui, false);
    SetProcessChapter(Id);
    if (!chapterRoot) return;
    const Vec3 scale{kZoomInScale, kZoomInScale, kZoomInScale};
    if (!tweened) {
        // A zoom still running would move the map away from the values set below.
        engine::Tween::Kill(chapterRoot->transform);
        chapterRoot->transform.localPosition = kZoomIn;
        chapterRoot->transform.localScale = scale;
        ShowArrows();
        MenuLinks::Call(MenuLinks::ScaleSelectAuto);
        return;
    }
    engine::Tween::LocalMove(chapterRoot->transform, kZoomIn, kZoomInSeconds);
    engine::ObjectRef<TabMain> self = this;
    // Arrows and chooser wait for the end of the zoom, so neither can be used while the map is
    // moving.
    engine::Tween::Scale(chapterRoot->transform, scale, kZoomInSeconds)
        .OnComplete([self, openChooser] {
            TabMain* t = self.Get();
            if (!t) return;
            t->ShowArrows();
            if (openChooser) MenuLinks::Call(MenuLinks::ScaleSelectAuto);
        });
}

void TabMain::ClickItemChapter() {
    // After a win the close view comes from SetChapterBuilding, which has no such check.
    if (DataManager::isWin) return;
    ZoomIn(true, true);
}

void TabMain::SetChapterBuilding() {
    ZoomIn(false, true);
}

void TabMain::ShowChapterTut() {
    // The chooser stays closed while the tutorial is running.
    ZoomIn(true, !MenuLinks::TutRunning());
}

// Zooms the map out and walks it back to the chapter being built. The menu UI returns only when
// the zoom ends, followed by the gold check after a delay and the building chapter's star bar.
void TabMain::LoadChapterEffect() {
    Show(buttonRight, false);
    Show(buttonLeft, false);
    if (chapterRoot) {
        engine::Tween::LocalMove(chapterRoot->transform, kZoomOut, kZoomOutSeconds);
        engine::ObjectRef<TabMain> self = this;
        engine::Tween::Scale(chapterRoot->transform, kZoomOutScale, kZoomOutSeconds)
            .OnComplete([self] {
                TabMain* t = self.Get();
                if (!t) return;
                for (engine::GameObject* ui : t->listUI) Show(ui, true);
                engine::DelayedCall(t->gameObject(), kGoldCheckDelay, [self] {
                    if (TabMain* live = self.Get()) live->GoldShortageCheck();
                });
                t->SetProcessChapter(t->BuildingChapter());
            });
    }
    DelegateManager::CallDlgShowHammer(false);
    // Has to come before the steps below, which drive the same sheets and pictures as an
    // unfinished page turn.
    StopPageTurn();
    // When the shown chapter is already the building one, LoadChapterLeft finds nothing to do.
    if (id < Id)
        LoadChapterRight();
    else
        LoadChapterLeft();
    isClickRorL = false;
}

void TabMain::GoldShortageCheck() {
    if (DataManager::isNotGold) {
        DataManager* data = DataManager::Instance;
        if (data && data->playerData.level > kRewardStreakLevel) {
            if (PopupManager::Instance)
                PopupManager::Instance->SpawnPopup(PopupType::PopupRewardStreal);
            if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogRewardStreal(0, 0, 1);
        }
    }
    // Cleared whether or not a popup was shown, so one shortage leads to at most one offer, and a
    // player at or below kRewardStreakLevel gets none for it later.
    DataManager::isNotGold = false;
}

// Handles a shown chapter beyond the building one by stepping to earlier chapters; LoadChapterLeft
// steps to later ones.
void TabMain::LoadChapterRight() {
    if (id < Id && Id > 0) StepTowardBuildingChapter(-1);
}

void TabMain::LoadChapterLeft() {
    if (Id < id && Id + 1 < chapterCount()) StepTowardBuildingChapter(+1);
}

// Turns one sheet per chapter and calls itself until the target or the end of the map is reached.
// From Id 1 to id 3 it turns to 2, then to 3, and only picture 3 is brought in. Picture 2 is
// passed over: it goes from kAway to -kAway without time passing.
void TabMain::StepTowardBuildingChapter(int dir) {
    // Stepping to a later chapter turns the right sheet, to an earlier one the left sheet; the
    // chapter shown leaves the other way.
    if (engine::GameObject* leaving = Chapter(Id))
        MoveChapterX(leaving, -float(dir) * kAway, kStepSeconds);
    engine::Image* sheet = dir > 0 ? bgRotateRight : bgRotateLeft;
    const float rest = dir > 0 ? kSheetRest : -kSheetRest;
    Tint(sheet, Id + dir);
    SetButtonEnabled(buttonRight, false);
    if (!sheet) return;
    engine::ObjectRef<TabMain> self = this;
    engine::Tween::RotateZ(sheet->transform(), -rest, kStepSeconds)
        .OnComplete([self, sheet, rest, dir] {
            TabMain* t = self.Get();
            if (!t) return;
            t->Tint(t->bgItem, t->Id + dir);
            sheet->transform().localRotationZ = rest;
            // Changed after the tint above, which adds dir itself, and before the test below,
            // which asks whether the new chapter is still short of the target.
            t->Id += dir;
            const bool further = dir > 0 ? t->Id < t->id && t->Id + 1 < t->chapterCount()
                                         : t->id < t->Id && t->Id > 0;
            if (further) {
                t->StepTowardBuildingChapter(dir);
                return;
            }
            engine::GameObject* arriving = t->Chapter(t->Id);
            if (!arriving) return;
            t->MoveChapterX(arriving, 0, kStepSeconds)
                .SetEase(engine::Ease::Spring)
                .OnComplete([self] {
                    // The right arrow accepts presses again only once the last picture has
                    // arrived, not between steps.
                    if (TabMain* live = self.Get()) live->SetButtonEnabled(live->buttonRight, true);
                });
        });
}

// Passes on the stored unlock index, not the chapter shown, and does nothing until a piece bar has
// set its callback.
void TabMain::EffectPieces() {
    if (MenuLinks::PieceBarEffect)
        MenuLinks::PieceBarEffect(
            engine::Runtime::Current().settings().GetInt(PlayerPrefManager::ChapterUnlock));
}

void TabMain::SetOnOffUI(bool state) {
    Show(buttonRight, state);
    // The left arrow stays hidden on the first chapter even when the UI is switched on; the right
    // one follows state alone.
    Show(buttonLeft, state && Id > 0);
}

}  // namespace game
