#include "game/core/button_music.h"

#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "game/core/delegate_manager.h"
#include "game/core/player_pref_manager.h"

namespace game {

namespace {

engine::Settings& Store() {
    return engine::Runtime::Current().settings();
}

// Stores 1 over 0 and 0 over anything else; returns the new value.
int Flip(const char* key) {
    int next = Store().GetInt(key) == 0 ? 1 : 0;
    Store().SetInt(key, next);
    return next;
}

}  // namespace

void ButtonMusic::Start() {
    UpdateIcons();
}

void ButtonMusic::UpdateIcons() {
    const char* key = nullptr;
    if (typeMusic == TypeMusic::Sound) key = PlayerPrefManager::Sound;
    if (typeMusic == TypeMusic::Music) key = PlayerPrefManager::Music;
    if (!key) return;  // vibrate keeps the icons as the scene set them
    bool off = Store().GetInt(key) == 1;
    if (On) On->SetActive(!off);
    if (Off) Off->SetActive(off);
}

void ButtonMusic::OnClickSound() {
    Flip(PlayerPrefManager::Sound);
    UpdateIcons();
}

void ButtonMusic::OnClickMusic() {
    bool muted = Flip(PlayerPrefManager::Music) == 1;
    DelegateManager::OnStateMusicInvoke(muted);
    UpdateIcons();
}

}  // namespace game
