#pragma once

#include "engine/ui/Graphic.hpp"
#include "engine/ui/UiTexture.hpp"

namespace engine {

// A sprite (or plain white when it has none) tinted by the colour, whole or partly filled.
class Image : public Graphic {
public:
    enum class Type { Simple = 0, Filled = 1 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
    // Values of `fillOrigin` per method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Sprite sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;  // 0..1
    int fillOrigin = 0;
    bool fillClockwise = true;

    void VisitFields(FieldVisitor& visitor) override;

    void PopulateMesh(UiMesh& mesh, const UiRect& rect) const override;
    const UiTexture* mainTexture() const override { return sprite.texture.get(); }

private:
    void AddFilledBar(UiMesh& mesh, const UiRect& rect, const UiRect& uv, float amount) const;
    void AddFilledRadial(UiMesh& mesh, const UiRect& rect, const UiRect& uv, float amount) const;
};

}  // namespace engine
