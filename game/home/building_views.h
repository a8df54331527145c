#pragma once
// The building pieces of the menu scene: the buildings in the chapter pictures, the item
// chooser over the tab bar, the badge on the building tab and the tutorial's overlays.

namespace game {

class MenuManager;
class TabMain;
class TabControl;

void BuildBuildingViews(TabMain* map, TabControl* tabs, MenuManager* menu);
void ResetBuildingStatics();

}  // namespace game
