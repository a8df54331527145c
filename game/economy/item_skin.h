#pragma once
#include <string>

#include "game/core/player_type.h"
#include "game/home/collection_card.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// One girl skin of the collection page: locked below its level, then for sale, owned, or in use.
class ItemSkin : public CollectionCard {
    ENGINE_COMPONENT(ItemSkin, CollectionCard)
  public:
    PlayerType player = PlayerType::Girl;
    int id = 0;
    engine::GameObject* buttonBuy = nullptr;
    engine::GameObject* btnUse = nullptr;
    engine::GameObject* buyDone = nullptr;  // the in-use mark
    engine::Image* imgBg = nullptr;
    std::string sprNormal = "panel";
    std::string sprDone;
    // The skin's preview: a skeleton's state and the picture of the skin's head.
    engine::GameObject* anim = nullptr;
    engine::Image* imgAnim = nullptr;
    engine::GameObject* playerLock = nullptr;
    engine::Text* txtLevelLock = nullptr;
    engine::Image* imgIcon = nullptr;
    std::string sprGold = "icon_coin";
    engine::Text* txtBuy = nullptr;
    int priceGold = 0;

    void OnEnable() override;
    void OnDisable() override;

    void SetCard(int cardId, const std::string& sprite) override { SetData(cardId); }
    void SetData(int _id);
    void BuyPlayer();
    void SelectPlayer();
    void ReceiveBuyPlayer(PlayerType p, int _id);
    virtual void ChangeSkin(const std::string& name);
    void BuySkin();

  private:
    bool Unlocked() const;
    bool Owned() const;
    void SetStatePlayer();
    void SetBackground(bool done);
};

}  // namespace game
