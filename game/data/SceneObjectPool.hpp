#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"
#include "game/flow/Singleton.hpp"

namespace splice {

// The scene's own small pool: a fixed number of copies per template, made at set-up below the
// "Fx" object and handed out in turn. Spawn and Unspawn are static and work whether or not a
// pool is in the scene.
class SceneObjectPool : public Singleton<SceneObjectPool> {
public:
    // The copies of one template.
    struct ObjectCache {
        static constexpr int kDefaultCacheSize = 10;

        std::string _name;  // the template's name, set at initialisation
        engine::Ref<engine::Template> prefab;
        int cacheSize = kDefaultCacheSize;
        int cacheIndex = 0;  // next copy to try
        std::vector<engine::Ref<engine::GameObject>> objects;

        const std::string& name() const { return _name; }

        // Makes cacheSize inactive copies below the "Fx" object, named after the copy with its
        // index appended.
        void Initialize();
        // The next inactive copy in turn. With every copy in use it warns and takes back the
        // last one looked at. Null only when the cache has no copy.
        engine::GameObject* GetNextObjectInCache();

        void VisitFields(engine::FieldVisitor& v) {
            engine::Field(v, "template", prefab);
            engine::Field(v, "cacheSize", cacheSize);
        }
    };

    // The registered pool, set at set-up.
    static SceneObjectPool* Pool();

    std::vector<ObjectCache> caches;

    SceneObjectPool() { receivesTicks_ = false; }

    // A copy from the last cache of this template, placed and activated; without a pool or
    // such a cache, a new instance below "Fx" (or at the top level).
    static engine::GameObject* SpawnByRef(const engine::Template& prefab, const glm::vec3& position,
                                          const glm::quat& rotation);
    // A copy from the last cache of this name; the rotation is applied only when given. Null,
    // with the error "There is no <name> in chashe. Please check it!", without one.
    static engine::GameObject* SpawnByName(std::string_view name, const glm::vec3& position,
                                           std::optional<glm::quat> rotation = std::nullopt);
    // Deactivates a copy this pool handed out; anything else is left alone.
    static void Unspawn(engine::GameObject& objectToDestroy);
    // Whether any cache has this name.
    static bool ChecNameTemplate(std::string_view name);

    // Whether the pool lists the object and it is handed out.
    bool IsHandedOut(const engine::GameObject& object) const;

    void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "caches", caches); }

protected:
    void Setup() override;

private:
    static engine::Transform* Parent(bool create);
    ObjectCache* FindCacheByTemplate(const engine::Template& prefab);
    ObjectCache* FindCacheByName(std::string_view name);
    static engine::GameObject* HandOut(SceneObjectPool& pool, ObjectCache& cache,
                                       const glm::vec3& position,
                                       const std::optional<glm::quat>& rotation);

    inline static engine::Ref<SceneObjectPool> pool_;
    inline static engine::Ref<engine::Transform> parent_;
    // Keyed by instance id: true while handed out, false once given back.
    std::unordered_map<int, bool> activeCachedObjects;
};

}  // namespace splice
