#pragma once

#include <vector>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Types.hpp"

namespace engine {
class Template;
}

namespace splice {

// A pair of progress colours: a branch's and its circles'.
struct RoadFillColor {
    engine::Vec4 roadFillColor{1.0f};
    engine::Vec4 circleFillColor{1.0f};

    void VisitFields(engine::FieldVisitor& v) {
        engine::Field(v, "roadFillColor", roadFillColor);
        engine::Field(v, "circleFillColor", circleFillColor);
    }
};

// How a roadmap picture is built: the template of one fork and the colours of what is not
// walked yet. `roadFillColors` travels to every fork, which keeps it for content that wants
// it; the forks themselves draw their progress in the colours they are given.
class RoadmapSettingsData : public engine::DataAsset {
public:
    engine::Ref<engine::Template> elementTemplate;
    engine::Vec4 roadEmptyColor{0.85f, 0.87f, 0.92f, 1.0f};
    engine::Vec4 circleEmptyColor{0.85f, 0.87f, 0.92f, 1.0f};
    engine::Vec4 circleEpicColor{1.0f, 0.82f, 0.25f, 1.0f};
    std::vector<RoadFillColor> roadFillColors;

    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "elementTemplate", elementTemplate);
        engine::Field(v, "roadEmptyColor", roadEmptyColor);
        engine::Field(v, "circleEmptyColor", circleEmptyColor);
        engine::Field(v, "circleEpicColor", circleEpicColor);
        engine::Field(v, "roadFillColors", roadFillColors);
    }
};

}  // namespace splice
