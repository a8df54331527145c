#pragma once
// Shows or hides an object of a template, which may lack it (a field its template left unset).
#include "engine/core/object.h"

namespace game {

inline void Show(engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

}  // namespace game
