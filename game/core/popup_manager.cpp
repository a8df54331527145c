/*
 * Opens popups by type on one layer and reuses those already made. SpawnPopupResult reopens what
 * FindPopup returns, or instantiates the registered template and remembers it in ListPopup. The
 * open count is not touched here: PopupInit raises statePP in ShowDialog and lowers it in
 * ExitDialog.
 */
#include "game/core/popup_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/device/device.h"
#include "engine/resources/resources.h"
#include "engine/settings/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/core/player_pref_manager.h"
#include "game/core/popup_init.h"

namespace game {

void PopupManager::Awake() {
    // Each scene's manager takes over from the last one.
    Instance = this;
}

void PopupManager::OnDestroy() {
    // The next scene's manager may already have put itself here in its Awake; clearing without the
    // check would wipe out that one.
    if (Instance == this) Instance = nullptr;
}

void PopupManager::Start() {
    // 0 (also never written) keeps the watch on; the remote configuration can switch it off.
    if (engine::Runtime::Current().settings().GetInt(PlayerPrefManager::InternetOn) == 0)
        StartRoutine(ShowPopupInternet());
}

engine::Routine PopupManager::ShowPopupInternet() {
    // This tests the state, not a change, so a device already offline when the scene starts gets
    // the notice too.
    co_await engine::WaitUntil(
        [] { return !engine::Runtime::Current().device().IsNetworkReachable(); });
    SpawnPopup(PopupType::PopupInternet);
}

void PopupManager::SpawnPopup(PopupType type) {
    SpawnPopupResult(type);
}

engine::GameObject* PopupManager::FindPopup(PopupType type) {
    const std::string name = PopupTypeName(type);
    for (auto& ref : ListPopup) {
        engine::GameObject* popup = ref.Get();
        // A destroyed popup leaves an empty reference, which is passed over, so the next request
        // makes a new one.
        if (popup && popup->name == name) return popup;
    }
    return nullptr;
}

engine::GameObject* PopupManager::SpawnPopupResult(PopupType type) {
    const std::string name = PopupTypeName(type);
    if (engine::GameObject* popup = FindPopup(type)) {
        if (auto* init = popup->GetComponent<PopupInit>()) init->ShowDialog(this);
        return popup;
    }

    const std::string path = kResourcePrefix + name;
    if (!engine::Resources::Has(path)) {
        engine::Log("POPUP: no template at '" + path + "', nothing opened");
        return nullptr;
    }
    engine::GameObject* popup = engine::Instantiate(engine::Resources::Load(path), gameObject());
    if (!popup) return nullptr;
    // FindPopup matches on this name; with another one, each request would make a further copy.
    popup->name = name;
    popup->transform.localScale = {1, 1, 1};
    if (auto* init = popup->GetComponent<PopupInit>()) {
        init->ShowDialog(this);
    } else {
        engine::EngineAssert(false, "popup template '" + path + "' has no PopupInit");
    }
    // Stretched over the layer whatever anchors the template had.
    engine::RectTransform::Of(popup)->StretchToParent();
    popup->transform.localPosition = {0, 0, 0};
    ListPopup.emplace_back(popup);
    return popup;
}

PopupManager* PopupManager::Create(engine::GameObject* parent, int sortingOrder) {
    engine::GameObject* layer = nullptr;
    if (parent) {
        // A layer under a parent gets no canvas of its own, so sortingOrder has no effect here.
        layer = engine::CreateUIObject("PopupManager", parent);
        layer->GetComponent<engine::RectTransform>()->StretchToParent();
    } else {
        layer = engine::GameObject::Create("PopupManager");
        layer->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    }
    return layer->AddComponent<PopupManager>();
}

}  // namespace game
