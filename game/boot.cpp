/*
 * Starts the game: it loads the authored content, registers scenes and templates, and enters the
 * splash scene last. A failed load returns false before the service pointer is set or the scenes
 * are registered. Scene registration carries a callback that builds the long-lived objects from
 * the loaded chapter list. The service accessors share one global pointer, which Boot and
 * SetGameServices assign and ResetStatics clears.
 */
#include "game/boot.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/chapter_list.h"
#include "game/core/core_content.h"
#include "game/core/data_manager.h"
#include "game/core/delegate_manager.h"
#include "game/economy/button_gold.h"
#include "game/economy/cosmetic_templates.h"
#include "game/economy/result_popup_templates.h"
#include "game/economy/reward_content.h"
#include "game/economy/reward_templates.h"
#include "game/economy/wallet_templates.h"
#include "game/gameplay/chapter_backgrounds.h"
#include "game/gameplay/gameplay_scene.h"
#include "game/gameplay/level_select_templates.h"
#include "game/home/building_content.h"
#include "game/home/menu_content.h"
#include "game/home/menu_scene.h"
#include "game/pieces/piece_content.h"
#include "game/pieces/piece_templates.h"
#include "game/scenes.h"
#include "game/services/ads_manager.h"
#include "game/services/popup_cmp.h"
#include "game/services/telemetry_services.h"

namespace game {

namespace {

// Borrowed, not owned: the object given to Boot or SetGameServices must outlive its use through
// this pointer.
sdk::Services* g_services = nullptr;

// The services kept from the splash on; a copy made by a later build of the splash destroys
// itself and leaves the first untouched.
void MakeLongLivedServices(const std::vector<ChapterData>& chapters) {
    {
        // The authored list is wired before the manager wakes and reads the save over it.
        engine::BuildScope scope;
        auto* data = engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
        data->listChapterData = chapters;
    }
    CreateTelemetryServices();
    CreateCoreServices();
    // The check keeps a repeated call from creating a second manager while one is registered.
    if (!AdsManager::Instance) engine::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
}

}  // namespace

bool Boot(engine::Runtime& runtime, sdk::Services& services, std::string* error) {
    auto chapters = LoadChapterList(DataManager::ChapterListPath(), error);
    // Evaluation stops at the first failure, so the later loaders do not run.
    if (!chapters || !LoadMenuContent(error) || !LoadRewards(error) || !LoadPieceContent(error) ||
        !LoadBuildingContent(error) || !LoadChapterBackgrounds(error))
        return false;
    // Set before the splash loads, so code run by that scene can already call GameServices.
    g_services = &services;
    // The callback owns the chapter list by move, so it can run after the local is gone. It passes
    // the list on by const reference and stays usable for another call.
    RegisterScenes(runtime, [authored = std::move(*chapters)] { MakeLongLivedServices(authored); });
    RegisterCoreContent();
    RegisterResultPopupTemplates();
    RegisterWalletTemplates();
    RegisterRewardTemplates();
    RegisterCosmeticTemplates();
    RegisterGameplayTemplates();
    RegisterPieceTemplates();
    RegisterServicesPopupTemplates();
    runtime.LoadSceneNow(kSceneSplash);
    return true;
}

sdk::Services& GameServices() {
    if (g_services == nullptr) {
        engine::EngineAssert(false, "GameServices used before Boot");
        static sdk::Services none;  // every service absent: callers skip the feature
        return none;
    }
    return *g_services;
}

// Lets a caller test for services without triggering the assertion in GameServices.
bool HasGameServices() {
    return g_services != nullptr;
}

// Null is accepted and returns the accessors to their state before Boot.
void SetGameServices(sdk::Services* services) {
    g_services = services;
}

void ResetStatics() {
    // Only the pointer is dropped; the services themselves stay with their owner.
    g_services = nullptr;
    DataManager::ResetStatics();
    ResetCoreStatics();
    ResetTelemetryStatics();
    ResetGameplayStatics();
    ResetMenuStatics();
    ButtonGold::ResetStatics();
    ResetRewardStatics();
    ResetPieceStatics();
    DelegateManager::Clear();
}

}  // namespace game
