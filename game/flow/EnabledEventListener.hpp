#pragma once

#include "engine/core/Component.hpp"
#include "game/flow/EventSender.hpp"
#include "game/flow/IEventListener.hpp"

namespace splice {

// A component that is registered with EventSender::Global() exactly while it is enabled:
//
//   class PathFinish : public EnabledEventListener<>, public ILevelRun { ... };
//   class AdvertisingManager : public EnabledEventListener<Singleton<AdvertisingManager>>,
//                              public ILevelRun, public ILevelComplete { ... };
//
// `Base` is the component class to build on (engine::Component or a Singleton<T>). A derived
// class that overrides OnEnable() or OnDisable() must call these versions. The destructor
// unregisters too, so a listener destroyed without being disabled is never called afterwards.
template <typename Base = engine::Component>
class EnabledEventListener : public Base, public virtual IEventListener {
public:
    ~EnabledEventListener() override { EventSender::Global().Unregister(this); }

protected:
    void OnEnable() override {
        Base::OnEnable();
        EventSender::Global().Register(this);
    }
    void OnDisable() override {
        EventSender::Global().Unregister(this);
        Base::OnDisable();
    }
};

}  // namespace splice
