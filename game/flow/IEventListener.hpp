#pragma once

namespace splice {

// Marks whatever can be registered with an EventSender. Interfaces that extend it do so
// virtually, so a listener implementing several of them is still one IEventListener.
class IEventListener {
public:
    virtual ~IEventListener() = default;
};

// Marks the level callback interfaces (LevelCallbacks.hpp).
class ILevelCallback {
public:
    virtual ~ILevelCallback() = default;
};

}  // namespace splice
