#pragma once

#include <string_view>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "game/flow/LevelSystem.hpp"
#include "game/flow/Singleton.hpp"
#include "game/laboratory/Laboratory.hpp"

namespace splice {

// The root of the main scene. Owns the level system and the laboratory, which sit below it.
class Runtime : public Singleton<Runtime> {
public:
    // The two authored laboratory variants.
    engine::Ref<splice::Laboratory> laboratoryProperty;
    engine::Ref<splice::Laboratory> laboratoryDefault;
    // The analytics number of the current chunk of play; callers add 1 before each chunk starts.
    int chunkNumber = 0;

    splice::LevelSystem* LevelSystem() const { return levelSystem.Get(); }

    // The phase launches. Each reports to the publisher kit, then executes the phase's
    // command through the command invoker.
    void LaunchLaboratory();
    void LaunchGameRunner();
    // Adds 1 to chunkNumber and reports the chunk `name` under the new number.
    void StartChunk(std::string_view name);
    // The same on the runtime of `world`, found but never made; without one the chunk is
    // reported as number 1.
    static void StartChunkIn(const engine::World& world, std::string_view name);
    void WinLevel();
    void LoseLevel();
    // Toggles between the two authored laboratory variants, then relaunches the laboratory.
    void SwitchLaboratory();
    splice::Laboratory* Laboratory() const { return laboratory.Get(); }

    // The first T among the root's active children, depth first. An object counts as active
    // when it and its ancestors below the root are set active, so the search also works while
    // the scene is still being activated.
    template <typename T>
    T* GetSystem() const {
        const engine::GameObject& root = *gameObject();
        for (size_t i = 0; i < root.ChildCount(); ++i) {
            if (T* found = FindActive<T>(*root.Child(i))) {
                return found;
            }
        }
        return nullptr;
    }

    void VisitFields(engine::FieldVisitor& v) override {
        engine::Field(v, "laboratoryProperty", laboratoryProperty);
        engine::Field(v, "laboratoryDefault", laboratoryDefault);
    }

    void Start() override;

protected:
    void Setup() override;

private:
    template <typename T>
    static T* FindActive(const engine::GameObject& object) {
        if (!object.activeSelf()) {
            return nullptr;
        }
        if (T* own = object.GetComponent<T>()) {
            return own;
        }
        for (size_t i = 0; i < object.ChildCount(); ++i) {
            if (T* found = FindActive<T>(*object.Child(i))) {
                return found;
            }
        }
        return nullptr;
    }

    engine::Ref<splice::LevelSystem> levelSystem;
    engine::Ref<splice::Laboratory> laboratory;
};

}  // namespace splice
