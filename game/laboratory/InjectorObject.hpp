#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/math/Types.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/ShaderProperty.hpp"
#include "engine/tween/Tween.hpp"

namespace engine {
class GameObject;
class MeshCollider;
class MeshFilter;
class MeshRenderer;
class RendererComponent;
}  // namespace engine

namespace splice {

// A dent-able part of the dummy. For the time of an injection (BeginInject .. EndInject) each
// of its `renderers` is hidden and replaced by a static copy named "[Inject Mesh]" beside it:
// a skinned renderer's current pose is baked into a new mesh, a plain one shares its mesh. The
// copies keep the source's materials (the dummy's parts draw with the dent shader) and carry a
// mesh collider, so aiming rays hit the body. UpdateInjector writes the dent (`position`,
// `direction`, `radius`, `depth`, all in world terms) into each copy's per-object values as
// "_PositionInjection" = (centre in the copy's space, radius) and "_DirectionInjection" =
// (push direction in the copy's space, depth).
//
// A second BeginInject while copies exist does nothing; EndInject restores every source and
// destroys the copies, and so does destroying this component mid-injection.
class InjectorObject : public engine::Component {
public:
    // One hidden source renderer and its stand-in.
    struct RendersContainer {
        engine::Ref<engine::RendererComponent> owner;
        engine::Ref<engine::MeshFilter> meshFilter;
        engine::Ref<engine::MeshRenderer> meshRenderer;
        engine::Ref<engine::GameObject> gameObject;
        // Whether the source was enabled before the injection (restored as it was).
        bool ownerWasEnabled = true;
    };

    engine::Vec3 position{0.0f};
    engine::Vec3 direction{0.0f, 0.0f, 1.0f};
    float radius = 0.0f;
    // Authored within kMinDepth..kMaxDepth; the injector drives it during an injection.
    float depth = 0.0f;
    // The surfaces that dent: renderers at or below this part only.
    std::vector<engine::Ref<engine::RendererComponent>> renderers;
    std::vector<RendersContainer> rendersContainers;
    engine::PropertyId directionInjectionProperty = 0;
    engine::PropertyId positionInjectionProperty = 0;

    static constexpr float kMinDepth = -2.0f;
    static constexpr float kMaxDepth = 2.0f;

    InjectorObject();

    void VisitFields(engine::FieldVisitor& v) override;
    void OnDestroy() override;

    void BeginInject();
    void EndInject();
    void UpdateInjector();
    // Float tweens whose every step refreshes the dent.
    engine::Tween DoDepth(float target, float duration);
    engine::Tween DoRadius(float target, float duration);

    bool IsInjecting() const { return !rendersContainers.empty(); }

private:
    bool AddContainer(engine::RendererComponent& source);

    engine::MaterialPropertyBlock block_;
};

}  // namespace splice
