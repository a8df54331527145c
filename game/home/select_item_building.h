#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "game/core/chapter_data.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ChapterBuilding;
struct ItemChild;

// The chooser panel of the building tab: one building item at a time, its variant pictures, the
// stars of the variants owned, and the next variant's cost with a build button, or a
// rewarded-advert button that builds it when the gold is short.
class SelectItemBuilding : public engine::Behaviour {
  public:
    static inline SelectItemBuilding* Instance = nullptr;
    static constexpr engine::Vec3 kOpen{0.9f, 0.9f, 0.9f};

    int chapterId = 0;
    int itemId = 0;
    engine::GameObject* select = nullptr;
    std::vector<engine::Image*> images;  // slot 0 (variant 0) and slot 1 (variant 1)
    engine::GameObject* arrow = nullptr;
    engine::Text* txtGolds1 = nullptr;
    engine::GameObject* btnBuy = nullptr;
    engine::GameObject* btnVideo = nullptr;
    std::vector<engine::Image*> stars;
    ChapterBuilding* chapBuilding = nullptr;
    int levelLock = 3;
    bool isBtnX = false;

    void Awake() override;
    void OnDestroy() override;

    void SetImage(int chap, int item);
    void ScaleSelectAuto();
    void ResetClick();
    void BuyItemClick();
    void VideoItemClick();
    void TrialItemClick(int order);
    void SelectItemClick(int order);
    void ButtonXClick();

    // The building animation that a build started has landed; the next build may start.
    void BuildLanded() { buildPending_ = false; }
    bool buildPending() const { return buildPending_; }
    // The building object of item `item` in chapter `chap`'s picture, or null.
    static ChapterBuilding* BuildingOf(int chap, int item);
    // The authored item shown, or null.
    const ItemChild* Item() const;

    static void ResetStatics() { Instance = nullptr; }

  private:
    int ShownChapter() const;
    void SetValue(const SelectItemBuildingData* entry, const ItemChild& item);
    // Saves the entry with its order, the chapter's star, and hands the build to the building.
    // False when the item has nothing left to build.
    bool Build(int order);
    void ShowSlot(int k, const ItemChild& item, float x, float y);
    bool buildPending_ = false;
    // Each rewarded request gets a new number; only the latest one's reward builds.
    int advertRequest_ = 0;
};

}  // namespace game
