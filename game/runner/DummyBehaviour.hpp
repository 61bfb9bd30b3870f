#pragma once

#include <memory>

#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"

namespace splice {

class DummyController;
class DummyAnimator;
class PathMovement;

// One entry of a racer's behaviour stack. Only the highest-ordered entry is active.
class IDummyBehaviour {
public:
    virtual ~IDummyBehaviour() = default;
    virtual int Order() const = 0;
    virtual DummyController* Contoller() const = 0;
    virtual void SetContoller(DummyController* contoller) = 0;
    // The controller calls these when the entry joins and leaves its stack. The controller owns
    // the entry: OnRemove must not free it.
    virtual void OnAdd(DummyController& contoller) = 0;
    virtual void OnRemove(DummyController& contoller) = 0;
};

// Optional capabilities, called only through DummyBehaviour::Execute.
class IDummyBehaviourStart : public virtual IDummyBehaviour {
public:
    // The behaviour becomes the active one.
    virtual void Start() = 0;
};
class IDummyBehaviourUpdate : public virtual IDummyBehaviour {
public:
    // One frame tick while active.
    virtual void Update() = 0;
};
class IDummyBehaviourStop : public virtual IDummyBehaviour {
public:
    // The behaviour stops being the active one.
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
    // Nothing to do here: the owning controller frees the copy once it has left the stack.
    void OnRemove(DummyController& contoller) override;

    // A fresh per-racer copy of this asset (same name and authored values, no runtime state).
    virtual std::unique_ptr<DummyBehaviour> Clone() const = 0;

    template <typename T, typename F>
    static bool Execute(IDummyBehaviour* target, F&& execute) {
        if (T* t = dynamic_cast<T*>(target)) {
            execute(*t);
            return true;
        }
        return false;
    }

protected:
    // Helpers for the kinds; all are safe without a controller (they then do nothing / give
    // null, 0 or false).
    PathMovement* Movement() const;
    DummyAnimator* Animator() const;
    float DeltaTime() const;
    // Movement().InputDelta(x, y, z): lane and distance rates per second for this tick.
    void Advance(float xRate, float yRate, float distanceRate) const;
    // The dummy body faces where the racer actually goes.
    void Tilt() const;
    // The movement's distance has passed the current segment's modified length less `margin`.
    bool NearTheEnd(float margin) const;

private:
    DummyController* contoller_ = nullptr;
};

// Gives a kind its Clone: a new Derived with the asset's name and the authored fields copied
// by Derived::CopyAuthored(const Derived& from).
template <typename Derived>
class DummyBehaviourKind : public DummyBehaviour {
public:
    std::unique_ptr<DummyBehaviour> Clone() const override {
        auto copy = std::make_unique<Derived>();
        copy->SetName(name());
        copy->CopyAuthored(static_cast<const Derived&>(*this));
        return copy;
    }
};

}  // namespace splice
