#pragma once

#include "engine/core/Routine.hpp"
#include "engine/events/Event.hpp"
#include "game/UI/IScreenElement.hpp"

namespace splice {

// A widget of the win sequence: shown in turn, it runs Evaluating() while it is on screen; the
// sequence waits for that routine before the next widget. The last widget's OnComplete ends
// the sequence.
class IWinScreenElement : public virtual IScreenElement {
public:
    virtual bool IsEvaluating() const = 0;
    virtual void SetIsEvaluating(bool value) = 0;
    virtual engine::Event<>& OnComplete() = 0;
    virtual engine::Routine Evaluating() = 0;
};

}  // namespace splice
