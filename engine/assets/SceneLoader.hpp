#pragma once

#include <memory>
#include <string>

#include "engine/assets/ContentReport.hpp"
#include "engine/core/FrameSystem.hpp"

namespace engine {

class AssetDatabase;
class Scene;
class World;

// A scene being loaded in the background. Like a held-back scene load in a commercial
// engine: progress stops at 0.9 until activation is allowed; on the next frame after that
// the previous scenes (all but the persistent one) are unloaded and the new one is built,
// activated and made the active scene.
class SceneLoadOperation {
public:
    float progress() const { return done_ ? 1.0f : 0.9f; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    Scene* scene() const { return scene_; }
    const std::string& sceneName() const { return name_; }

private:
    friend class SceneLoader;
    std::string name_;
    bool done_ = false;
    Scene* scene_ = nullptr;
};

class SceneLoader final : public FrameSystem {
public:
    SceneLoader(World& world, AssetDatabase& database) : world_(world), database_(database) {}

    // The world's loader, added on first use.
    static SceneLoader& Of(World& world, AssetDatabase& database);

    // Builds the scene now, replacing the loaded ones. Null (with errors logged) when the
    // scene does not exist.
    Scene* LoadScene(const std::string& name);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // True once a held-back load has been let in: the next frame begins by building it.
    bool activationDue() const { return pending_ && pending_->allowSceneActivation; }

    void OnFrameBegin() override;

private:
    World& world_;
    AssetDatabase& database_;
    std::shared_ptr<SceneLoadOperation> pending_;
};

}  // namespace engine
