#pragma once

namespace game {

// The kind of a character, of a goal and of a gate. A goal object is of kind k when its tag is
// the name of k.
enum class PlayerType { BookBoy = 0, Girl = 1, FootballBoy = 2, Teacher = 3, None = 4 };

}  // namespace game
