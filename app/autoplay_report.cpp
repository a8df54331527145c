// The autoplay's gold report: after each won level, once its Next has paid, one line with the
// balance, what the run credited and debited, the builds owned and the chapters' stars. With
// adverts taken it asks the victory popup's x2 before Next.
#include <string>

#include "app/autoplay.h"
#include "engine/core/log.h"
#include "game/core/data_manager.h"
#include "game/core/popup_manager.h"
#include "game/economy/popup_victory.h"
#include "game/economy/wallet.h"
#include "game/gameplay/game_manager.h"

namespace app {

std::optional<engine::Vec2> Autoplay::ReadyX2Button() {
    if (!adverts_) return std::nullopt;
    game::PopupManager* popups = game::PopupManager::Instance;
    engine::GameObject* popup = popups ? popups->FindPopup(game::PopupType::PopupVictory) : nullptr;
    if (!popup || !popup->activeInHierarchy() || x2Asked_.Get() == popup) return std::nullopt;
    auto* victory = popup->GetComponent<game::PopupVictory>();
    engine::GameObject* video = victory ? victory->btnVideo : nullptr;
    // Once in all the way; the popup's Next waits for it.
    if (!video || !victory->btnHome || victory->btnHome->transform.localScale.x < 0.999f)
        return std::nullopt;
    if (!video->activeInHierarchy() || video->transform.localScale.x < 0.999f) return std::nullopt;
    std::optional<engine::Vec2> at = Centre(video);
    if (at && readyFrames_ + 1 == kReadFrames) x2Asked_ = popup;  // this frame taps it
    return at;
}

void Autoplay::NoteVictoryNext() {
    const game::GameManager* level = game::GameManager::Instance;
    reportLevel_ = level ? level->id : 0;
    creditedAtNext_ = game::Wallet::Credited();
}

void Autoplay::ReportWhenPaid() {
    if (reportLevel_ == 0 || game::Wallet::Credited() == creditedAtNext_) return;
    const game::DataManager* data = game::DataManager::Instance;
    if (!data) return;
    int builds = 0, stars = 0;
    for (const game::ChapterData& chapter : data->listChapterData) {
        for (const auto& entry : chapter.chapterBuilding) builds += int(entry.orderIds.size());
        stars += chapter.star;
    }
    engine::Log("AUTOPLAY: after level " + std::to_string(reportLevel_) + ": gold " +
                std::to_string(game::Wallet::Balance()) + " (credits " +
                std::to_string(game::Wallet::Credited()) + ", debits " +
                std::to_string(game::Wallet::Debited()) + "), builds " + std::to_string(builds) +
                ", stars " + std::to_string(stars));
    reportLevel_ = 0;
}

}  // namespace app
