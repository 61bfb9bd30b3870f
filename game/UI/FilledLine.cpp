/*
 * Rebuilds a line renderer's segments from the authored stroke list each late tick. Awake resolves
 * the references and applies once; after that Apply alone carries the values over and starts
 * afresh each time, so nothing has to signal a change.
 */
#include "game/UI/FilledLine.hpp"

#include <algorithm>
#include <cmath>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Image.hpp"

namespace splice {

void FilledLine::VisitFields(engine::FieldVisitor& visitor) {
    engine::Field(visitor, "image", image);
    engine::Field(visitor, "line", line);
    engine::Field(visitor, "strokes", strokes);
}

void FilledLine::Awake() {
    if (!image) {
        image = GetComponent<engine::Image>();
    }
    if (!line) {
        line = GetComponent<engine::UILineRenderer>();
        if (!line) {
            line = gameObject()->AddComponent<engine::UILineRenderer>();
        }
    }
    if (engine::Image* picture = image.Get()) {
        // Only the component is disabled; its colour and fill stay readable for Apply.
        picture->SetEnabled(false);
    }
    Apply();
}

void FilledLine::LateUpdate() {
    Apply();
}

void FilledLine::Apply() {
    engine::UILineRenderer* drawer = line.Get();
    if (!drawer) {
        return;
    }
    float extent = 1.0f;
    if (const engine::Image* picture = image.Get()) {
        drawer->color = picture->color;
        if (picture->type == engine::Image::Type::Filled) {
            // std::clamp would let a NaN through into the end points, so a fill that is not finite
            // counts as 0 and draws nothing.
            extent = std::isfinite(picture->fillAmount)
                         ? std::clamp(picture->fillAmount, 0.0f, 1.0f)
                         : 0.0f;
        }
    }
    std::vector<engine::UILineRenderer::Line>& drawn = drawer->Lines();
    drawn.clear();  // keeps its storage: no allocation once it has held the strokes
    if (extent <= 0.0f) {
        return;
    }
    for (const engine::UILineRenderer::Line& stroke : strokes) {
        // The strokes grow together, not in turn: at extent 0.25 one from (0, 0) to (10, 0) ends
        // at (2.5, 0).
        drawn.push_back({stroke.start, stroke.start + (stroke.end - stroke.start) * extent});
    }
}

}  // namespace splice
