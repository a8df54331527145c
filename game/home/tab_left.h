#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Button;
class ScrollRect;
}  // namespace engine

namespace game {

// The collection tab: a page of skin cards and a page of sticker cards, switched by two
// toggles, and the rewarded-advert offer of three stickers. Cards are made from the templates
// "Items/ItemFemale" and "Items/ItemSticker"; their behaviour is a CollectionCard.
class TabLeft : public engine::Behaviour {
  public:
    static constexpr int kSkinCards = 7;
    static constexpr int kStickerCards = 14;
    static constexpr int kMostStickersForOffer = 11;  // owning more disables the offer
    static constexpr const char* kSkinCard = "ItemFemale";
    static constexpr const char* kStickerCard = "ItemSticker";
    static constexpr const char* kCardPrefix = "Items/";

    static inline TabLeft* Instance = nullptr;

    engine::GameObject* tabSkin = nullptr;
    engine::GameObject* tabSticker = nullptr;
    engine::GameObject* togglePlayer = nullptr;
    engine::GameObject* rootSkin = nullptr;
    engine::GameObject* rootSticker = nullptr;
    std::vector<std::string> listSprStickers;  // each sticker's picture, by sticker id
    engine::GameObject* txtComming = nullptr;
    engine::Button* get3StickerVideo = nullptr;
    engine::ScrollRect* scrollSticker = nullptr;
    engine::ScrollRect* scrollSkin = nullptr;
    // Marks under the page toggles, shown under the page that is open.
    engine::GameObject* markSkin = nullptr;
    engine::GameObject* markSticker = nullptr;
    // Shown on the sticker page while this build has no sticker cards.
    engine::GameObject* noStickers = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // 0 shows the sticker page, anything else the skin page.
    void ClickToggle(int id);
    // The skin page for a character toggle: 1 and 2 list the skins, 3 says more are coming.
    void SpawnPlayerAll(int type);
    void SpawnStickers();
    void Get3StickerClick();

    static void ResetStatics() { Instance = nullptr; }

  private:
    // Cards made from the template under `parent`; none when the build has no such template.
    static std::vector<engine::GameObject*> SpawnCards(engine::GameObject* parent, const char* card,
                                                       int count);
};

}  // namespace game
