#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

class Object;

// Shared by an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
    Object* object;
};

// Base of everything the engine hands out by reference: game objects, components, assets.
// Every object has an instance id unique for the run (never stored).
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // The unqualified, demangled name of the dynamic type ("Runtime", "Transform").
    std::string_view TypeName() const;

    const std::shared_ptr<LifeToken>& Life() const { return life_; }

    static int NextInstanceId();

private:
    std::string name_;
    int instanceId_;
    std::shared_ptr<LifeToken> life_;
    mutable std::string typeName_;
};

// The demangled, unqualified name of a type.
std::string UnqualifiedTypeName(const std::type_info& type);

// A non-owning reference that turns null once its object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (!object) {
            return;
        }
        const Object* base = nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            base = object;
        } else {
            base = dynamic_cast<const Object*>(object);  // an interface of a component
        }
        if (base) {
            token_ = base->Life();
        } else {
            ptr_ = nullptr;
        }
    }
    template <typename U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return token_ && token_->object ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

}  // namespace engine
