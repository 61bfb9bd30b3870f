/*
 * Builds a fixed set of inactive copies per template and lends them out by template or by name.
 * Setup registers the pool and fills its caches; after that a spawn finds a cache, takes its next
 * copy, places it, activates it and marks it true in activeCachedObjects. Unspawn consults that
 * same map, so only copies that went through HandOut can be given back. The pool and the parent of
 * the copies are static references, checked against the current world on each use.
 */
#include "game/data/SceneObjectPool.hpp"

#include <string>

#include "engine/assets/AssetDatabase.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace splice {

namespace {

constexpr const char* kParentName = "Fx";

engine::GameObject* InstantiateCopy(const engine::Template& prefab, engine::Transform* parent) {
    engine::AssetDatabase* database = engine::AssetDatabase::Current();
    engine::World* world = engine::World::Current();
    if (!database || !world) {
        engine::Log::Error("SceneObjectPool: no {0} to build '{1}' in",
                           database ? "world" : "asset database", prefab.name());
        return nullptr;
    }
    return database->Instantiate(prefab, *world, parent);
}

}  // namespace

// The static reference may still point to a pool of another world; such a pool counts as absent,
// so callers take their path without a pool.
SceneObjectPool* SceneObjectPool::Pool() {
    SceneObjectPool* pool = pool_.Get();
    return pool && pool->world() == engine::World::Current() ? pool : nullptr;
}

// Reuses the remembered parent only while it belongs to the current world, and otherwise forgets
// it. With create false, a missing parent gives null and nothing is added to the world.
engine::Transform* SceneObjectPool::Parent(bool create) {
    engine::Transform* parent = parent_.Get();
    if (parent && parent->world() == engine::World::Current()) {
        return parent;
    }
    parent_ = nullptr;
    engine::World* world = engine::World::Current();
    if (!create || !world) {
        return nullptr;
    }
    parent_ = &world->CreateGameObject(kParentName).transform();
    return parent_.Get();
}

void SceneObjectPool::Setup() {
    pool_ = this;
    size_t total = 0;
    for (ObjectCache& cache : caches) {
        cache.Initialize();
        total += cache.objects.size();
    }
    activeCachedObjects.reserve(total);
}

void SceneObjectPool::ObjectCache::Initialize() {
    if (!prefab) {
        engine::Log::Error("SceneObjectPool: a cache has no template");
        return;
    }
    if (cacheSize < 1) {
        engine::Log::Error("SceneObjectPool: the cache of {0} needs a size of at least 1, not {1}",
                           prefab->name(), cacheSize);
        return;
    }
    engine::Transform* parent = Parent(true);
    objects.assign(static_cast<size_t>(cacheSize), nullptr);
    for (size_t i = 0; i < objects.size(); ++i) {
        engine::GameObject* copy = InstantiateCopy(*prefab, parent);
        // The remaining slots stay null when a copy cannot be made; GetNextObjectInCache tries
        // again to fill such a slot when its turn comes.
        if (!copy) {
            break;
        }
        copy->SetActive(false);
        copy->SetName(copy->name() + std::to_string(i));
        objects[i] = copy;
    }
    cacheIndex = 0;
    _name = prefab->name();
}

engine::GameObject* SceneObjectPool::ObjectCache::GetNextObjectInCache() {
    const int size = static_cast<int>(objects.size());
    if (size == 0) {
        return nullptr;
    }
    // Brings any index into 0..size-1, negative ones too: with size 3, -1 becomes 2 and 4 becomes
    // 1.
    cacheIndex = ((cacheIndex % size) + size) % size;
    engine::GameObject* object = nullptr;
    // Stops at the first slot that is empty or holds an inactive copy, leaving cacheIndex on it.
    // If all are active, the index has gone full circle while object is still the last copy looked
    // at: with size 3 and index 0, that is copy 2 with the index back at 0.
    for (int i = 0; i < size; ++i) {
        object = objects[static_cast<size_t>(cacheIndex)].Get();
        if (!object || !object->activeSelf()) {
            break;
        }
        cacheIndex = (cacheIndex + 1) % size;
    }
    // A null object can only come from the early break, so cacheIndex still names the empty slot
    // that the new copy must fill.
    if (!object) {
        // A copy destroyed from outside is made again.
        object = prefab ? InstantiateCopy(*prefab, Parent(true)) : nullptr;
        if (!object) {
            return nullptr;
        }
        object->SetActive(false);
        object->SetName(object->name() + std::to_string(cacheIndex));
        objects[static_cast<size_t>(cacheIndex)] = object;
    } else if (object->activeSelf()) {
        engine::Log::Warning(
            "Spawn of {0} exceeds cache size of {1}! Reusing already active object.",
            prefab ? prefab->name() : _name, cacheSize);
        // Deactivating first means the SetActive(true) in HandOut is a real change, so the
        // components are enabled afresh for the new use.
        Unspawn(*object);
    }
    cacheIndex = (cacheIndex + 1) % size;
    return object;
}

