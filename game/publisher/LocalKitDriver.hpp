#pragma once

#include "engine/core/Component.hpp"

namespace splice {

class LocalOrvelKit;

// Steps the local kit with the world's clock, once per frame. The kit puts one on a scene
// object of its own in the current world and keeps it there.
class LocalKitDriver final : public engine::Component {
public:
    void Update() override;
    void OnDestroy() override;

    LocalOrvelKit* kit = nullptr;
};

}  // namespace splice
