#pragma once

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class UIManager;

// The gameplay interface on the HUD canvas: the top bar with its four buttons and the skip
// tutorial's overlay, wired to the scene's UIManager, which also picks `background`'s chapter
// picture.
UIManager* BuildHud(engine::GameObject* canvas, engine::SpriteRenderer* background);

}  // namespace game
