#pragma once
// Memory for scene objects (game objects and components). Objects of one size class are carved
// side by side out of runs inside large blocks, so the objects a frame walks (behaviours, boxes,
// transforms) sit close together instead of between every other allocation, and on Linux the
// blocks ask for huge pages, so a scene of a hundred thousand objects does not miss the address
// cache on every one. Freed memory is kept for the next object of its class; it is never handed
// back, so a scene's peak stays reserved for the next one.
//
// The engine is single-threaded: objects are made and destroyed on the frame's thread only.
// Under AddressSanitizer every object is a plain allocation, so use-after-free is still caught.
#include <cstddef>

namespace engine::object_memory {

void* Allocate(std::size_t size);
void Free(void* p, std::size_t size);

}  // namespace engine::object_memory
