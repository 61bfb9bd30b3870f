#pragma once

#include "engine/core/Component.hpp"

namespace engine {

// Clips the drawing of its object and everything below it to its rectangle's screen bounds;
// taps outside those bounds miss the clipped controls.
class RectMask2D final : public Component {
public:
    RectMask2D() { receivesTicks_ = false; }
};

}  // namespace engine
