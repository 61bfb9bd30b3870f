#pragma once

#include <memory>
#include <vector>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "game/dummy/DummyContainer.hpp"
#include "game/dummy/MorphData.hpp"

namespace engine {
class AssetDatabase;
class World;
}  // namespace engine

namespace splice {

// Turns a dummy on a turntable and puts the custom morphs on it one after another, each
// with the laboratory's withdraw and grow-in tweens; after the last it undoes everything and
// starts over.
class MorphViewer : public engine::Component {
public:
    // Seconds between the starts of two morphs (the tweens take two of them).
    float interval = 2.5f;
    // Degrees per second.
    float turnSpeed = 35.0f;
    engine::Ref<engine::Transform> turntable;

    MorphViewer();
    ~MorphViewer() override;

    // Makes the dummy (the default body) on the turntable. False when the morph system or the
    // database is missing.
    bool Begin();
    splice::Dummy* Dummy() const { return container_ ? container_->Dummy() : nullptr; }
    DummyContainer* Container() const { return container_.get(); }
    const std::vector<engine::Ref<MorphData>>& Morphs() const { return morphs_; }
    // Starts the next morph of the cycle now; false while the body is still changing.
    bool ShowNext();
    // Starts this record now; false while the body is still changing.
    bool Show(MorphData& record);

    void Update() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v) override;

private:
    std::unique_ptr<DummyContainer> container_;
    std::vector<engine::Ref<MorphData>> morphs_;
    size_t next_ = 0;
    float timer_ = 0.0f;
};

// The morph viewer scene: camera, sun, sky and fog, a floor with a turntable, the database
// and morph system from `assets`, and the dummy cycling through the custom morphs. Returns
// the viewer (null, with an error logged, when the content lacks the dummy or the morphs).
MorphViewer* BuildMorphViewer(engine::World& world, engine::AssetDatabase& assets);

}  // namespace splice
