#include "engine/physics/physics2d.h"
namespace engine {
void Physics2D::Step() {}
void Physics2D::Clear() {}
}  // namespace engine
