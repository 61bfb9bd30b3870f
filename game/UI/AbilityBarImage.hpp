#pragma once

#include "engine/ui/Image.hpp"

namespace splice {

// A filled image that draws the part of its fill beyond its material's "_UpgradeMask" in the
// material's "_UpgradeColor" (times the image's alpha and tint), and the rest in its colour:
// with fill f and mask m, [0, min(f, m)] is plain and [m, f] is the upgrade colour. Without
// the mask value it draws as a plain image. Horizontal and vertical fills only; the radial
// fill draws as Image does.
class AbilityBarImage : public engine::Image {
public:
    static constexpr const char* kUpgradeColor = "_UpgradeColor";
    static constexpr const char* kUpgradeMask = "_UpgradeMask";

    void PopulateMesh(engine::UiMesh& mesh, const engine::UiRect& rect) const override;
};

}  // namespace splice
