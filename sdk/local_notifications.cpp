/*
 * Maps an importance level to its lower-case word; a value outside the enum, such as one cast from
 * an integer, ends as "default".
 */
#include "sdk/local_notifications.h"

namespace sdk {

std::string_view ImportanceName(Importance importance) {
    switch (importance) {
        case Importance::None:
            return "none";
        case Importance::Min:
            return "min";
        case Importance::Low:
            return "low";
        case Importance::Default:
            return "default";
        case Importance::High:
            return "high";
    }
    return "default";
}

}  // namespace sdk
