#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class World;

// A loaded scene: a name and its root objects in order.
class Scene {
public:
    Scene(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    World& world() const { return *world_; }
    size_t rootCount() const { return roots_.size(); }
    GameObject* GetRoot(size_t index) const { return roots_[index].get(); }
    // The first root with this name, or null.
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class World;
    friend class Transform;

    World* world_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
