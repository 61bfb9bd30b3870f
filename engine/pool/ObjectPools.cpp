/*
 * Hands out copies of templates from named pools and takes them back by deactivating them, so a
 * copy's own active flag is what marks it free. Spawn finds the pool, or creates it from the asset
 * of that name, has Take choose a copy, then poses and activates it. Despawn goes the other way,
 * through the map from instance id to pool, which MakeCopy keeps in step with the slots. The root,
 * the holders and the copies can be destroyed from outside, so their Refs are tested before use
 * and the objects made again where possible.
 */
#include "engine/pool/ObjectPools.hpp"

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/pool/ObjectPoolAsset.hpp"

namespace engine {

ObjectPools::ObjectPools(World& world) : world_(world) {}

ObjectPools::~ObjectPools() = default;

ObjectPools& ObjectPools::Of(World& world) {
    if (ObjectPools* pools = world.GetSystem<ObjectPools>()) {
        return *pools;
    }
    return world.AddSystem(std::make_unique<ObjectPools>(world));
}

GameObject& ObjectPools::Root() {
    if (!root_) {
        root_ = &world_.CreateGameObject("[ObjectPools]", world_.persistentScene());
    }
    return *root_;
}

GameObject* ObjectPools::Holder(Pool& pool) {
    if (!pool.holder) {
        pool.holder = &world_.CreateGameObject(pool.name, &Root().transform());
    }
    return pool.holder.Get();
}

// Fills the slot with a new inactive copy and registers its id. A failure returns before the slot
// or owners_ is touched, so Take can simply go on to the next slot.
bool ObjectPools::MakeCopy(Pool& pool, Slot& slot) {
    AssetDatabase* database = AssetDatabase::Current();
    if (!database || !pool.source) {
        Log::Error("Pool '{0}': {1}", pool.name,
                   database ? "its template is gone" : "no asset database to build copies from");
        return false;
    }
    GameObject* copy = database->Instantiate(*pool.source, world_, &Holder(pool)->transform());
    if (!copy) {
        return false;
    }
    copy->SetActive(false);
    // A refilled slot still carries the id of its destroyed copy; that entry has to go before the
    // id is overwritten, or it would stay in the map for good.
    owners_.erase(slot.id);
    slot.object = copy;
    slot.id = copy->GetInstanceID();
    owners_[slot.id] = &pool;
    return true;
}

bool ObjectPools::CreatePool(std::string name, const Template& source, int size, bool canGrow) {
    if (Find(name)) {
        Log::Error("Pool '{0}' exists already", name);
        return false;
    }
    if (size < 1) {
        Log::Warning("Pool '{0}': size {1} is taken as 1", name, size);
        size = 1;
    }
    auto pool = std::make_unique<Pool>();
    pool->name = name;
    pool->source = const_cast<Template*>(&source);
    pool->canGrow = canGrow;
    pool->slots.resize(static_cast<size_t>(size));
    for (Slot& slot : pool->slots) {
        if (!MakeCopy(*pool, slot)) {
            // owners_ holds raw pointers to this pool, which is freed on return, so the ids
            // registered so far are taken out first. The copies were made below the holder, which
            // is destroyed next.
            for (const Slot& made : pool->slots) {
                owners_.erase(made.id);
            }
            if (GameObject* holder = pool->holder.Get()) {
                world_.DestroyImmediate(*holder);
            }
            return false;
        }
    }
    // The Pool stays at the same heap address when its unique_ptr is moved into the map, so the
    // pointers MakeCopy put in owners_ remain valid.
    pools_.emplace(std::move(name), std::move(pool));
    return true;
}

bool ObjectPools::CreatePool(const ObjectPoolAsset& asset) {
    if (!asset.source) {
        Log::Error("Pool '{0}' has no template", asset.name());
        return false;
    }
    return CreatePool(asset.name(), *asset.source, asset.size, asset.canGrow);
}

bool ObjectPools::HasPool(std::string_view name) const {
    return Find(name) != nullptr;
}

ObjectPools::Pool* ObjectPools::Find(std::string_view name) const {
    auto found = pools_.find(name);
    return found == pools_.end() ? nullptr : found->second.get();
}

ObjectPools::Pool* ObjectPools::FindOrCreateFromContent(std::string_view name) {
    if (Pool* pool = Find(name)) {
        return pool;
    }
    AssetDatabase* database = AssetDatabase::Current();
    const ObjectPoolAsset* asset = database ? database->Find<ObjectPoolAsset>(name) : nullptr;
    if (!asset) {
        Log::Error("There is no pool named '{0}'", name);
        return nullptr;
    }
    return CreatePool(*asset) ? Find(name) : nullptr;
}

// Searches one full turn from the cursor: with 4 slots and the cursor at 2 it tries 2, 3, 0, 1,
// and taking 3 moves the cursor to 0. The copy is returned still inactive, so that Spawn can pose
// it first.
GameObject* ObjectPools::Take(Pool& pool) {
    const size_t count = pool.slots.size();
    for (size_t step = 0; step < count; ++step) {
        const size_t index = (pool.cursor + step) % count;
        Slot& slot = pool.slots[index];
        // A copy destroyed from outside (its new parent went away) is made again.
        if ((slot.object && !slot.object->activeSelf()) || (!slot.object && MakeCopy(pool, slot))) {
            pool.cursor = (index + 1) % count;
            return slot.object.Get();
        }
    }
    if (pool.canGrow) {
        // Built in a local slot, so a failed copy leaves no empty slot behind in the pool.
        Slot slot;
        if (!MakeCopy(pool, slot)) {
            return nullptr;
        }
        pool.slots.push_back(slot);
        return slot.object.Get();
    }
    Slot& oldest = pool.slots[pool.cursor];
    pool.cursor = (pool.cursor + 1) % count;
    // Empty here means that refilling this slot failed in the search above. The cursor has already
    // moved on, so the next call starts from the following slot.
    if (!oldest.object) {
        return nullptr;
    }
    ++pool.recycled;
    Release(*oldest.object, pool);
    return oldest.object.Get();
}

// Clearing the active flag is what frees the copy. It also goes back below its holder, so that it
// no longer depends on the object it was attached to; a copy that never left skips the
// reparenting.
void ObjectPools::Release(GameObject& object, Pool& pool) {
    object.SetActive(false);
    GameObject* holder = Holder(pool);
    if (object.transform().parent() != &holder->transform()) {
        object.transform().SetParent(&holder->transform(), false);
    }
}

GameObject* ObjectPools::Spawn(std::string_view poolName, const glm::vec3& position,
                               const glm::quat& rotation) {
    Pool* pool = FindOrCreateFromContent(poolName);
    GameObject* object = pool ? Take(*pool) : nullptr;
    if (!object) {
        return nullptr;
    }
    // The pose is set before activation, so code that runs on enable already sees the new position
    // and rotation.
    object->transform().SetPositionAndRotation(position, rotation);
    object->SetActive(true);
    return object;
}

GameObject* ObjectPools::Spawn(const ObjectPoolAsset& pool, const glm::vec3& position,
                               const glm::quat& rotation) {
    // A pool that already has this name is used as it is; the asset's template, size and canGrow
    // are read only when the pool is created.
    if (!Find(pool.name()) && !CreatePool(pool)) {
        return nullptr;
    }
    return Spawn(pool.name(), position, rotation);
}

bool ObjectPools::Despawn(GameObject& object) {
    auto owner = owners_.find(object.GetInstanceID());
    if (owner == owners_.end()) {
        return false;
    }
    // A copy that is already inactive goes through here too and still returns true.
    Release(object, *owner->second);
    return true;
}

bool ObjectPools::IsPooled(const GameObject& object) const {
    return owners_.count(object.GetInstanceID()) != 0;
}

int ObjectPools::Size(std::string_view poolName) const {
    const Pool* pool = Find(poolName);
    return pool ? static_cast<int>(pool->slots.size()) : 0;
}

int ObjectPools::ActiveCount(std::string_view poolName) const {
    const Pool* pool = Find(poolName);
    int active = 0;
    if (pool) {
        for (const Slot& slot : pool->slots) {
            // The same activeSelf test as in Take, so a copy that switched itself off or was
            // destroyed is not counted.
            active += slot.object && slot.object->activeSelf() ? 1 : 0;
        }
    }
    return active;
}

int ObjectPools::RecycledCount(std::string_view poolName) const {
    const Pool* pool = Find(poolName);
    return pool ? pool->recycled : 0;
}

}  // namespace engine
