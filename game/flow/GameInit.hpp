#pragma once

#include <memory>

#include "engine/core/Component.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {
class SceneLoadOperation;
}

namespace splice {

// The start-up scene's conductor: shows the loading bar while the publisher kit starts and the
// main scene loads in the background, then lets the main scene in.
class GameInit : public engine::Component {
public:
    static constexpr const char* MAIN_SCENE_NAME = "Main";

    engine::Ref<engine::RectTransform> loadingBar;
    std::shared_ptr<engine::SceneLoadOperation> async;
    float fillValue = 0.0f;

    void Start() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override;

    // Clamps to 0..1, keeps the value and stretches the bar from the left edge to it.
    void Fill(float value);

private:
    engine::Routine SwitchScene();
};

}  // namespace splice
