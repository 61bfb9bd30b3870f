#pragma once

#include "engine/core/Object.hpp"
#include "engine/render/Texture.hpp"

namespace splice {

// One epic ingredient as the roadmap shows it at an end circle: its picture, the outline
// drawn under it, and whether the player owns it already (owned ones show in colour, the
// others greyed).
struct RoadEpicGene {
    engine::Ref<engine::Texture> epicIcon;
    engine::Ref<engine::Texture> epicOutline;
    bool isCompleted = false;

    RoadEpicGene() = default;
    RoadEpicGene(engine::Texture* epicIcon, engine::Texture* epicOutline, bool isCompleted)
        : epicIcon(epicIcon), epicOutline(epicOutline), isCompleted(isCompleted) {}
};

}  // namespace splice
