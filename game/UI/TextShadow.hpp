#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Text;
}

namespace splice {

// A flat drop shadow for a label whose text, alpha and scale change at run time (the race
// countdown): each frame this object's own Text takes the source's text and scale, and the
// source's alpha times `alpha`, keeping its own colour. Place it just before the source.
class TextShadow : public engine::Component {
public:
    engine::Ref<engine::Text> source;
    float alpha = 0.6f;

    void VisitFields(engine::FieldVisitor& v) override;
    void LateUpdate() override;

private:
    engine::Ref<engine::Text> own_;
};

}  // namespace splice
