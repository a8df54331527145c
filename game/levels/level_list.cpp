#include "game/levels/level_list.h"

#include <stdexcept>
#include <string>

namespace game {

engine::GameObject* LevelList::operator[](std::size_t index) const {
    Slot& slot = slots_[index];
    if (slot.make) {
        // Taken out first: a maker that asks the list again finds the slot settled.
        Maker make = std::move(slot.make);
        slot.make = nullptr;
        slot.level = make();
    }
    return slot.level;
}

engine::GameObject* LevelList::at(std::size_t index) const {
    if (index >= slots_.size())
        throw std::out_of_range("level template " + std::to_string(index) + " of " +
                                std::to_string(slots_.size()));
    return (*this)[index];
}

}  // namespace game
