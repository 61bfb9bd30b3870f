#include "game/laboratory/InjectorObject.hpp"

#include <cmath>
#include <memory>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/RendererComponent.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/tween/Tweens.hpp"

namespace splice {

namespace {

constexpr const char* kCopyName = "[Inject Mesh]";

// 1 / s, or 1 where s is too small to divide by (a part shrunk to nothing).
float SafeInverse(float s) {
    // A scale of 0.5 gives 2 and -2 gives -0.5, so mirroring survives; 0 gives 1 instead of
    // infinity.
    return std::abs(s) > 1e-6f ? 1.0f / s : 1.0f;
}

void AddCollider(engine::GameObject& copy, const engine::Mesh& mesh) {
    std::vector<int> indices;
    indices.reserve(mesh.indices().size());
    for (std::uint32_t index : mesh.indices()) {
        indices.push_back(static_cast<int>(index));
    }
    // Fewer than three indices make no triangle, so such a copy stays without a collider.
    if (indices.size() < 3) {
        return;
    }
    copy.AddComponent<engine::MeshCollider>()->SetMesh(mesh.vertices(), std::move(indices));
}

}  // namespace

InjectorObject::InjectorObject()
    : directionInjectionProperty(engine::PropertyToID("_DirectionInjection")),
      positionInjectionProperty(engine::PropertyToID("_PositionInjection")) {
    // Nothing here runs per frame; the dent changes through explicit calls and tween steps.
    receivesTicks_ = false;
}

void InjectorObject::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "radius", radius);
    engine::Field(v, "depth", depth);
    engine::Field(v, "renderers", renderers);
    // The clamp follows the visit, so a depth read in as 3 ends as 2. DoDepth and direct writes do
    // not pass through it.
    depth = engine::Mathf::Clamp(depth, kMinDepth, kMaxDepth);
}

void InjectorObject::OnDestroy() {
    EndInject();
}

void InjectorObject::BeginInject() {
    // A second pass would find the sources already switched off and save that as their earlier
    // state, and EndInject would then leave them hidden.
    if (IsInjecting()) {
        return;
    }
    for (const auto& source : renderers) {
        if (!source) {
            continue;
        }
        // The second test accepts a renderer on this very object without relying on IsChildOf to
        // count an object as its own child. A foreign renderer is logged and skipped, and the rest
        // still get their copies.
        if (!source->transform()->IsChildOf(*transform()) && source->gameObject() != gameObject()) {
            engine::Log::Error("InjectorObject on '{0}': renderer '{1}' is not part of it",
                               gameObject()->name(), source->gameObject()->name());
            continue;
        }
        AddContainer(*source);
    }
    UpdateInjector();
}

bool InjectorObject::AddContainer(engine::RendererComponent& source) {
    engine::Transform& from = *source.transform();
    const engine::Mesh* mesh = nullptr;
    std::unique_ptr<engine::Mesh> baked;
    auto* skinned = dynamic_cast<engine::SkinnedMeshRenderer*>(&source);
    if (skinned) {
        if (!skinned->sharedMesh()) {
            return false;
        }
        baked = std::make_unique<engine::Mesh>(kCopyName);
        skinned->BakeMesh(*baked);
        mesh = baked.get();
    } else if (dynamic_cast<engine::MeshRenderer*>(&source)) {
        auto* filter = source.GetComponent<engine::MeshFilter>();
        mesh = filter ? filter->mesh() : nullptr;
    }
    if (!mesh) {
        return false;
    }

    engine::GameObject& copy = world()->CreateGameObject(kCopyName, from.parent());
    copy.SetLayer(source.gameObject()->layer());
    engine::Transform& to = copy.transform();
    to.SetLocalPosition(from.localPosition());
    to.SetLocalRotation(from.localRotation());
    if (skinned) {
        // The baked pose already carries the source's world scale: the copy stands at scale 1.
        const engine::Vec3 parentScale =
            from.parent() ? from.parent()->lossyScale() : engine::Vec3(1.0f);
        // Cancels the parent's scale axis by axis: under a parent of world scale 2 the copy gets
        // 0.5, and 2 x 0.5 = 1.
        to.SetLocalScale(
            {SafeInverse(parentScale.x), SafeInverse(parentScale.y), SafeInverse(parentScale.z)});
    } else {
        to.SetLocalScale(from.localScale());
    }

    RendersContainer container;
    container.owner = &source;
    container.gameObject = &copy;
    container.meshFilter = copy.AddComponent<engine::MeshFilter>();
    if (baked) {
        // The baked mesh moves into the filter here, which is why the collider below reads its
        // mesh back from the filter.
        container.meshFilter->SetMesh(std::move(baked));
    } else {
        container.meshFilter->SetMesh(const_cast<engine::Mesh*>(mesh));
    }
    container.meshRenderer = copy.AddComponent<engine::MeshRenderer>();
    std::vector<engine::Material*> materials;
    for (size_t slot = 0; slot < source.materialCount(); ++slot) {
        materials.push_back(source.GetSharedMaterial(slot));
    }
    // Slots are passed on in order, so each material keeps its index. The materials stay shared
    // with the source, so the dent must go through property blocks and not into the material.
    container.meshRenderer->SetSharedMaterials(materials);
    container.meshRenderer->sortingOrder = source.sortingOrder;
    AddCollider(copy, *container.meshFilter->mesh());

    // The renderer is switched off rather than its object: a part's object also carries the
    // rest of the part (its morph, bones holders and attached pieces), which must stay.
    container.ownerWasEnabled = source.enabled();
    source.SetEnabled(false);
    rendersContainers.push_back(std::move(container));
    return true;
}

void InjectorObject::UpdateInjector() {
    for (RendersContainer& container : rendersContainers) {
        if (!container.gameObject || !container.meshRenderer) {
            continue;
        }
        const engine::Transform& space = container.gameObject->transform();
        // Each copy has its own space, so the world values are converted once per copy. Radius and
        // depth travel unconverted in the fourth component.
        const engine::Vec3 localDirection = space.InverseTransformDirection(direction);
        const engine::Vec3 localPosition = space.InverseTransformPoint(position);
        // The block is read first so that other per-object values on this renderer are written
        // back along with the two set here.
        container.meshRenderer->GetPropertyBlock(block_);
        block_.SetVector(directionInjectionProperty, engine::Vec4(localDirection, depth));
        block_.SetVector(positionInjectionProperty, engine::Vec4(localPosition, radius));
        container.meshRenderer->SetPropertyBlock(block_);
    }
}

void InjectorObject::EndInject() {
    for (RendersContainer& container : rendersContainers) {
        if (container.owner) {
            container.owner->SetEnabled(container.ownerWasEnabled);
        }
        if (engine::GameObject* copy = container.gameObject.Get()) {
            // Deactivating first takes the copy out of view at once, so it is not drawn over the
            // restored source even if destruction comes later.
            copy->SetActive(false);
            copy->world().Destroy(*copy);
        }
    }
    rendersContainers.clear();
}

// Starts from the depth at the time of the call. The callback captures this, so it must not
// outlive the component. Outside an injection a step changes just the field, as there are no
// copies to update.
engine::Tween InjectorObject::DoDepth(float target, float duration) {
    return engine::Tweens::Float(depth, target, duration,
                                 [this](float value) {
                                     depth = value;
                                     UpdateInjector();
                                 })
        .SetTarget(*this);
}

engine::Tween InjectorObject::DoRadius(float target, float duration) {
    return engine::Tweens::Float(radius, target, duration,
                                 [this](float value) {
                                     radius = value;
                                     UpdateInjector();
                                 })
        .SetTarget(*this);
}

}  // namespace splice
