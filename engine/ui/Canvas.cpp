/*
 * Walks the object tree under a canvas in two ways, once to draw and once to hit-test, using the
 * same derived state in both so that what is seen and what is tapped agree. RootState starts a
 * walk from the screen layout and the canvas groups on and above the canvas. StateOf then derives
 * a child's layout, group and clip from a copy of its parent's, so siblings cannot affect one
 * another. Draw turns graphics into screen-space meshes for the draw list, while Raycast keeps the
 * last graphic that matches.
 */
#include "engine/ui/Canvas.hpp"

#include <cmath>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/UiSystem.hpp"

namespace engine {
namespace {

// What an object hands down to its children. `clip` is in screen pixels and has meaning only while
// `clipped` is true.
struct WalkState {
    RectLayout layout;
    CanvasGroup::State group;
    bool clipped = false;
    UiRect clip;
};

// Takes all four corners because a rotating `toScreen` can put any of them at an extreme. A
// rotated mask therefore clips to its upright bounding box, not to its own outline.
UiRect ScreenBounds(const RectLayout& layout) {
    const UiRect& r = layout.rect;
    const Vec2 corners[4] = {layout.ToScreen(r.min()), layout.ToScreen({r.x, r.y + r.height}),
                             layout.ToScreen(r.max()), layout.ToScreen({r.x + r.width, r.y})};
    Vec2 lo = corners[0];
    Vec2 hi = corners[0];
    for (const Vec2& corner : corners) {
        lo = glm::min(lo, corner);
        hi = glm::max(hi, corner);
    }
    return UiRect::FromMinMax(lo, hi);
}

// The state of `object` given its parent's.
WalkState StateOf(const GameObject& object, const WalkState& parent, bool* masks) {
    WalkState state = parent;
    // An object without a RectTransform keeps the parent's layout, so its children are laid out
    // against the nearest rectangle above.
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        state.layout = RectTransform::ChildLayout(parent.layout, *rect);
    }
    if (const auto* group = object.GetComponent<CanvasGroup>()) {
        state.group = group->Apply(parent.group);
    }
    const auto* mask = object.GetComponent<RectMask2D>();
    *masks = mask && mask->enabled();
    if (*masks) {
        const UiRect bounds = ScreenBounds(state.layout);
        // Nested masks can only narrow the clip: an outer span of 0 to 100 and an inner one of 50
        // to 150 leave 50 to 100.
        state.clip = state.clipped ? UiRect::Intersect(state.clip, bounds) : bounds;
        state.clipped = true;
    }
    return state;
}

void DrawGraphics(const GameObject& object, const WalkState& state, UiDrawList& list,
                  UiMesh& mesh) {
    // Skips this object's graphics only. DrawTree still visits the children, since a group below
    // that ignores its parents can be visible again.
    if (state.group.alpha <= 0.0f) {
        return;
    }
    for (const auto& component : object.components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (!graphic || !graphic->enabled()) {
            continue;
        }
        mesh.Clear();
        graphic->PopulateMesh(mesh, state.layout.rect);
        bool shows = false;
        for (UiVertex& vertex : mesh.vertices()) {
            // PopulateMesh works in the layout's local units; the move to screen pixels happens
            // here. Group alpha multiplies the vertex's own, so 0.5 under a group at 0.5 is drawn
            // at 0.25.
            vertex.position = state.layout.ToScreen(vertex.position);
            vertex.color.w *= state.group.alpha;
            shows = shows || vertex.color.w > 0.0f;
        }
        if (!shows) {
            continue;  // wholly clear (a touch catcher, a faded-out picture): blends to nothing
        }
        list.AddMesh(mesh.vertices(), mesh.indices(), graphic->mainTexture(),
                     graphic->material.get(), graphic->drawKind());
    }
}

void DrawTree(const GameObject& object, const WalkState& parent, UiDrawList& list, UiMesh& mesh) {
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject& child = *object.Child(i);
        if (!child.activeInHierarchy()) {
            continue;
        }
        bool masks = false;
        const WalkState state = StateOf(child, parent, &masks);
        // Pushed before the object's own graphics, so a mask clips those as well as its children.
        // The pop below must stay paired with it, after the whole branch is drawn.
        if (masks) {
            list.PushClip(state.clip);
        }
        DrawGraphics(child, state, list, mesh);
        DrawTree(child, state, list, mesh);
        if (masks) {
            list.PopClip();
        }
    }
}

