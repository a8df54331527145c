#pragma once
// The menu opened on the building tab with a chosen set of builds, and the paths of the
// building pieces a test taps and looks at.
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/core/chapter_data.h"
#include "game/home/building_content.h"
#include "game/home/select_item_building.h"
#include "game/home/tut_menu_manager.h"
#include "tests/game/home/menu_fixture.h"

namespace hometest {

class BuildingTest : public MenuTest {
  protected:
    static std::string BuildingPath(int item, int chap = 0) {
        return "MenuCanvas/TabMain/ChapterRoot/Chapter" + std::to_string(chap) +
               "/Reached/Building" + std::to_string(item);
    }
    static constexpr const char* kSelect = "MenuCanvas/TabMain/SelectItemBuilding/Select";
    static constexpr const char* kBuy = "MenuCanvas/TabMain/SelectItemBuilding/Select/BtnBuy";
    static constexpr const char* kVideo = "MenuCanvas/TabMain/SelectItemBuilding/Select/BtnVideo";
    static constexpr const char* kClose = "MenuCanvas/TabMain/SelectItemBuilding/Select/ButtonX";
    static constexpr const char* kBadge = "MenuCanvas/TabControl/IconLeft/Badge/Notif";

    // Gives chapter 0 these entries (item id, orders) and that many stars before the menu opens.
    void OpenWith(MenuSave save, const std::vector<game::SelectItemBuildingData>& built) {
        save.chapterStars = {0};
        for (const auto& entry : built) save.chapterStars[0] += int(entry.orderIds.size());
        OpenMenu(save);
        Data().listChapterData[0].chapterBuilding = built;
        Reopen();
    }
    void OpenBuildingTab() {
        Tap(kIconBuilding);
        h.RunFor(0.5);
    }
    static std::vector<int> Orders(int item, int chap = 0) {
        for (const auto& e : Data().listChapterData[chap].chapterBuilding)
            if (e.itemId == item) return e.orderIds;
        return {};
    }
    static std::string DoneSprite(int item) {
        engine::GameObject* done = Find(BuildingPath(item) + "/Done");
        return done && done->activeInHierarchy() ? done->GetComponent<engine::Image>()->sprite : "";
    }
    static bool ChooserOpen() { return Find(kSelect)->transform.localScale.x > 0.85f; }
    static game::SelectItemBuilding& Chooser() { return *game::SelectItemBuilding::Instance; }
    std::size_t Logged(const char* name) { return h.fakes.analytics->Count(name); }
};

}  // namespace hometest
