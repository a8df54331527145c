#pragma once
#include <string>

#include "engine/core/behaviour.h"

namespace game {

// The behaviour on the root of a collection card template ("Items/ItemFemale" for a skin,
// "Items/ItemSticker" for a sticker). The collection page makes the cards and hands each its id
// (and, for a sticker, its picture); the card fills itself in from there.
class CollectionCard : public engine::Behaviour {
    ENGINE_COMPONENT(CollectionCard, engine::Behaviour)
  public:
    virtual void SetCard(int id, const std::string& sprite) = 0;
};

}  // namespace game
