#pragma once
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace game {

// The look of a character's drawn line for the brush in use: the plain line for brush 0, else
// the sticker material with that brush's texture, twice as wide.
class LineItem : public engine::Behaviour {
  public:
    // The plain and the sticker line's widths, in world units.
    float plainWidth = 0.1f;
    float stickerWidth = 0.2f;
    std::vector<std::string> matBrushs{"line_default", "line_sticker"};
    std::vector<std::string> listTexutres;  // by brush id - 1
    int id = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void ReceivedBrush(int _id);

  private:
    void Apply(int brush);
};

// The sticker particles stamped along the line while drawing, in the brush in use's texture.
// Pooled stickers are enabled again on every spawn and take the brush in use then, so one chosen
// since they were made shows on the next ones.
class StickerEffect : public engine::Behaviour {
  public:
    std::vector<std::string> listTexutres;  // by brush id - 1
    int id = 0;

    void OnEnable() override;
    void Start() override;
    void ReceivedBrush(int _id);
};

// The sticker textures, by brush id - 1, from the authored brush table.
std::vector<std::string> StickerTextures();

}  // namespace game
