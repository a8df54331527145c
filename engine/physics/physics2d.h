#pragma once
#include "engine/math/vec.h"

namespace engine {

class BoxCollider2D;

class Physics2D {
public:
    // Finds the pairs of enabled boxes on active objects that began to overlap this frame, then
    // hands each pair to both objects' behaviours (OnTriggerEnter2D).
    static void Step();
    static void Clear();
};

}  // namespace engine
