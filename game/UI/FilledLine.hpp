#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/UILineRenderer.hpp"

namespace engine {
class Image;
}

namespace splice {

// Draws an Image as strokes: the UILineRenderer on the same object draws `strokes`, each cut
// to the image's fill amount (from its start toward its end) when the image is a filled one,
// in the image's colour. The Image stays the state that code drives (colour, fill amount and
// their tweens) but no longer draws itself; the strokes follow it in the late tick, after
// this frame's tweens.
//
// So a picture whose fill grows a branch of a map can be a crisp line at any scale and a
// colour or fill tween on the image still animates it. Missing parts are taken from the
// object (added for the line); without an image the strokes are drawn whole.
class FilledLine : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::UILineRenderer> line;
    std::vector<engine::UILineRenderer::Line> strokes;

    void VisitFields(engine::FieldVisitor& visitor) override;
    void Awake() override;
    void LateUpdate() override;

    // Copies the image's colour and fill into the line now.
    void Apply();
};

}  // namespace splice
