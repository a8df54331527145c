#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"
#include "engine/routine/routine.h"
#include "game/core/chapter_data.h"

namespace engine {
class Image;
}

namespace game {

// One building of a chapter picture: its unbuilt placeholder (this object's own image), the
// variant it shows, its hammer, and the build animation that lands a variant with its star.
class ChapterBuilding : public engine::Behaviour {
  public:
    static constexpr int kHammerBlows = 15;
    static constexpr int kStarBlow = 10;
    static constexpr float kBlowSeconds = 0.1f;
    static constexpr float kStepSeconds = 0.5f;
    static constexpr float kUpdateNotifDelay = 0.5f;

    int chapId = 0;
    int itemId = 0;
    engine::GameObject* itemBuildDones = nullptr;  // with an image: the variant shown
    std::vector<std::string> sprBuildDones;        // each variant's picture, by order
    engine::GameObject* hammer = nullptr;          // with an image
    std::string sprHammer1;                        // at rest
    std::string sprHamer2;                         // selected
    engine::GameObject* effect = nullptr;  // the dust; its first and third children are particles
    engine::GameObject* par = nullptr;     // the burst right after the build
    engine::GameObject* star = nullptr;    // the star that rises during the build
    std::string newMat;                    // the particles' looks after a chapter unlock
    std::string newMat1;
    engine::GameObject* itemChap =
        nullptr;  // the chapter content, back to rest after the last build
    engine::Vec3 itemChapRest{0, 0, 0};
    engine::Vec3 itemChapRestScale{0.9f, 0.9f, 0.9f};
    engine::Vec3 scaleSelect{0.9f, 0.9f, 0.9f};

    std::optional<SelectItemBuildingData> index;  // the saved entry, as last looked up
    bool isBuilding = false;
    bool effectRunning = false;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void ScaleItemClick();
    void OnClickHammer();
    void ScaleSelectAuto();
    void ResetClick();
    int SuggestItemID();

    void ShowHammer(bool state);
    void ShowHammerScale(int id);
    void TrialItemBuilding(int chap, int item, int order);
    void UnlockChapter(int value);
    void FixNewMatEffect(int value);
    void UpdateGold(int value) {}

    // Looks the entry of this item up again (index).
    void LookUp();

  private:
    void OnUnlockChapter(int value) {
        UnlockChapter(value);
        FixNewMatEffect(value);
    }
    engine::Image* Placeholder() const;
    void ShowVariant(int order, bool nativeSize = true);
    void OpenChooser(int item, ChapterBuilding* target);
    void RestHammer();
    engine::Routine ShowEffect(int order);
    engine::Routine UpdateNotif();
};

// The saved entry of `itemId` in chapter `chap`'s record, or null.
SelectItemBuildingData* FindBuildingEntry(int chap, int itemId);
// The item ids 0 to 4 of chapter `chap`: the first one not fully built, or -1.
int SuggestItemOf(int chap);

}  // namespace game
