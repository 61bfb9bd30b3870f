#pragma once

#include "engine/core/Component.hpp"

namespace splice {

// Anything that shows a fill level with a wobble (the flasks' and the injector's liquid).
class Filler : public engine::Component {
public:
    virtual void SetFillAmount(float amount) = 0;
    virtual void SetShakingAmount(float amount) = 0;
};

}  // namespace splice
