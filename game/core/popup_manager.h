#pragma once
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/routine/routine.h"
#include "game/core/popup_type.h"

namespace game {

// One per scene that shows popups, on the popup layer: makes each popup from its template on its
// first request, keeps it for reuse and counts the open ones. Other behaviours wait for statePP
// to be 0 before they open a popup of their own.
class PopupManager : public engine::Behaviour {
  public:
    static constexpr int kSortingOrder = 50;
    static constexpr const char* kResourcePrefix = "Popups/";

    // The manager of the scene now loaded.
    static inline PopupManager* Instance = nullptr;

    // Popups made in this scene, in order of first creation, open or closed.
    std::vector<engine::ObjectRef<engine::GameObject>> ListPopup;
    // How many popups are open; never below 0.
    int statePP = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SpawnPopup(PopupType type);
    // The popup reopened or made, so the caller can set up its behaviour at once; null when its
    // template is missing.
    engine::GameObject* SpawnPopupResult(PopupType type);
    // The popup of that type already made in this scene, or null; opens nothing.
    engine::GameObject* FindPopup(PopupType type);

    // Waits for the device to lose its network, then shows the notice once.
    engine::Routine ShowPopupInternet();

    // A popup layer over the screen with its manager: a canvas of its own, sorted by
    // `sortingOrder`, when `parent` is null; else a stretched child of `parent`.
    static PopupManager* Create(engine::GameObject* parent = nullptr,
                                int sortingOrder = kSortingOrder);

    static void ResetStatics() { Instance = nullptr; }
};

}  // namespace game
