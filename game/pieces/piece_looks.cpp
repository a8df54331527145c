/*
 * Builds the small UI parts that the piece screens share, from plain blocks to particle bursts.
 * Each helper places a new object under the given parent and returns the part its caller goes on
 * to use. Showing, filling and click handling are left to that caller.
 */
#include "game/pieces/piece_looks.h"

#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/button_sound_click.h"
#include "game/core/popup_look.h"

namespace game::piecelook {

engine::Image* AddBlock(engine::GameObject* parent, const std::string& name, engine::Vec2 at,
                        engine::Vec2 size, const char* colour) {
    auto* image = PlaceUI(parent, name, at, size)->AddComponent<engine::Image>();
    image->color = engine::Color::FromHex(colour);
    image->raycastTarget = false;
    return image;
}

engine::Image* AddProgress(engine::GameObject* parent, const std::string& name, engine::Vec2 at,
                           engine::Vec2 size, const char* colour) {
    engine::Image* track = AddBlock(parent, name, at, size, kOutline);
    // 10 px smaller in all leaves a 5 px rim of track on each side: a 1000 x 80 bar gets a 990 x
    // 70 fill.
    engine::Image* fill =
        AddBlock(track->gameObject(), "Fill", {0, 0}, size - engine::Vec2{10, 10}, colour);
    fill->fillMethod = engine::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    return fill;
}

engine::GameObject* AddBurst(engine::GameObject* parent, const std::string& name, engine::Vec2 at,
                             const char* sprite, int count, float size) {
    engine::GameObject* obj = PlaceUI(parent, name, at, {10, 10});
    auto* particles = obj->AddComponent<engine::ParticleSystem>();
    particles->sprite = sprite;
    // Activating the object does not start the burst; it has to be played as well.
    particles->playOnAwake = false;
    particles->burstCount = count;
    particles->startLifetime = 1.1f;
    particles->startSpeed = 500;
    particles->startSize = size;
    particles->spawnRadius = 60;
    // Keeps the burst moving while the game's time scale is zero.
    particles->useUnscaledTime = true;
    particles->sortingOrder = 1;
    obj->SetActive(false);
    return obj;
}

engine::GameObject* AddCloseButton(engine::GameObject* parent, engine::Vec2 at) {
    engine::GameObject* close = PlaceUI(parent, "ButtonClose", at, {110, 110});
    close->AddComponent<engine::Image>()->sprite = "button_round";
    AddIcon(close, "Icon", "icon_close", {0, 3}, 60)->raycastTarget = false;
    close->AddComponent<ButtonSoundClick>();
    // No handler is bound here, so the caller must bind one to the returned object's Button.
    close->AddComponent<engine::Button>();
    return close;
}

}  // namespace game::piecelook
