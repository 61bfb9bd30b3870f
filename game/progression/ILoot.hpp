#pragma once

namespace splice {

// The component on a loot model that shows one item of type T.
template <typename T>
class ILoot {
public:
    virtual ~ILoot() = default;
    virtual T* InitializeData() const = 0;
    virtual void Initialize(T& initializeData) = 0;
};

}  // namespace splice
