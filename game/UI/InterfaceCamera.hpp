#pragma once

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"

namespace splice {

// The camera the interface below `root` is drawn with, if it has one: the first camera among
// root's descendants (inactive ones included) that is not a 3D stage drawn over the interface
// (a camera marked drawAfterOverlays, such as the lootbox's). Null for a plain overlay.
inline engine::Camera* FindInterfaceCamera(const engine::GameObject& root) {
    for (engine::Camera* camera : root.GetComponentsInChildren<engine::Camera>(true)) {
        if (!camera->drawAfterOverlays) {
            return camera;
        }
    }
    return nullptr;
}

}  // namespace splice
