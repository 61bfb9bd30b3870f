#pragma once

#include <string>

namespace splice {

// An item the fortune wheel can award: its icon and the item itself.
template <typename T>
class IFortuneWheelStorable {
public:
    virtual ~IFortuneWheelStorable() = default;
    // The icon's texture name.
    virtual const std::string& IconSprite() const = 0;
    virtual T& StorableItem() = 0;
};

}  // namespace splice
