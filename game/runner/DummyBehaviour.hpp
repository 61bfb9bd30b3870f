#pragma once

#include <memory>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"

namespace splice {

class DummyController;

// One entry of a racer's behaviour stack. Only the highest-ordered entry is active.
class IDummyBehaviour {
public:
    virtual ~IDummyBehaviour() = default;
    virtual int Order() const = 0;
    virtual DummyController* Contoller() const = 0;
    virtual void SetContoller(DummyController* contoller) = 0;
    virtual void OnAdd(DummyController& contoller) = 0;
    virtual void OnRemove(DummyController& contoller) = 0;
};

// Optional capabilities, called only through DummyBehaviour::Execute.
class IDummyBehaviourStart : public virtual IDummyBehaviour {
public:
    virtual void Start() = 0;
};
class IDummyBehaviourUpdate : public virtual IDummyBehaviour {
public:
    virtual void Update() = 0;
};
class IDummyBehaviourStop : public virtual IDummyBehaviour {
public:
    virtual void Stop() = 0;
};

// The data asset every behaviour kind derives from. A racer never runs the shared asset: the
// controller adds a copy (Clone) per racer and owns it.
class DummyBehaviour : public engine::DataAsset, public virtual IDummyBehaviour {
public:
    template <typename T>
    using CallbackExecute = void (*)(T&);

    int Order() const override { return 0; }
    DummyController* Contoller() const override { return contoller_; }
    void SetContoller(DummyController* contoller) override { contoller_ = contoller; }
    void OnAdd(DummyController& /*contoller*/) override {}
    void OnRemove(DummyController& contoller) override;

    // A fresh per-racer copy of this asset (same authored values, no runtime state).
    virtual std::unique_ptr<DummyBehaviour> Clone() const = 0;

    template <typename T, typename F>
    static bool Execute(IDummyBehaviour* target, F&& execute) {
        if (T* t = dynamic_cast<T*>(target)) {
            execute(*t);
            return true;
        }
        return false;
    }

private:
    DummyController* contoller_ = nullptr;
};

}  // namespace splice
