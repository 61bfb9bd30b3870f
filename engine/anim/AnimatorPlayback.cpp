// The state machine side of Animator: time, transitions and the events passed.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"

namespace engine {

namespace {

// At most this many whole loops of events are sent for one frame (a tiny looping clip under a
// long frame would otherwise flood the receivers).
constexpr long kMaxEventLoops = 64;

// Calls fire(index) for each event whose time playback passed going from `from` to `to`
// (clip seconds, loops unwrapped), in the order passed. `from` itself counts only when
// `includeStart` (the first advance of a state).
template <typename Fire>
void ForEachPassedEvent(const std::vector<AnimationEvent>& events, double length, bool loop,
                        double from, double to, bool includeStart, Fire&& fire) {
    // Without movement nothing is passed, not even an event lying exactly at `from` with
    // `includeStart` set.
    if (events.empty() || from == to) {
        return;
    }
    const size_t count = events.size();
    if (!loop) {
        // Clamping makes a clip that has run past its end pass nothing more: with length 2, going
        // from 3 to 4 gives a = b = 2, and no event lies after 2 and at or before 2.
        const double a = std::clamp(from, 0.0, length);
        const double b = std::clamp(to, 0.0, length);
        if (to > from) {
            for (size_t i = 0; i < count; ++i) {
                const double t = events[i].time;
                if ((t > a || (includeStart && t == a)) && t <= b) {
                    fire(i);
                }
            }
        } else {
            // Runs through the events from last to first, so that backward playback meets them in
            // reverse. Both directions follow the vector's order, so events must be sorted by time
            // to fire in the order passed.
            for (size_t i = count; i-- > 0;) {
                const double t = events[i].time;
                if ((t < a || (includeStart && t == a)) && t >= b) {
                    fire(i);
                }
            }
        }
        return;
    }
    // Floor, not truncation, so that negative times land in the right loop: with length 2, time
    // -0.5 is in loop -1.
    const long fromLoop = static_cast<long>(std::floor(from / length));
    const long toLoop = static_cast<long>(std::floor(to / length));
    if (to > from) {
        // Starts one loop early: an event at the very end of the previous loop sits at `from`.
        const long first = std::max(fromLoop - 1, toLoop - kMaxEventLoops);
        // With length 2, an event at 0.5 and playback going from 1.5 to 4.5, the candidates are
        // -1.5, 0.5, 2.5 and 4.5, and the last two fire. When the cap applies, the earliest loops
        // are dropped and the latest kept.
        for (long k = first; k <= toLoop; ++k) {
            for (size_t i = 0; i < count; ++i) {
                const double t = static_cast<double>(k) * length + events[i].time;
                const bool atStart = includeStart && t == from && k == fromLoop;
                if ((t > from || atStart) && t <= to) {
                    fire(i);
                }
            }
        }
    } else {
        const long last = std::max(toLoop - 1, fromLoop - kMaxEventLoops);
        for (long k = fromLoop; k >= last; --k) {
            for (size_t i = count; i-- > 0;) {
                const double t = static_cast<double>(k) * length + events[i].time;
                // Requiring k == fromLoop keeps a start on a loop boundary from also firing the
                // previous loop's end event, which has the same unwrapped time.
                const bool atStart = includeStart && t == from && k == fromLoop;
                if ((t < from || atStart) && t >= to) {
                    fire(i);
                }
            }
        }
    }
}

}  // namespace

// Moves one layer forward by a frame: times first, then events, then the end of a running blend,
// and only then new transitions. Events are therefore collected for a state even if it is left in
// this same frame, and a newly started target does not move until the next call.
void Animator::AdvanceLayer(int layer, double deltaSeconds) {
    LayerRuntime& runtime = layers_[layer];
    if (runtime.current.state < 0) {
        return;
    }
    auto advance = [&](Playback& playback) {
        playback.previousTime = playback.time;
        playback.time += deltaSeconds * StateSpeed(layer, playback.state);
    };
    advance(runtime.current);
    CollectEvents(layer, runtime.current);
    if (runtime.inTransition) {
        advance(runtime.next);
        CollectEvents(layer, runtime.next);
        // The absolute value lets a blend finish under a negative delta too, although the state
        // times then run backwards.
        runtime.transitionElapsed += std::abs(deltaSeconds);
        if (runtime.transitionElapsed >= runtime.transitionDuration) {
            // Copies the whole playback, including previousTime, so the exit time test below still
            // sees the stretch the new current state covered in this frame.
            runtime.current = runtime.next;
            runtime.inTransition = false;
        }
    }
    CheckTransitions(layer);
}

void Animator::CollectEvents(int layer, Playback& playback) {
    if (playback.time == playback.previousTime) {
        return;  // paused: a fresh state keeps its start events for when it moves
    }
    const bool includeStart = playback.fresh;
    // Cleared on the first real movement, even when the state has no clip, so start events are
    // offered only once.
    playback.fresh = false;
    const AnimationClip* clip = ClipOf(layer, playback.state);
    if (!clip) {
        return;
    }
    ForEachPassedEvent(
        clip->events(), clip->length(), clip->isLooping(), playback.previousTime, playback.time,
        includeStart, [&](size_t index) {
            // Events are queued as clip and index, not sent from here, so no receiver runs while
            // the layer is being advanced.
            pendingEvents_.push_back({Ref<AnimationClip>(const_cast<AnimationClip*>(clip)), index});
        });
}

// True when the exit time, if used, was passed in this frame and all conditions hold. If it was
// passed while a condition failed, the chance is gone until the next loop, or for good when the
// exit time is 1 or more.
bool Animator::TransitionReady(int layer, const AnimatorGraph::Transition& transition) const {
    const Playback& source = layers_[layer].current;
    if (transition.hasExitTime) {
        const double length = ClipLength(layer, source.state);
        const double n0 = source.previousTime / length;
        const double n1 = source.time / length;
        // A source that is paused or playing backwards never satisfies an exit time.
        if (n1 <= n0) {
            return false;
        }
        const double e = transition.exitTime;
        // Below 1 the exit time comes round on every loop; from 1 on it is passed once.
        const bool passed = e < 1.0 ? std::floor(n1 - e) > std::floor(n0 - e) : (n0 < e && e <= n1);
        if (!passed) {
            return false;
        }
    }
    for (const AnimatorGraph::Condition& condition : transition.conditions) {
        // parameters_ is read with the graph's parameter index, so the two lists must stay in the
        // same order.
        const ParameterValue& value = parameters_[condition.parameter];
        bool holds = false;
        const auto type = graph_->parameters[condition.parameter].type;
        switch (condition.mode) {
            case AnimatorConditionMode::If:
                holds = value.b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !value.b;
                break;
            case AnimatorConditionMode::Greater:
                holds = type == AnimatorControllerParameterType::Int
                            ? value.i > condition.threshold
                            : value.f > condition.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = type == AnimatorControllerParameterType::Int
                            ? value.i < condition.threshold
                            : value.f < condition.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // The threshold is rounded to the nearest integer, so 2.6 compares as 3.
                holds = value.i == static_cast<int>(std::lround(condition.threshold));
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value.i != static_cast<int>(std::lround(condition.threshold));
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Starts at most one transition per call. Any State transitions are tried first, and within each
// list the first one that is ready wins, so authored order is priority.
void Animator::CheckTransitions(int layer) {
    const AnimatorGraph::Layer& definition = graph_->layers[layer];
    LayerRuntime& runtime = layers_[layer];
    const AnimatorGraph::Transition* chosen = nullptr;
    for (const AnimatorGraph::Transition& transition : definition.anyStateTransitions) {
        const bool toPlaying =
            transition.destination == runtime.current.state ||
            (runtime.inTransition && transition.destination == runtime.next.state);
        if (toPlaying && !transition.canTransitionToSelf) {
            continue;
        }
        if (TransitionReady(layer, transition)) {
            chosen = &transition;
            break;
        }
    }
    // A transition under way is interrupted only by Any State transitions.
    if (!chosen && !runtime.inTransition) {
        for (const AnimatorGraph::Transition& transition :
             definition.states[runtime.current.state].transitions) {
            if (TransitionReady(layer, transition)) {
                chosen = &transition;
                break;
            }
        }
    }
    if (!chosen) {
        return;
    }
    // Triggers are cleared only for the chosen transition, so one that was tested but not taken
    // leaves its triggers set.
    for (const AnimatorGraph::Condition& condition : chosen->conditions) {
        if (graph_->parameters[condition.parameter].type ==
            AnimatorControllerParameterType::Trigger) {
            parameters_[condition.parameter].b = false;  // the transition uses the trigger up
        }
    }
    // During a blend StartTransition makes the incoming state the new source, so a relative
    // duration must be measured on that state. A duration of 0.25 on a source taking 2 seconds per
    // pass gives 0.5 seconds.
    const int source = runtime.inTransition ? runtime.next.state : runtime.current.state;
    const double duration =
        chosen->fixedDuration ? chosen->duration : chosen->duration * SecondsPerPass(layer, source);
    StartTransition(layer, chosen->destination, duration,
                    chosen->offset * ClipLength(layer, chosen->destination), chosen->fromAnyState);
}

void Animator::StartTransition(int layer, int destination, double durationSeconds, double startTime,
                               bool fromAnyState) {
    LayerRuntime& runtime = layers_[layer];
    if (runtime.inTransition) {
        runtime.current = runtime.next;  // the interrupted transition's target is the source now
    }
    // Both times start equal, so the target counts as unmoved, and the final true marks it fresh
    // so that events exactly at the start time fire on its first movement.
    const Playback target{destination, startTime, startTime, true};
    // With no duration, or no state to blend from, the layer cuts straight to the target and no
    // blend is recorded.
    if (durationSeconds <= 0.0 || runtime.current.state < 0) {
        runtime.current = target;
        runtime.inTransition = false;
        return;
    }
    runtime.next = target;
    runtime.inTransition = true;
    runtime.transitionFromAnyState = fromAnyState;
    runtime.transitionElapsed = 0.0;
    runtime.transitionDuration = durationSeconds;
}

}  // namespace engine