// Later hits overwrite earlier ones: the last in drawing order is the topmost.
void RaycastGraphics(const GameObject& object, const WalkState& state, const Vec2& point,
                     Graphic*& hit) {
    // Rules out this object alone; RaycastTree still descends, because a child group that ignores
    // its parents may accept taps again.
    if (!state.group.blocksRaycasts || (state.clipped && !state.clip.Contains(point))) {
        return;
    }
    Vec2 local;
    bool mapped = false;
    bool computed = false;
    for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->enabled() || !graphic->raycastTarget) {
            continue;
        }
        // The point is mapped back at most once per object, and only when a graphic there could be
        // hit. If ToLocal fails, none of the object's graphics can match.
        if (!computed) {
            mapped = state.layout.ToLocal(point, local);
            computed = true;
        }
        if (mapped && graphic->HitsLocalPoint(local, state.layout.rect)) {
            hit = graphic;
        }
    }
}

// Must visit objects in the same order as DrawTree, or the last hit would no longer be the topmost
// graphic. `masks` goes unused because the clip is already in the state.
void RaycastTree(const GameObject& object, const WalkState& parent, const Vec2& point,
                 Graphic*& hit) {
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const GameObject& child = *object.Child(i);
        if (!child.activeInHierarchy()) {
            continue;
        }
        bool masks = false;
        const WalkState state = StateOf(child, parent, &masks);
        RaycastGraphics(child, state, point, hit);
        RaycastTree(child, state, point, hit);
    }
}

// Already includes a group on the canvas's own object, so that object must not go through StateOf
// as well, or its alpha would count twice.
WalkState RootState(const Canvas& canvas) {
    WalkState state;
    state.layout = canvas.RootLayout();
    state.group = CanvasGroup::StateOf(*canvas.gameObject());
    return state;
}

}  // namespace

void Canvas::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "scaleMode", scaleMode);
    Field(visitor, "referenceResolution", referenceResolution);
    Field(visitor, "matchWidthOrHeight", matchWidthOrHeight);
    Field(visitor, "constantScaleFactor", constantScaleFactor);
    Field(visitor, "sortingOrder", sortingOrder);
}

void Canvas::OnEnable() {
    UiSystem::Of(*world()).Register(*this);
}

void Canvas::OnDisable() {
    // Find may return null, and then there is nothing to unregister from.
    if (UiSystem* system = UiSystem::Find(world())) {
        system->Unregister(*this);
    }
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent so that this canvas does not count itself. A disabled canvas above
    // still counts, as only its presence is tested.
    for (const GameObject* node = gameObject()->Parent(); node; node = node->Parent()) {
        if (node->GetComponent<Canvas>()) {
            return false;
        }
    }
    return true;
}

Vec2 Canvas::ScreenSizeOf(const World* world) {
    if (const UiSystem* system = UiSystem::Find(world)) {
        return system->screenSize();
    }
    return UiSystem::kDefaultScreenSize;
}

float Canvas::ScaleFor(const Vec2& screen, const Vec2& reference, float matchWidthOrHeight) {
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f) {
        return 1.0f;
    }
    // Blending logarithms lets opposite ratios cancel. At match 0.5, a screen twice the reference
    // width and half its height gives 1 and -1, so 0 and a scale of 1, where a plain average would
    // give 1.25.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float Canvas::scaleFactor() const {
    if (scaleMode == ScaleMode::ConstantPixelSize) {
        // The scale is used as a divisor for the canvas size, so zero or less falls back to 1.
        return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    }
    return ScaleFor(screenSize(), referenceResolution, matchWidthOrHeight);
}

RectLayout Canvas::RootLayout() const {
    const Vec2 screen = screenSize();
    const float scale = scaleFactor();
    const Vec2 units = screen / scale;
    // The origin is the screen's centre. A 540 x 960 screen with the default reference has scale
    // 0.5 and 1080 x 1920 units; the corner (-540, -960) maps to -540 x 0.5 + 270 = 0 and likewise
    // 0 in y.
    RectLayout layout;
    layout.toScreen = glm::mat3(1.0f);
    layout.toScreen[0][0] = scale;
    layout.toScreen[1][1] = scale;
    layout.toScreen[2] = glm::vec3(screen * 0.5f, 1.0f);
    layout.rect = {-units.x * 0.5f, -units.y * 0.5f, units.x, units.y};
    return layout;
}

bool Canvas::routesTaps() const {
    const auto* raycaster = GetComponent<GraphicRaycaster>();
    return raycaster && raycaster->enabled();
}

void Canvas::Draw(UiDrawList& list, UiMesh& scratch) const {
    const WalkState root = RootState(*this);
    // DrawTree starts at the children, so the canvas object's own graphics are drawn here first,
    // beneath them.
    DrawGraphics(*gameObject(), root, list, scratch);
    DrawTree(*gameObject(), root, list, scratch);
}

Graphic* Canvas::Raycast(const Vec2& screenPoint) const {
    Graphic* hit = nullptr;
    const WalkState root = RootState(*this);
    RaycastGraphics(*gameObject(), root, screenPoint, hit);
    RaycastTree(*gameObject(), root, screenPoint, hit);
    return hit;
}

}  // namespace engine
