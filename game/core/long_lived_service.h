#pragma once
#include "engine/core/object.h"

namespace game {

// The rule of the long-lived services: the first instance is kept across scene loads and a
// later copy destroys its own object. True when `self` is the instance kept.
template <class T>
bool KeepFirstInstance(T*& instance, T* self) {
    if (instance != nullptr && instance != self) {
        engine::Destroy(self->gameObject());
        return false;
    }
    instance = self;
    engine::DontDestroyOnLoad(self->gameObject());
    return true;
}

template <class T>
void ReleaseInstance(T*& instance, T* self) {
    if (instance == self) instance = nullptr;
}

}  // namespace game
