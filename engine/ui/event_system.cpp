#include "engine/ui/event_system.h"
namespace engine {
void EventSystem::ProcessPointer() {}
}  // namespace engine
