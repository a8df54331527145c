#include "game/economy/line_item.h"

#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "game/core/data_manager.h"
#include "game/core/delegate_manager.h"
#include "game/economy/reward_content.h"

namespace game {

namespace {

int BrushInUse() {
    return DataManager::Instance ? DataManager::Instance->playerData.brushUsed : 0;
}

// Texture of brush `brush` (1 and up); empty for one the list does not hold.
std::string TextureOf(const std::vector<std::string>& textures, int brush) {
    return brush >= 1 && brush <= int(textures.size()) ? textures[std::size_t(brush - 1)] : "";
}

}  // namespace

std::vector<std::string> StickerTextures() {
    std::vector<std::string> out;
    const auto& brushes = Rewards().brushes;
    for (std::size_t i = 1; i < brushes.size(); ++i) out.push_back(brushes[i].sticker);
    return out;
}

void LineItem::OnEnable() {
    DelegateManager::dlgBrushItem += {this, &LineItem::ReceivedBrush};
}

void LineItem::OnDisable() {
    DelegateManager::dlgBrushItem -= {this, &LineItem::ReceivedBrush};
}

void LineItem::Start() {
    Apply(BrushInUse());
}

void LineItem::ReceivedBrush(int _id) {
    // 100 and above say that ownership changed, not which brush is used.
    if (_id >= 100) return;
    id = _id;
    Apply(id);
}

void LineItem::Apply(int brush) {
    auto* line = GetComponent<engine::LineRenderer>();
    if (!line || matBrushs.size() < 2) return;
    const std::string texture = TextureOf(listTexutres, brush);
    if (brush == 0 || texture.empty()) {
        line->startWidth = line->endWidth = plainWidth;
        line->material = matBrushs[0];
        line->texture.clear();
        return;
    }
    line->startWidth = line->endWidth = stickerWidth;
    line->material = matBrushs[1];
    line->texture = texture;
}

void StickerEffect::OnEnable() {
    Start();
}

void StickerEffect::Start() {
    const int brush = BrushInUse();
    if (brush != 0) ReceivedBrush(brush);
}

void StickerEffect::ReceivedBrush(int _id) {
    const std::string texture = TextureOf(listTexutres, _id);
    if (texture.empty()) return;
    id = _id;
    if (auto* particles = GetComponent<engine::ParticleSystem>()) particles->sprite = texture;
}

}  // namespace game
