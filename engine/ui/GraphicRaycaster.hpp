#pragma once

#include "engine/core/Component.hpp"

namespace engine {

// Routes taps to the controls of the canvas on the same game object. Disabling it switches
// off all interface input of that canvas, including the full-screen surface below it.
class GraphicRaycaster final : public Component {
public:
    GraphicRaycaster() { receivesTicks_ = false; }
};

}  // namespace engine
