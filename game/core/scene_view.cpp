/*
 * Creates the two objects a scene's picture begins with, sized to agree: an orthographic camera
 * and a background sprite that fills its height.
 */
#include "game/core/scene_view.h"

#include "engine/camera/camera.h"
#include "engine/core/object.h"
#include "engine/render/sprite_renderer.h"

namespace game {

namespace {
constexpr const char* kSky = "#BFE8FF";
// Ten units tall to match an orthographicSize of 5, which is half the view's height; 5.625 by 10
// is an upright 9:16.
constexpr engine::Vec2 kViewSize{5.625f, 10};
constexpr int kBackgroundSorting = -100;
}  // namespace

void AddMainCamera() {
    engine::GameObject* obj = engine::GameObject::Create("Main Camera");
    obj->tag = "MainCamera";
    // Set back from z 0, where the sprites lie.
    obj->transform.localPosition = {0, 0, -10};
    auto* camera = obj->AddComponent<engine::Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = engine::Color::FromHex(kSky);
}

void AddViewBackground(const std::string& sprite) {
    auto* picture =
        engine::GameObject::Create("Background")->AddComponent<engine::SpriteRenderer>();
    picture->sprite = sprite;
    picture->size = kViewSize;
    picture->sortingOrder = kBackgroundSorting;
}

}  // namespace game
