/*
 * Poses morph bones after dummy bones that are matched by name. Setup turns each stored name into
 * a reference to a bone of the current dummy, and UpdateBinds then copies rotations, plus
 * positions for root bones, once at set-up and again on every Update. The reference is not among
 * the visited fields, so it has to be resolved for each dummy. AutoBind fills the list by distance
 * and leaves the recording of each pair to AddBind.
 */
#include "game/dummy/MorphBind.hpp"

#include <algorithm>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.hpp"
#include "game/dummy/Dummy.hpp"
#include "game/dummy/MorphObject.hpp"

namespace splice {

namespace {

void CollectBones(engine::Transform& node, std::string_view filter,
                  std::vector<engine::Transform*>& out) {
    // An inactive node ends the walk for its whole branch. Otherwise a parent is listed before its
    // children, and this order settles ties in AutoBind.
    if (!node.gameObject()->activeInHierarchy()) {
        return;
    }
    if (node.gameObject()->name().find(filter) != std::string::npos) {
        out.push_back(&node);
    }
    for (size_t i = 0; i < node.childCount(); ++i) {
        CollectBones(*node.GetChild(i), filter, out);
    }
}

}  // namespace

void MorphBind::Bind::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "isRoot", isRoot);
    engine::Field(v, "bone", bone);
    engine::Field(v, "bindBoneName", bindBoneName);
    engine::Field(v, "bindRotation", bindRotation);
    engine::Field(v, "bindPosition", bindPosition);
}

void MorphBind::Bind::Update(const MorphBind& morphBind) {
    engine::Transform* target = bone.Get();
    engine::Transform* source = bindBone.Get();
    // A bind whose name matched no dummy bone stays in the list and is passed over here on each
    // update.
    if (!target || !source) {
        return;
    }
    // The offset is multiplied on the right, so it turns about the dummy bone's own axes. Bones
    // that are not roots get only a rotation and keep their local position.
    target->SetRotation(source->rotation() * bindRotation);
    if (isRoot) {
        Dummy* dummy = morphBind.morphObject ? morphBind.morphObject->Dummy() : nullptr;
        const glm::vec3 world = source->TransformPoint(bindPosition);
        // The point is converted into the dummy's space and stored as a local position, so the
        // bone's parent has to share the dummy's pose. With an unrotated, unscaled dummy at (5, 0,
        // 0), the world point (5, 1, 0) becomes (0, 1, 0).
        target->SetLocalPosition(dummy ? dummy->transform()->InverseTransformPoint(world) : world);
    }
}

void MorphBind::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "binds", binds);
}

void MorphBind::Setup(MorphObject& morph) {
    morphObject = &morph;
    Dummy* dummy = morph.Dummy();
    for (Bind& bind : binds) {
        // Cleared first so that a repeated Setup cannot keep a bone of an earlier dummy.
        bind.bindBone = nullptr;
        if (!dummy) {
            continue;
        }
        for (const auto& candidate : dummy->Bones()) {
            if (candidate && candidate->gameObject()->name() == bind.bindBoneName) {
                bind.bindBone = candidate;
                break;
            }
        }
    }
    // Poses the bones now, so they do not wait for the first Update.
    UpdateBinds();
}

void MorphBind::UpdateBinds() {
    for (Bind& bind : binds) {
        bind.Update(*this);
    }
}

std::vector<engine::Transform*> MorphBind::GetBones(engine::Transform& root,
                                                    std::string_view bonesFilter) {
    std::vector<engine::Transform*> bones;
    CollectBones(root, bonesFilter, bones);
    return bones;
}

void MorphBind::AutoBind(engine::Transform& root, std::string_view bonesFilter,
                         float thresholdDistance) {
    binds.clear();
    // Lays this object over `root` so that distances between the two skeletons mean something. The
    // object is left there afterwards.
    transform()->SetPositionAndRotation(root.position(), root.rotation());
    const std::vector<engine::Transform*> morphBones = GetBones(*transform(), bonesFilter);
    const std::vector<engine::Transform*> dummyBones = GetBones(root, bonesFilter);
    for (engine::Transform* morphBone : morphBones) {
        engine::Transform* nearest = nullptr;
        float nearestDistance = std::numeric_limits<float>::infinity();
        for (engine::Transform* dummyBone : dummyBones) {
            const float distance = glm::distance(morphBone->position(), dummyBone->position());
            // The threshold itself still counts, and the strict second test keeps the earlier bone
            // on a tie. With a threshold of 0.05 and distances 0.04, 0.02 and 0.02, the second
            // bone wins.
            if (distance <= thresholdDistance && distance < nearestDistance) {
                nearest = dummyBone;
                nearestDistance = distance;
            }
        }
        if (!nearest) {
            continue;
        }
        const std::string& name = nearest->gameObject()->name();
        // The first morph bone to claim a name keeps it. A later one with the same nearest bone
        // gets no bind, even if another dummy bone is within the threshold.
        const bool taken = std::any_of(binds.begin(), binds.end(),
                                       [&](const Bind& bind) { return bind.bindBoneName == name; });
        if (!taken) {
            AddBind(*nearest, *morphBone);
        }
    }
}

bool MorphBind::AddBind(engine::Transform& dummyBone, engine::Transform& morphBone) {
    // Entries are keyed by the morph bone, so adding a bone again rewrites its entry.
    auto existing = std::find_if(binds.begin(), binds.end(),
                                 [&](const Bind& bind) { return bind.bone.Get() == &morphBone; });
    Bind* bind = nullptr;
    if (existing != binds.end()) {
        bind = &*existing;
    } else {
        binds.emplace_back();
        bind = &binds.back();
        bind->bone = &morphBone;
    }
    // Parent and sibling index are noted because the bone is moved in the hierarchy for the
    // measurement and must return to the same place.
    engine::Transform* originalParent = morphBone.parent();
    const int siblingIndex = morphBone.GetSiblingIndex();
    bind->isRoot = originalParent && originalParent->GetComponent<MorphBind>() != nullptr;
    bind->bindBoneName = dummyBone.gameObject()->name();

    // As siblings the two bones have local poses in the same parent space, so these can be
    // compared directly.
    morphBone.SetParent(dummyBone.parent(), true);
    if (!bind->isRoot) {
        bind->bindPosition = morphBone.localPosition() - dummyBone.localPosition();
    }
    bind->bindRotation = morphBone.localRotation() * glm::inverse(dummyBone.localRotation());
    morphBone.SetParent(originalParent, true);
    morphBone.SetSiblingIndex(siblingIndex);
    return true;
}

void MorphBind::RemoveBind(const engine::Transform& bone) {
    std::erase_if(binds, [&](const Bind& bind) { return bind.bone.Get() == &bone; });
}

}  // namespace splice
