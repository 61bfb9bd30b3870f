#pragma once

namespace engine {
class Texture;
}

namespace splice {

// An item the fortune wheel can award: its icon and the item itself.
template <typename T>
class IFortuneWheelStorable {
public:
    virtual ~IFortuneWheelStorable() = default;
    // The icon (null when none is authored).
    virtual engine::Texture* IconSprite() const = 0;
    virtual T& StorableItem() = 0;
};

}  // namespace splice
