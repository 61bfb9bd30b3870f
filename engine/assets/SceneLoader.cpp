/*
 * Replaces the world's scenes with one named in the content, either at once or at the start of a
 * later frame. A deferred request is parked as an operation shared by caller and loader; once
 * activation is allowed, the frame hook runs the same immediate load and stores the result in that
 * operation.
 */
#include "engine/assets/SceneLoader.hpp"

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

SceneLoader& SceneLoader::Of(World& world, AssetDatabase& database) {
    if (SceneLoader* loader = world.GetSystem<SceneLoader>()) {
        return *loader;
    }
    return world.AddSystem(std::make_unique<SceneLoader>(world, database));
}

Scene* SceneLoader::LoadScene(const std::string& name) {
    // Looked up before anything is unloaded, so an unknown name leaves the current scenes as they
    // were.
    const SceneDefinition* definition = database_.FindScene(name);
    if (!definition) {
        Log::Error("Scene '{0}' is not in the content", name);
        return nullptr;
    }
    // Unload everything but the persistent scene. Collect first: unloading edits the list.
    Scene* persistent = world_.FindScene("DontDestroyOnLoad");
    std::vector<Scene*> old;
    for (const auto& scene : world_.scenes()) {
        if (scene.get() != persistent) {
            old.push_back(scene.get());
        }
    }
    for (Scene* scene : old) {
        world_.UnloadScene(*scene);
    }
    ContentReport report;
    Scene* scene = database_.BuildScene(*definition, world_, report);
    if (!report.ok()) {
        report.LogAll();
    }
    return scene;
}

std::shared_ptr<SceneLoadOperation> SceneLoader::LoadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<SceneLoadOperation>();
    operation->name_ = name;
    // An unknown name gives an operation that is already done with a null scene, and pending_ is
    // not touched.
    if (!database_.FindScene(name)) {
        Log::Error("Scene '{0}' is not in the content", name);
        operation->done_ = true;
        return operation;
    }
    pending_ = operation;
    return operation;
}

void SceneLoader::OnFrameBegin() {
    if (!pending_ || !pending_->allowSceneActivation) {
        return;
    }
    // Moving empties pending_ before the build starts, so a load requested during the build waits
    // for a later frame.
    std::shared_ptr<SceneLoadOperation> operation = std::move(pending_);
    operation->scene_ = LoadScene(operation->name_);
    operation->done_ = true;
}

}  // namespace engine
