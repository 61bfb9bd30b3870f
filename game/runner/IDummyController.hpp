#pragma once

namespace splice {

class Level;

// A racer (or a fighter) that a level keeps track of.
class IDummyController {
public:
    virtual ~IDummyController() = default;
    virtual bool IsPlayer() const = 0;
    virtual void OnRegister(Level& level) = 0;
    virtual void OnUnregister(Level& level) = 0;
};

}  // namespace splice
