#include "app/autoplay.h"

#include <string>
#include <string_view>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/data_manager.h"
#include "game/core/popup_init.h"
#include "game/core/popup_manager.h"
#include "game/economy/brush_item.h"
#include "game/economy/popup_daily_reward.h"
#include "game/economy/popup_lose.h"
#include "game/economy/popup_victory.h"
#include "game/economy/reward_content.h"
#include "game/economy/wallet.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_soon.h"
#include "game/gameplay/ui_manager.h"
#include "game/home/menu_manager.h"
#include "game/home/tab_control.h"
#include "game/home/tab_main.h"
#include "game/home/world_map_intro.h"
#include "game/levels/level_info.h"
#include "game/pieces/button_pieces.h"
#include "sdk/desktop/desktop_ads.h"
#include "sdk/desktop/desktop_consent.h"

namespace app {

void Autoplay::Plan(const game::GameManager& level) {
    frames_.clear();
    next_ = 0;
    const int id = level.id;
    const bool inList = id >= 1 && id <= int(level.listLevels.size()) && level.listLevels[id - 1];
    const auto* info = inList ? level.listLevels[id - 1]->GetComponent<game::LevelInfo>() : nullptr;
    if (!info || info->solution.empty()) {
        engine::Log("AUTOPLAY: level " + std::to_string(id) + " has no stored solution");
        return;
    }
    engine::Log("AUTOPLAY: playing level " + std::to_string(id) + " (" + info->file + ")");
    ++levelsPlayed_;
    frames_.assign(kSettleFrames, Frame{false, info->solution.front().points.front()});
    for (const game::LevelStroke& stroke : info->solution) {
        for (std::size_t i = 0; i < stroke.points.size(); ++i) {
            // A human pace: one point every frame or two.
            const int hold = i == 0 ? 1 : 1 + int(i % 2);
            for (int f = 0; f < hold; ++f) frames_.push_back({true, stroke.points[i]});
        }
        for (int f = 0; f < kGapFrames; ++f) frames_.push_back({false, stroke.points.back()});
    }
}

void Autoplay::WatchServices(const sdk::desktop::DesktopConsent* consent,
                             const sdk::desktop::DesktopAds* ads) {
    consent_ = consent;
    ads_ = ads;
}

std::optional<engine::PointerState> Autoplay::OverServiceScreen() {
    const bool form = consent_ && consent_->IsFormShowing();
    if (!form) consentFrames_ = 0;
    if (!form && !(ads_ && ads_->IsShowing())) return std::nullopt;
    // A stroke still being drawn when the screen came up has been cut short.
    if (next_ > 0 && next_ < frames_.size() && frames_[next_ - 1].held && frames_[next_].held)
        interrupted_ = true;
    last_.held = false;
    if (form) {
        std::optional<engine::Vec2> button = consent_->FormButtonOnScreen(true);
        // One frame down on the button, the next one up.
        if (button && ++consentFrames_ == kConsentReadFrames) {
            engine::Log("AUTOPLAY: answering the consent form: Consent");
            last_ = {true, *button};
        }
    }
    return last_;
}

engine::PointerState Autoplay::Next() {
    if (std::optional<engine::PointerState> over = OverServiceScreen()) return *over;
    if (interrupted_) {
        // Back to the first point of the stroke that was cut short.
        interrupted_ = false;
        while (next_ > 0 && frames_[next_ - 1].held) --next_;
    }
    game::GameManager* level = game::GameManager::Instance;
    // Wait for the controller to have started its level.
    if (level && planned_.Get() != level && !level->players.empty()) {
        planned_ = level;
        Plan(*level);
    }
    ReportWhenPaid();
    // A camera introduction takes no strokes: its end is waited for with the pointer up.
    if (next_ == 0 && level && level->isIntroRunning()) {
        last_.held = false;
        return last_;
    }
    if (next_ == 0 && !frames_.empty() && brushPending_) {
        // Before the first stroke: the brush chooser, once in the run.
        std::string what;
        bool busy = false;
        std::optional<engine::Vec2> at = ReadyBrushTap(&what, &busy);
        if (at || busy) {
            last_.held = false;
            return TapWhenSteady(at, what, "level");
        }
    }
    if (next_ >= frames_.size()) {
        if (std::optional<engine::PointerState> drag = OverJigsaw()) return last_ = *drag;
        last_.held = false;
        std::string what;
        std::optional<engine::Vec2> at = ReadyX2Button();
        if (at) what = "the x2 advert";
        const bool victoryNext = !at && (at = ReadyNextButton());
        if (!at) at = ReadyWayOn();
        if (!at) at = ReadyReplayButton();
        if (!at) at = ReadyTutSkip();
        advertBuildTap_ = false;
        if (!at) at = ReadyMenuTap(&what);
        bool tapped = false;
        engine::PointerState state = TapWhenSteady(at, what, "menu", &tapped);
        if (tapped && victoryNext) NoteVictoryNext();
        if (tapped && advertBuildTap_) advertBuildAsked_ = game::MenuManager::Instance;
        return state;
    }
    const Frame& frame = frames_[next_++];
    if (engine::Camera* camera = engine::Camera::main())
        last_.position = camera->WorldToScreenPoint(engine::Vec3{frame.world.x, frame.world.y, 0});
    last_.held = frame.held;
    return last_;
}

engine::PointerState Autoplay::TapWhenSteady(std::optional<engine::Vec2> at,
                                             const std::string& what, const char* where,
                                             bool* tapped) {
    if (!at) {
        readyFrames_ = 0;
        target_.reset();
        return last_;
    }
    // A new target is looked at afresh.
    if (!target_ || engine::Vec2::Distance(*target_, *at) > 1) readyFrames_ = 0;
    target_ = at;
    // One frame down on the button, the next one up.
    if (++readyFrames_ == kReadFrames) {
        if (!what.empty()) engine::Log(std::string("AUTOPLAY: ") + where + ": tapping " + what);
        last_ = {true, *at};
        if (tapped) *tapped = true;
    }
    return last_;
}

namespace {

// The behaviour T of the popup of that type when it is open, else null.
template <class T>
T* OpenPopup(game::PopupType type) {
    game::PopupManager* popups = game::PopupManager::Instance;
    engine::GameObject* popup = popups ? popups->FindPopup(type) : nullptr;
    return popup && popup->activeInHierarchy() ? popup->GetComponent<T>() : nullptr;
}

// Buttons spring in from nothing; one is tapped once it has come in all the way.
bool In(const engine::GameObject* button) {
    return button && button->transform.localScale.x >= 0.999f;
}

}  // namespace

std::optional<engine::Vec2> Autoplay::ReadyNextButton() {
    auto* victory = OpenPopup<game::PopupVictory>(game::PopupType::PopupVictory);
    if (!victory || !In(victory->btnHome)) return std::nullopt;
    return Centre(victory->btnHome->Find("ButtonNext"));
}

std::optional<engine::Vec2> Autoplay::ReadyReplayButton() {
    auto* lose = OpenPopup<game::PopupLose>(game::PopupType::PopupLose);
    if (!lose || !In(lose->btnNext)) return std::nullopt;
    return Centre(lose->btnNext);
}

std::optional<engine::Vec2> Autoplay::ReadyTutSkip() {
    const game::UIManager* ui = game::UIManager::Instance;
    if (!ui || !ui->isTutRunning || !ui->tutSkip || !ui->tutSkip->activeInHierarchy())
        return std::nullopt;
    return Centre(ui->buttonSkip);
}

std::optional<engine::Vec2> Autoplay::ReadyWayOn() {
    const game::GameManager* level = game::GameManager::Instance;
    const game::LevelSoon* soon = level ? level->levelSoon : nullptr;
    if (!soon || soon->isClick) return std::nullopt;
    return Centre(soon->gameObject());
}

std::optional<engine::Vec2> Autoplay::PopupCloser(std::string* what) {
    game::PopupManager* popups = game::PopupManager::Instance;
    if (!popups || popups->statePP <= 0) return std::nullopt;
    // The popup drawn on top is the open one made last.
    for (auto it = popups->ListPopup.rbegin(); it != popups->ListPopup.rend(); ++it) {
        engine::GameObject* popup = it->Get();
        if (!popup || !popup->activeInHierarchy()) continue;
        auto* init = popup->GetComponent<game::PopupInit>();
        if (init && init->root && init->root->transform.localScale.x < 0.999f * init->scaleRoot.x)
            return std::nullopt;  // still opening
        // A reward is claimed as a player takes it; a day of the calendar waits for its plain
        // claim rather than being closed unclaimed.
        auto* daily = popup->GetComponent<game::PopupDailyReward>();
        const bool dayWaiting = daily && daily->btnClaimVideo && daily->btnClaimVideo->activeSelf();
        const auto buttons = popup->GetComponentsInChildren<engine::Button>();
        for (const char* name : {"ButtonClaimNormal", "ButtonClaimFree", "ButtonClaim",
                                 "ButtonClose", "ButtonOK", "ButtonX", "ButtonLoseIt"}) {
            if (dayWaiting && std::string_view(name) != "ButtonClaimNormal") continue;
            for (auto* button : buttons) {
                if (button->gameObject()->name != name || !button->IsInteractable()) continue;
                if (button->gameObject()->transform.localScale.x < 0.99f) continue;  // popping in
                if (std::optional<engine::Vec2> at = Centre(button->gameObject())) {
                    *what = std::string(name) + " of " + popup->name;
                    return at;
                }
            }
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<engine::Vec2> Autoplay::ReadyMenuTap(std::string* what) {
    game::MenuManager* menu = game::MenuManager::Instance;
    if (!menu) return std::nullopt;
    if (menu->dontClick && menu->dontClick->activeInHierarchy()) return std::nullopt;
    if (menu->introWorldMap && menu->introWorldMap->activeInHierarchy()) {
        auto* intro = menu->introWorldMap->GetComponent<game::WorldMapIntro>();
        if (intro && !intro->done()) return std::nullopt;
    }
    game::PopupManager* popups = game::PopupManager::Instance;
    const bool popupOpen = popups && popups->statePP > 0;
    // A popup that opened over the jigsaw (the board is none) is answered first.
    if (!popupOpen) {
        bool onBoard = false;
        if (std::optional<engine::Vec2> board = ReadyBoardTap(what, &onBoard)) return board;
        if (onBoard) return std::nullopt;  // its pieces are dragged, its ending watched
    }
    if (popupOpen) {
        bool wait = false;
        if (std::optional<engine::Vec2> entry = ReadyCollectionTap(what, &wait)) return entry;
        if (wait) return std::nullopt;
        return PopupCloser(what);
    }
    if (game::TabMain* map = game::TabMain::Instance) {
        // The celebration's Next is up while the celebration still counts as running.
        if (map->btnNextChap && map->btnNextChap->activeInHierarchy()) {
            *what = "Next of the chapter opened";
            return Centre(map->btnNextChap);
        }
        if (map->isUnlockChaping) return std::nullopt;  // the celebration plays on
    }
    // The collection is about to open by itself: it is looked at first.
    if (game::ButtonPieces::Instance && game::ButtonPieces::Instance->willOpen())
        return std::nullopt;
    bool wait = false;
    if (std::optional<engine::Vec2> at = ReadyBuildTap(what, &wait)) return at;
    if (wait) return std::nullopt;
    if (menu->btnPlay && menu->btnPlay->gameObject()->activeInHierarchy()) {
        *what = "Play";
        return Centre(menu->btnPlay->gameObject());
    }
    game::TabControl* tabs = game::TabControl::Instance;
    if (!tabs || !tabs->iconMain) return std::nullopt;
    *what = "the home tab";
    return Centre(tabs->iconMain);
}

std::optional<engine::Vec2> Autoplay::ReadyBrushTap(std::string* what, bool* busy) {
    game::DataManager* data = game::DataManager::Instance;
    game::UIManager* ui = game::UIManager::Instance;
    if (!data || !ui || ui->isTutRunning) return std::nullopt;
    const game::PlayerData& player = data->playerData;
    game::PopupManager* popups = game::PopupManager::Instance;
    engine::GameObject* chooser = popups ? popups->FindPopup(game::PopupType::PopupBrush) : nullptr;
    if (chooser && chooser->activeInHierarchy()) {
        *busy = true;
        if (player.brushUsed != 0) return PopupCloser(what);
        auto* init = chooser->GetComponent<game::PopupInit>();
        if (init && init->root && init->root->transform.localScale.x < 0.999f * init->scaleRoot.x)
            return std::nullopt;  // still opening
        // The first brush for sale, bought and so put in use.
        for (auto* item : chooser->GetComponentsInChildren<game::BrushItem>()) {
            if (!item->barUnlock || !item->barUnlock->activeInHierarchy()) continue;
            const auto& brushes = game::Rewards().brushes;
            if (item->id <= 0 || item->id >= int(brushes.size()) ||
                !game::Wallet::CanAfford(brushes[std::size_t(item->id)].cost))
                break;
            *what = "ButtonBuy of brush " + std::to_string(item->id) + " in PopupBrush";
            return Centre(item->barUnlock->Find("ButtonBuy"));
        }
        brushPending_ = false;  // nothing it can pay for after all: the chooser is closed
        return PopupCloser(what);
    }
    // Once a brush is in use, or none is for sale yet, the chooser is left alone.
    const auto& brushes = game::Rewards().brushes;
    const bool forSale = brushes.size() > 1 && player.level >= brushes[1].unlockLevel &&
                         game::Wallet::CanAfford(brushes[1].cost);
    if (player.brushUsed != 0 || !player.brushesId.empty() || !forSale) {
        brushPending_ = false;
        return std::nullopt;
    }
    *what = "ButtonBrush";
    return Centre(ui->topUI ? ui->topUI->Find("ButtonBrush") : nullptr);
}

std::optional<engine::Vec2> Autoplay::Centre(engine::GameObject* button) {
    auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !button->activeInHierarchy()) return std::nullopt;
    auto corners = rect->GetWorldCorners();
    return (corners[0] + corners[2]) / 2;
}

}  // namespace app
