// The autoplay's turn in the building tab: it follows the menu tutorial by tapping the control
// each step lifts, and on a later visit builds the suggested item while the gold pays for it;
// taking adverts, it then builds the next one through the chooser's advert button, once a visit.
#include "app/autoplay.h"
#include "engine/core/runtime.h"
#include "engine/settings/settings.h"
#include "engine/ui/rect_transform.h"
#include "game/core/data_manager.h"
#include "game/core/player_pref_manager.h"
#include "game/home/building_content.h"
#include "game/home/chapter_building.h"
#include "game/home/menu_manager.h"
#include "game/home/select_item_building.h"
#include "game/home/tab_control.h"
#include "game/home/tab_main.h"
#include "game/home/tut_menu_manager.h"

namespace app {

namespace {

bool Open(const engine::GameObject* select) {
    return select && select->transform.localScale.x >= 0.899f;
}

bool Closed(const engine::GameObject* select) {
    return !select || select->transform.localScale.x <= 0.001f;
}

}  // namespace

std::optional<engine::Vec2> Autoplay::ReadyBuildTap(std::string* what, bool* wait) {
    *wait = false;
    game::TutMenuManager* tut = game::TutMenuManager::Instance;
    if (tut && tut->isTutRunning) {
        engine::GameObject* target = tut->waitingOn();
        // Between steps (and while a lifted chooser button springs in) it waits.
        if (!target || !target->activeInHierarchy()) {
            *wait = true;
            return std::nullopt;
        }
        game::SelectItemBuilding* chooser = game::SelectItemBuilding::Instance;
        if (chooser && target == chooser->btnBuy && !Open(chooser->select)) {
            *wait = true;
            return std::nullopt;
        }
        *what = "the tutorial's " + target->name;
        return Centre(target);
    }
    game::SelectItemBuilding* chooser = game::SelectItemBuilding::Instance;
    game::TabControl* tabs = game::TabControl::Instance;
    game::TabMain* map = game::TabMain::Instance;
    game::DataManager* data = game::DataManager::Instance;
    if (!chooser || !tabs || !map || !data || chooser->buildPending()) return std::nullopt;
    const int chap =
        engine::Runtime::Current().settings().GetInt(game::PlayerPrefManager::ChapterBuilding);
    const game::BuildingContent& content = game::CurrentBuildingContent();
    if (chap >= int(content.chapters.size())) return std::nullopt;
    const int item = game::SuggestItemOf(chap);
    if (item < 0) return std::nullopt;
    const game::SelectItemBuildingData* entry = game::FindBuildingEntry(chap, item);
    const int cost = content.chapters[chap][item].goldPrices[entry ? 1 : 0];
    const bool afford = data->playerData.gold >= cost;
    // Short of gold, a player who watches adverts takes the chooser's advert build, once a visit.
    game::MenuManager* menu = game::MenuManager::Instance;
    const bool advert = !afford && adverts_ && menu && advertBuildAsked_.Get() != menu;
    if (!afford && !advert) return std::nullopt;
    if (tabs->count != game::TabControl::Building) {
        *what = "the building tab";
        return Centre(tabs->iconLeft);
    }
    if (map->Id != chap) return std::nullopt;
    if (Open(chooser->select) && chooser->chapterId == chap && chooser->itemId == item) {
        engine::GameObject* button = afford ? chooser->btnBuy : chooser->btnVideo;
        if (button && button->activeInHierarchy()) {
            *what = afford ? "Build" : "the advert build";
            advertBuildTap_ = !afford;
            return Centre(button);
        }
        if (advert) {
            // No advert on offer (the chooser was closed once this visit): none is asked for.
            advertBuildAsked_ = menu;
            return std::nullopt;
        }
    }
    if (Closed(chooser->select)) {
        if (game::ChapterBuilding* building = game::SelectItemBuilding::BuildingOf(chap, item)) {
            *what = "building " + std::to_string(item);
            return Centre(building->gameObject());
        }
    }
    *wait = true;  // the chooser is on its way
    return std::nullopt;
}

}  // namespace app
