#pragma once

namespace splice {

// The body region a morph occupies.
enum class MorphTarget : int { Body = 0, Head = 1, Arms = 2, Legs = 3, Spine = 4, None = 5 };

}  // namespace splice
