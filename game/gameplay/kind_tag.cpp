/*
 * Maps kinds to names and back. The reverse search goes through KindTag, so each spelling is kept
 * in one place.
 */
#include "game/gameplay/kind_tag.h"

namespace game {

namespace {
// A kind missing here cannot be found by name. None is listed, so the text "None" gives
// PlayerType::None, not an empty result.
constexpr PlayerType kKinds[] = {PlayerType::BookBoy, PlayerType::Girl, PlayerType::FootballBoy,
                                 PlayerType::Teacher, PlayerType::None};
}

const char* KindTag(PlayerType kind) {
    switch (kind) {
        case PlayerType::BookBoy:
            return "BookBoy";
        case PlayerType::Girl:
            return "Girl";
        case PlayerType::FootballBoy:
            return "FootballBoy";
        case PlayerType::Teacher:
            return "Teacher";
        case PlayerType::None:
            break;
    }
    return "None";
}

std::optional<PlayerType> KindFromName(std::string_view name) {
    for (PlayerType kind : kKinds)
        if (name == KindTag(kind)) return kind;
    return std::nullopt;
}

}  // namespace game
