#pragma once
#include <string>

#include "game/home/collection_card.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

// One brush (a sticker drawn along the path) of the collection page and of the gameplay brush
// chooser: locked below its level, then for sale, owned, or in use.
class BrushItem : public CollectionCard {
    ENGINE_COMPONENT(BrushItem, CollectionCard)
  public:
    static constexpr const char* kUsed = "Used";
    static constexpr const char* kEquip = "Equip";

    int id = 0;
    engine::Image* icon = nullptr;
    engine::Image* btnUse = nullptr;
    std::string sprUseDefault = "button_orange";
    std::string sprUse = "button_green";
    engine::Text* txtUse = nullptr;
    engine::GameObject* barUse = nullptr;
    engine::GameObject* barUnlock = nullptr;
    engine::GameObject* barLockLevel = nullptr;
    engine::Text* txtLevelLock = nullptr;
    engine::Image* imgBg = nullptr;
    std::string sprNormal = "panel";
    std::string sprDone;
    engine::GameObject* done = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The sticker's picture: the given one, else the authored table's.
    void SetCard(int cardId, const std::string& sprite) override { SetData(cardId, sprite); }
    void SetData(int _id, const std::string& spr);
    void UpdateStateItem();
    void BuyBrush();
    void UsedItem();
    void ReceivedBrush(int _id);

  private:
    bool Unlocked() const;
    void ShowInUse();
};

}  // namespace game
