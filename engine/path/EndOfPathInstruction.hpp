#pragma once

namespace engine {

// What a distance or time query does with values beyond the ends of a path.
enum class EndOfPathInstruction {
    Stop,     // clamp to the nearest end
    Loop,     // wrap around: a distance of Length() + 1 is the same as 1
    Reverse,  // ping-pong: a distance of Length() + 1 is the same as Length() - 1
};

}  // namespace engine
