#pragma once
// The pieces the menu scene is built from, one builder per part of the screen.
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vec.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class MenuManager;
class TabMain;
class TabControl;
struct MenuContent;

namespace menulook {
inline constexpr const char* kPanel = "#FFF7E8";
inline constexpr const char* kOutline = "#2E2A3B";
inline constexpr const char* kGold = "#FFC93C";
inline constexpr float kTopBarHeight = 210;
inline constexpr float kTabBarHeight = 230;
}  // namespace menulook

// A round button with an icon on it, at `position` of `parent`.
engine::Button* AddRoundButton(engine::GameObject* parent, const char* name, const char* sprite,
                               const char* icon, engine::Vec2 position, float size = 140);
// An object anchored at `anchor` of its parent, of that size, at `position` from the anchor.
engine::GameObject* AnchoredUI(engine::GameObject* parent, const char* name, engine::Vec2 anchor,
                               engine::Vec2 position, engine::Vec2 size);

// The chapter map (TabMain's object, stretched over the canvas) with its pictures, sheets,
// arrows, play button and celebration. The play button is wired to `menu`.
TabMain* BuildChapterMap(engine::GameObject* canvas, const MenuContent& content, MenuManager* menu);
// The top bar: settings, the chapter's name and star bar, the level label.
engine::GameObject* BuildTopBar(engine::GameObject* canvas, TabMain* map, MenuManager* menu);
// The tab bar at the bottom, its TabControl wired to the map and the collection page.
TabControl* BuildTabBar(engine::GameObject* canvas, TabMain* map,
                        engine::GameObject* collectionPage);
// The collection page (TabLeft), inactive.
engine::GameObject* BuildCollectionPage(engine::GameObject* canvas);
// The world-map intro on a canvas of its own over the menu, inactive.
engine::GameObject* BuildWorldMapIntro();

}  // namespace game
