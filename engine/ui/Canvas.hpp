#pragma once

#include "engine/core/Component.hpp"
#include "engine/math/Types.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class Graphic;
class UiDrawList;
class UiMesh;
class World;

// A screen-space overlay: the root of an interface tree, drawn over the 3D picture. Its
// rectangle is the whole screen measured in canvas units: with ScaleWithScreenSize one unit is
// a pixel of the reference resolution, the scale blending the width and height ratios
// (log-space, `matchWidthOrHeight` 0 = width, 1 = height). Canvases draw in `sortingOrder`;
// within one, children draw after their parent and later siblings over earlier ones.
class Canvas final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    Canvas() { receivesTicks_ = false; }

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    // Pixels per unit with ConstantPixelSize.
    float constantScaleFactor = 1.0f;
    int sortingOrder = 0;

    void VisitFields(FieldVisitor& visitor) override;
    void OnEnable() override;
    void OnDisable() override;

    // True when no ancestor carries a canvas; a nested canvas lays out like any rectangle.
    bool isRootCanvas() const;
    Vec2 screenSize() const { return ScreenSizeOf(world()); }
    float scaleFactor() const;
    // The screen in canvas units.
    Vec2 size() const { return screenSize() / scaleFactor(); }
    RectLayout RootLayout() const;
    // Whether an enabled GraphicRaycaster on this object routes taps to this canvas.
    bool routesTaps() const;

    // Appends this canvas's graphics to `list` in drawing order.
    void Draw(UiDrawList& list, UiMesh& scratch) const;
    // The topmost raycast target under `screenPoint`, or null (whatever the tap routing says).
    Graphic* Raycast(const Vec2& screenPoint) const;

    // The screen size the interface of `world` lays out for (a default without a world).
    static Vec2 ScreenSizeOf(const World* world);
    static float ScaleFor(const Vec2& screen, const Vec2& reference, float matchWidthOrHeight);
};

}  // namespace engine
