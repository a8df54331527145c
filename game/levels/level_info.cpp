/*
 * Shows a broken level's message on its label when enabled, or does nothing without a label.
 */
#include "game/levels/level_info.h"

#include "engine/ui/text.h"

namespace game {

void BrokenLevel::OnEnable() {
    if (!label) return;
    label->text = message;
    label->gameObject()->SetActive(true);
}

}  // namespace game
