#pragma once
#include <string>

namespace game {

// What every scene's picture starts from: the main camera (10 units tall, sky behind) and a
// picture filling the view behind everything.
void AddMainCamera();
void AddViewBackground(const std::string& sprite);

}  // namespace game
