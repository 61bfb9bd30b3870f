#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "game/dummy/ISubMoprh.hpp"

namespace splice {

class MorphBind;

// Makes bones of the morph follow bones of the dummy's own skeleton, every frame. Ignores the
// weight. The authoring operations (GetBones, AutoBind, AddBind, RemoveBind) are for content
// tools that build the binds of a template.
class MorphBind : public engine::Component, public ISubMoprh {
public:
    struct Bind {
        // The bone is a root bone of the morph's skeleton (its parent carries the MorphBind).
        bool isRoot = false;
        engine::Ref<engine::Transform> bone;
        // The name of the dummy bone it follows.
        std::string bindBoneName;
        // Rotation of the morph bone relative to the dummy bone.
        glm::quat bindRotation{1.0f, 0.0f, 0.0f, 0.0f};
        // Offset in the dummy bone's space, used for root bones.
        glm::vec3 bindPosition{0.0f};
        // The dummy bone, resolved at set-up.
        engine::Ref<engine::Transform> bindBone;

        void Update(const MorphBind& morphBind);
        void VisitFields(engine::FieldVisitor& v);
    };

    engine::Ref<MorphObject> morphObject;
    std::vector<Bind> binds;

    void Setup(MorphObject& morph) override;
    void SetWeight(float /*weight*/) override {}
    float GetWeight() const override { return 0.0f; }

    void Update() override { UpdateBinds(); }
    void UpdateBinds();

    // Every active object at or below `root` whose name contains `bonesFilter`.
    static std::vector<engine::Transform*> GetBones(engine::Transform& root,
                                                    std::string_view bonesFilter);
    // Rebuilds the binds: each morph bone follows the nearest dummy bone below `root` within
    // `thresholdDistance` (the first in list order on a tie), one bind per dummy bone name.
    void AutoBind(engine::Transform& root, std::string_view bonesFilter, float thresholdDistance);
    bool AddBind(engine::Transform& dummyBone, engine::Transform& morphBone);
    void RemoveBind(const engine::Transform& bone);

    void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace splice
