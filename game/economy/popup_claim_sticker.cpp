#include "game/economy/popup_claim_sticker.h"

#include <algorithm>

#include "engine/ui/image.h"
#include "game/core/data_manager.h"
#include "game/core/delegate_manager.h"
#include "game/core/popup_init.h"
#include "game/economy/reward_content.h"
#include "game/home/tab_left.h"

namespace game {

namespace {

std::string StickerSprite(int brush) {
    if (TabLeft::Instance && brush < int(TabLeft::Instance->listSprStickers.size()) &&
        !TabLeft::Instance->listSprStickers[std::size_t(brush)].empty())
        return TabLeft::Instance->listSprStickers[std::size_t(brush)];
    const auto& brushes = Rewards().brushes;
    return brush < int(brushes.size()) ? brushes[std::size_t(brush)].sticker : "";
}

}  // namespace

void PopupClaimSticker::OnEnable() {
    id.clear();
    const PlayerData* p = DataManager::Instance ? &DataManager::Instance->playerData : nullptr;
    for (int brush = 0; brush < RewardContent::kBrushes && int(id.size()) < kOffered; ++brush) {
        const bool owned =
            p && std::find(p->brushesId.begin(), p->brushesId.end(), brush) != p->brushesId.end();
        if (!owned) id.push_back(brush);
    }
    engine::Image* icons[] = {icon1, icon2, icon3};
    for (int i = 0; i < kOffered; ++i) {
        if (!icons[i]) continue;
        const bool offered = i < int(id.size());
        icons[i]->gameObject()->SetActive(offered);
        if (offered) icons[i]->sprite = StickerSprite(id[std::size_t(i)]);
    }
}

void PopupClaimSticker::Claim() {
    DataManager* data = DataManager::Instance;
    if (data && !id.empty()) {
        for (int brush : id) data->playerData.brushesId.push_back(brush);
        data->SavePlayerData();
        // Claimed once: a second tap while the popup closes gives nothing more.
        id.clear();
        DelegateManager::CallDlgBrushItem(100);
    }
    if (auto* init = GetComponent<PopupInit>()) init->ExitDialog();
}

}  // namespace game
