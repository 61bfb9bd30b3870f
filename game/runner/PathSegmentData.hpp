/*
 * Holds one set of lane shape values; a PathSegment whose overrideData is set reads all five from
 * here and ignores its own.
 */
#pragma once

#include <glm/vec2.hpp>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"

namespace splice {

// Lane shape values shared by several segments.
class PathSegmentData : public engine::DataAsset {
public:
    int order = 0;
    glm::vec2 size{1.0f, 0.0f};
    // x is the lower and y the upper limit, as fractions of the lane width.
    glm::vec2 clampSizeX{0.0f, 1.0f};
    glm::vec2 clampSizeY{0.0f, 1.0f};
    glm::vec2 center{0.0f, 0.0f};

    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "order", order);
        engine::Field(v, "size", size);
        engine::Field(v, "clampSizeX", clampSizeX);
        engine::Field(v, "clampSizeY", clampSizeY);
        engine::Field(v, "center", center);
    }
};

}  // namespace splice
