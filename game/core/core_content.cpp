/*
 * Forwards boot registration, service creation and the test reset to the popup, audio, loading and
 * save-notice code, keeping no state of its own and checking no result.
 */
#include "game/core/core_content.h"

#include "game/core/audio_manager.h"
#include "game/core/loading_scene.h"
#include "game/core/popup_look.h"
#include "game/core/popup_manager.h"
#include "game/core/save_notice.h"

namespace game {

void RegisterCoreContent() {
    RegisterPopupTemplates();
    AudioManager::RegisterClips();
}

void CreateCoreServices() {
    AudioManager::Create();
    SaveNotice::Create();
}

void ResetCoreStatics() {
    PopupManager::ResetStatics();
    AudioManager::ResetStatics();
    LoadingScene::ResetStatics();
    SaveNotice::ResetStatics();
}

}  // namespace game
