/*
 * Keeps the morphs worn by a body in three lists, the records, the live instances and the ability
 * modifiers, which are tied together by the record's instance id. AddMorph fills them only once
 * the instantiated template has proved usable, and RemoveMorph takes the entries out again before
 * the object is destroyed. The lookups walk the live instances in applied order and pass over
 * references that have gone empty.
 */
#include "game/dummy/Dummy.hpp"

#include <algorithm>
#include <string_view>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace splice {

namespace {

constexpr std::string_view kBoneNamePart = "joint";

// Depth first, a parent before its children. An inactive node ends the walk on its branch, so
// active joints below it are left out as well.
void CollectJoints(engine::Transform& node, std::vector<engine::Ref<engine::Transform>>& out) {
    if (!node.gameObject()->activeInHierarchy()) {
        return;
    }
    if (node.gameObject()->name().find(kBoneNamePart) != std::string::npos) {
        out.emplace_back(&node);
    }
    for (size_t i = 0; i < node.childCount(); ++i) {
        CollectJoints(*node.GetChild(i), out);
    }
}

// Depth first, inactive objects included.
MorphSocket* FindSocket(const engine::GameObject& node, MorphSocketTarget type) {
    for (const auto& component : node.components()) {
        auto* socket = dynamic_cast<MorphSocket*>(component.get());
        if (socket && socket->type == type) {
            return socket;
        }
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        if (MorphSocket* found = FindSocket(*node.Child(i), type)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

Dummy::Dummy() {
    receivesTicks_ = false;
}

void Dummy::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "dummyAudio", dummyAudio);
}

// The flag is set on the first call and not reset here, so later calls keep the first result, even
// an empty one.
void Dummy::CollectBones() {
    if (bonesCollected_) {
        return;
    }
    bonesCollected_ = true;
    bones.clear();
    CollectJoints(*transform(), bones);
}

MorphObject* Dummy::AddMorph(MorphData& morphData) {
    engine::AssetDatabase* database = engine::AssetDatabase::Current();
    if (!morphData.morph) {
        engine::Log::Error("Dummy.AddMorph: morph '{0}' has no morph template", morphData.name());
        return nullptr;
    }
    if (!database) {
        engine::Log::Error("Dummy.AddMorph: no asset database to build morph '{0}' from",
                           morphData.name());
        return nullptr;
    }
    const int id = morphData.GetInstanceID();
    // This has to come before Instantiate: the new morph hangs below this transform, and joints of
    // its own would otherwise be taken for the body's.
    CollectBones();

    engine::GameObject* root = database->Instantiate(*morphData.morph, *world(), transform());
    MorphObject* morph = root ? root->GetComponent<MorphObject>() : nullptr;
    if (!morph) {
        engine::Log::Error(
            "Dummy.AddMorph: the root of template '{0}' of morph '{1}' has no "
            "MorphObject",
            morphData.morph->name(), morphData.name());
        if (root) {
            world()->DestroyImmediate(*root);
        }
        return nullptr;
    }

    // The checks that can fail are behind us, so a failed call leaves all three lists as they
    // were.
    morphDatas.emplace_back(&morphData);
    for (PropertyLinkModifier& modifier : morphData.properties) {
        modifier.id = id;
        // The list points into the record's own vector, so that vector must not grow or shrink
        // while the morph is worn.
        properties.push_back(&modifier);
    }
    morph->id = id;
    // Setup runs before the morph joins `morphs`, so a lookup made during it does not find the new
    // morph yet.
    morph->Setup(*this, morphData.target);
    morphs.emplace_back(morph);
    return morph;
}

// Records and modifiers are matched by id, the live instance by address. References that have gone
// empty are swept out in the same passes.
void Dummy::RemoveMorph(MorphObject& morph) {
    const int id = morph.id;
    std::erase_if(morphDatas, [id](const engine::Ref<MorphData>& data) {
        return !data || data->GetInstanceID() == id;
    });
    std::erase_if(morphs, [&morph](const engine::Ref<MorphObject>& entry) {
        return !entry || entry.Get() == &morph;
    });
    std::erase_if(properties,
                  [id](const PropertyLinkModifier* modifier) { return modifier->id == id; });
    if (engine::GameObject* object = morph.gameObject()) {
        world()->Destroy(*object);
    }
}

// The result follows the applied order, not the order of `ids`; an id that no morph carries adds
// nothing.
std::vector<MorphObject*> Dummy::GetMorphs(std::span<const int> ids) const {
    std::vector<MorphObject*> found;
    for (const auto& morph : morphs) {
        if (morph && std::find(ids.begin(), ids.end(), morph->id) != ids.end()) {
            found.push_back(morph.Get());
        }
    }
    return found;
}

std::vector<MorphObject*> Dummy::GetMorphs(MorphTarget target) const {
    std::vector<MorphObject*> found;
    for (const auto& morph : morphs) {
        if (morph && morph->MorphTarget() == target) {
            found.push_back(morph.Get());
        }
    }
    return found;
}

// When several morphs share a target, the one applied first wins.
MorphObject* Dummy::GetMorph(MorphTarget target) const {
    for (const auto& morph : morphs) {
        if (morph && morph->MorphTarget() == target) {
            return morph.Get();
        }
    }
    return nullptr;
}

MorphSocket* Dummy::GetSocket(MorphSocketTarget type) const {
    for (const auto& morph : morphs) {
        if (!morph) {
            continue;
        }
        if (MorphSocket* socket = FindSocket(*morph->gameObject(), type)) {
            return socket;
        }
    }
    return nullptr;
}

}  // namespace splice
