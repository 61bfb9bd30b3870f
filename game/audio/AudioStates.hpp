#pragma once

namespace splice {

// Which music is heard: menus and laboratory, the race, or the level's end.
enum class AudioStates : int { Init = 0, Menu = 1, Race = 2, LevelEnd = 3 };

}  // namespace splice
