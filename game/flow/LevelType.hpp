#pragma once

namespace splice {

enum class LevelType : int { Runner = 0, Fight = 1 };

}  // namespace splice
