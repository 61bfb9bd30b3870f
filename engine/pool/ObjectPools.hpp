#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/FrameSystem.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class GameObject;
class Template;
class World;
class ObjectPoolAsset;

// Named pools of template copies, one set per world:
//
//   GameObject* splash = ObjectPools::Of(world).Spawn("SplashPool", position);
//   ...
//   ObjectPools::Of(world).Despawn(*splash);
//
// A pool's copies are made when the pool is created (from an ObjectPoolAsset of that name in
// AssetDatabase::Current() on first use, or by CreatePool) and live, inactive, below the
// "[ObjectPools]" object of the world's persistent scene. Spawn hands out the next inactive copy
// in turn; a copy that deactivates itself is free again without a Despawn. With every copy in
// use, a pool that can grow makes another; one that cannot takes back the copy handed out
// longest ago (it is deactivated first, so it sees a fresh enable). Spawning from a pool whose
// copies are all made allocates nothing.
class ObjectPools final : public FrameSystem {
public:
    explicit ObjectPools(World& world);
    ~ObjectPools() override;
    ObjectPools(const ObjectPools&) = delete;
    ObjectPools& operator=(const ObjectPools&) = delete;

    // The world's pools, added on first use.
    static ObjectPools& Of(World& world);

    // Makes a pool of `size` copies of `source` now. False (with an error logged) when a pool
    // of that name exists or the copies cannot be made; a size below 1 is taken as 1.
    bool CreatePool(std::string name, const Template& source, int size, bool canGrow = false);
    bool CreatePool(const ObjectPoolAsset& asset);
    bool HasPool(std::string_view name) const;

    // The next copy of the pool, moved to the pose and activated; null (with an error logged)
    // when there is no such pool and no pool asset of that name.
    GameObject* Spawn(std::string_view poolName, const glm::vec3& position,
                      const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    GameObject* Spawn(const ObjectPoolAsset& pool, const glm::vec3& position,
                      const glm::quat& rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // Deactivates a copy and puts it back below its pool. False for an object of no pool.
    bool Despawn(GameObject& object);
    bool IsPooled(const GameObject& object) const;

    // Copies in the pool, copies handed out and active, copies taken back while in use.
    int Size(std::string_view poolName) const;
    int ActiveCount(std::string_view poolName) const;
    int RecycledCount(std::string_view poolName) const;

private:
    struct Slot {
        Ref<GameObject> object;
        int id = 0;
    };
    struct Pool {
        std::string name;
        Ref<Template> source;
        Ref<GameObject> holder;
        std::vector<Slot> slots;
        size_t cursor = 0;
        bool canGrow = false;
        int recycled = 0;
    };

    Pool* Find(std::string_view name) const;
    Pool* FindOrCreateFromContent(std::string_view name);
    GameObject* Take(Pool& pool);
    bool MakeCopy(Pool& pool, Slot& slot);
    GameObject& Root();
    GameObject* Holder(Pool& pool);
    void Release(GameObject& object, Pool& pool);

    World& world_;
    Ref<GameObject> root_;
    std::map<std::string, std::unique_ptr<Pool>, std::less<>> pools_;
    std::unordered_map<int, Pool*> owners_;  // copy's instance id -> its pool
};

}  // namespace engine
