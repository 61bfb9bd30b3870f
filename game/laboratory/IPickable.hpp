#pragma once

namespace splice {

// Something the player can tap to take, and send back to its place.
class IPickable {
public:
    virtual ~IPickable() = default;
    virtual void Pick() = 0;
    virtual void Hide() = 0;
};

}  // namespace splice
