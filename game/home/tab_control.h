#pragma once
#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"

namespace game {

// The three-tab bar at the bottom of the menu: home (the chapter map zoomed out), building (the
// chapter zoomed in with its hammers) and collection (skins and stickers). Moves and scales the
// tab icons and shows or hides the tab contents.
class TabControl : public engine::Behaviour {
  public:
    static constexpr float kIconX = 340;
    static constexpr float kSelectedY = -90;
    static constexpr float kRestY = -120;
    static constexpr float kPulseSeconds = 0.2f;
    static constexpr engine::Vec3 kPulse{0.03f, 0.03f, 0};

    enum Tab { Home = 0, Collection = 1, Building = 2 };

    static inline TabControl* Instance = nullptr;

    // Tab icons, each with an image: home, building, collection.
    engine::GameObject* iconMain = nullptr;
    engine::GameObject* iconLeft = nullptr;
    engine::GameObject* iconRight = nullptr;
    engine::GameObject* tabMain = nullptr;   // the chapter map: hidden by a zero scale
    engine::GameObject* tabRight = nullptr;  // the collection page
    engine::GameObject* tabLeft = nullptr;   // a panel the home and collection switches hide
    engine::Vec3 valueNormal{0.7f, 0.7f, 0.7f};
    engine::Vec3 valueScale{1.1f, 1.1f, 1.1f};
    std::string sprNormal;
    std::string sprHigh;
    // The tab selected: 0 home, 1 collection, 2 building.
    int count = 0;
    float timeMove = 0.2f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Bound to the icons: 0 home, 1 collection, 2 building; anything else does nothing.
    void SwitchTab(int id);
    void TabHome();
    void TabRight();
    void TabLeft();
    // The building state at once, as the menu opens after a win.
    void TabDefaultWin();
    // The building state for the first tutorial, at the end of the world-map intro. With no
    // tutorial in the build, the building tab as selected.
    void SetTut();

    static void ResetStatics() { Instance = nullptr; }

  private:
    engine::Routine DefaultAfterWin();
    void Dim(engine::GameObject* icon, engine::Vec2 at);
    void Select(engine::GameObject* icon, engine::Vec2 at, bool pieceEffect);
    void SetSprite(engine::GameObject* icon, const std::string& sprite);
    void MoveTo(engine::GameObject* icon, engine::Vec2 at, float seconds);
    void Place(engine::GameObject* icon, const std::string& sprite, engine::Vec3 scale,
               engine::Vec2 at);
};

}  // namespace game
