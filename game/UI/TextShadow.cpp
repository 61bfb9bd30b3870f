/*
 * Mirrors a source label onto this object's own Text late in each frame, and leaves everything as
 * it is while either of the two cannot be resolved.
 */
#include "game/UI/TextShadow.hpp"

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Text.hpp"

namespace splice {

void TextShadow::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "source", source);
    engine::Field(v, "alpha", alpha);
}

void TextShadow::LateUpdate() {
    engine::Text* from = source.Get();
    if (!own_) {
        own_ = GetComponent<engine::Text>();
    }
    engine::Text* to = own_.Get();
    if (!from || !to) {
        return;
    }
    if (to->text != from->text) {
        to->text = from->text;
    }
    // A source alpha of 0.5 with the default factor 0.6 gives 0.3.
    to->color.w = from->color.w * alpha;
    transform()->SetLocalScale(from->transform()->localScale());
}

}  // namespace splice