// The search runs on after a match, so the last of several caches with the same template wins.
SceneObjectPool::ObjectCache* SceneObjectPool::FindCacheByTemplate(const engine::Template& prefab) {
    ObjectCache* found = nullptr;
    for (ObjectCache& cache : caches) {
        if (cache.prefab.Get() == &prefab) {
            found = &cache;
        }
    }
    return found;
}

SceneObjectPool::ObjectCache* SceneObjectPool::FindCacheByName(std::string_view name) {
    ObjectCache* found = nullptr;
    for (ObjectCache& cache : caches) {
        if (cache.name() == name) {
            found = &cache;
        }
    }
    return found;
}

engine::GameObject* SceneObjectPool::HandOut(SceneObjectPool& pool, ObjectCache& cache,
                                             const glm::vec3& position,
                                             const std::optional<glm::quat>& rotation) {
    engine::GameObject* object = cache.GetNextObjectInCache();
    if (!object) {
        return nullptr;
    }
    // Placed while still inactive, so that whatever starts on activation, such as the effect
    // PoolFx plays, begins at the new position.
    object->transform().SetPosition(position);
    if (rotation) {
        object->transform().SetRotation(*rotation);
    }
    object->SetActive(true);
    pool.activeCachedObjects[object->GetInstanceID()] = true;
    return object;
}

engine::GameObject* SceneObjectPool::SpawnByRef(const engine::Template& prefab,
                                                const glm::vec3& position,
                                                const glm::quat& rotation) {
    if (SceneObjectPool* pool = Pool()) {
        if (ObjectCache* cache = pool->FindCacheByTemplate(prefab)) {
            return HandOut(*pool, *cache, position, rotation);
        }
    }
    // This instance is not entered in activeCachedObjects, so Unspawn will leave it alone and its
    // end is up to the caller.
    engine::GameObject* object = InstantiateCopy(prefab, Parent(false));
    if (object) {
        object->transform().SetPositionAndRotation(position, rotation);
    }
    return object;
}

engine::GameObject* SceneObjectPool::SpawnByName(std::string_view name, const glm::vec3& position,
                                                 std::optional<glm::quat> rotation) {
    if (SceneObjectPool* pool = Pool()) {
        if (ObjectCache* cache = pool->FindCacheByName(name)) {
            return HandOut(*pool, *cache, position, rotation);
        }
    }
    engine::Log::Error("There is no {0} in chashe. Please check it!", name);
    return nullptr;
}

void SceneObjectPool::Unspawn(engine::GameObject& objectToDestroy) {
    SceneObjectPool* pool = Pool();
    if (!pool) {
        return;
    }
    auto entry = pool->activeCachedObjects.find(objectToDestroy.GetInstanceID());
    if (entry == pool->activeCachedObjects.end()) {
        return;
    }
    objectToDestroy.SetActive(false);
    // The entry is kept and set to false rather than erased, so IsHandedOut turns false and the
    // next HandOut of this copy just flips it back.
    entry->second = false;
}

bool SceneObjectPool::ChecNameTemplate(std::string_view name) {
    SceneObjectPool* pool = Pool();
    return pool && pool->FindCacheByName(name) != nullptr;
}

bool SceneObjectPool::IsHandedOut(const engine::GameObject& object) const {
    auto entry = activeCachedObjects.find(object.GetInstanceID());
    return entry != activeCachedObjects.end() && entry->second;
}

}  // namespace splice
