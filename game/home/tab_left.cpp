/*
 * Fills the collection tab with skin and sticker cards, switches between its two pages and runs
 * the rewarded sticker offer. Start fills both lists; each fill empties its root, makes cards from
 * a template and shows a placeholder if none could be made. The offer goes through AdsManager,
 * whose callbacks open the claim popup and log the outcome.
 */
#include "game/home/tab_left.h"

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "game/core/data_manager.h"
#include "game/core/popup_manager.h"
#include "game/core/show.h"
#include "game/home/collection_card.h"
#include "game/services/ads_manager.h"
#include "game/services/log_event_firebase.h"
#include "game/services/remote_config_manager.h"

namespace game {

namespace {

// The actions sent are 1 for opening the sticker page, 2 for pressing the offer, 4 for the reward,
// and 3 from the last advert callback.
void LogSticker(int action) {
    if (LogEventFirebase::Instance) LogEventFirebase::Instance->LogShopSticker(-1, action);
}

void ClearChildren(engine::GameObject* parent) {
    if (!parent) return;
    for (engine::GameObject* child : parent->children()) engine::Destroy(child);
}

}  // namespace

void TabLeft::Awake() {
    Instance = this;
}

void TabLeft::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TabLeft::Start() {
    SpawnPlayerAll(1);
    SpawnStickers();
    DataManager* data = DataManager::Instance;
    // Owning 11 stickers keeps the offer open and 12 disables it. The count is read once, at
    // start.
    if (get3StickerVideo && data && int(data->playerData.brushesId.size()) > kMostStickersForOffer)
        get3StickerVideo->interactable = false;
}

std::vector<engine::GameObject*> TabLeft::SpawnCards(engine::GameObject* parent, const char* card,
                                                     int count) {
    std::vector<engine::GameObject*> cards;
    const std::string path = std::string(kCardPrefix) + card;
    if (!parent || !engine::Resources::Has(path)) return cards;
    engine::Prefab prefab = engine::Resources::Load(path);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* made = engine::Instantiate(prefab, parent);
        // A card that could not be made is skipped, so the result can be shorter than count, and
        // callers number cards by their place in it.
        if (!made) continue;
        made->transform.localScale = {1, 1, 1};
        made->transform.localPosition = {0, 0, 0};
        cards.push_back(made);
    }
    return cards;
}

// Types 1 and 2 list the same cards and type 3 leaves the page empty with the text. Another value
// empties the page and leaves the text as it was.
void TabLeft::SpawnPlayerAll(int type) {
    ClearChildren(rootSkin);
    if (type == 1 || type == 2) {
        std::vector<engine::GameObject*> cards = SpawnCards(rootSkin, kSkinCard, kSkinCards);
        for (int i = 0; i < int(cards.size()); ++i)
            if (auto* c = cards[i]->GetComponent<CollectionCard>()) c->SetCard(i, "");
        // Until the skin cards are in this build the page says more is coming.
        Show(txtComming, cards.empty());
    } else if (type == 3) {
        Show(txtComming, true);
    }
}

void TabLeft::SpawnStickers() {
    ClearChildren(rootSticker);
    std::vector<engine::GameObject*> cards = SpawnCards(rootSticker, kStickerCard, kStickerCards);
    for (int i = 0; i < int(cards.size()); ++i) {
        // Guards against a picture list shorter than the cards: with 10 pictures, cards 10 to 13
        // get an empty name.
        const std::string sprite = i < int(listSprStickers.size()) ? listSprStickers[i] : "";
        if (auto* c = cards[i]->GetComponent<CollectionCard>()) c->SetCard(i, sprite);
    }
    Show(noStickers, cards.empty());
    if (scrollSticker) scrollSticker->SetVerticalNormalizedPosition(1);
}

void TabLeft::ClickToggle(int id) {
    if (id != 0) {
        Show(tabSticker, false);
        Show(tabSkin, true);
        Show(togglePlayer, true);
        Show(markSkin, true);
        Show(markSticker, false);
        return;
    }
    Show(tabSticker, true);
    Show(tabSkin, false);
    Show(togglePlayer, false);
    Show(txtComming, false);
    Show(markSkin, false);
    Show(markSticker, true);
    LogSticker(1);
}

void TabLeft::Get3StickerClick() {
    RemoteConfigManager::Log("reward_sticker_click");
    LogSticker(2);
    // With no advert service the press is logged as failed at once, so it still has an outcome
    // beside its click.
    if (!AdsManager::Instance) {
        RemoteConfigManager::Log("reward_sticker_fail");
        return;
    }
    // The callbacks capture nothing from this tab, so they do not depend on it still existing when
    // the advert ends. No stickers are added here; the reward callback only opens the claim popup.
    AdsManager::Instance->ShowRewardedAd(
        [] {
            if (PopupManager::Instance)
                PopupManager::Instance->SpawnPopup(PopupType::PopupClaimSticker);
            RemoteConfigManager::Log("reward_sticker_done");
            LogSticker(4);
        },
        [] { RemoteConfigManager::Log("reward_sticker_fail"); }, [] { LogSticker(3); });
}

}  // namespace game
