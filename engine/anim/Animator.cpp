/*
 * Runs one animator's state on the graph of its controller: parameters, one playback per layer,
 * transitions and queued clip events. Public calls reach the graph through EnsureGraph, which
 * rebuilds parameters_ and layers_ when the controller or its graph changes, so an index found in
 * the graph also fits those vectors. Setters and Play or CrossFade calls change that state between
 * frames; Evaluate then advances each layer, applies the pose and root motion, and dispatches
 * events last. Names arrive as hashes, and a failed lookup is logged once and leaves the state as
 * it was.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.hpp"
#include "engine/anim/IAnimationEventReceiver.hpp"
#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SafeCall.hpp"
#include "engine/core/World.hpp"
#include "engine/math/Mathf.hpp"

namespace engine {

using ParamType = AnimatorControllerParameterType;

Animator::~Animator() = default;

void Animator::VisitFields(FieldVisitor& v) {
    Field(v, "controller", controller_);
    Field(v, "speed", speed_);
    Field(v, "applyRootMotion", applyRootMotion_);
    Field(v, "updateMode", updateMode_);
    Field(v, "keepAnimatorStateOnDisable", keepStateOnDisable_);
    // Checked after the visit because the visitor may have written the field; an infinite or NaN
    // speed would otherwise spoil every delta that Evaluate multiplies by it.
    if (!std::isfinite(speed_)) {
        speed_ = 1.0f;
    }
}

// Carries out the reset that OnDisable asked for. With no graph yet there is nothing to reset,
// since EnsureGraph resets the state itself when it first takes one.
void Animator::OnEnable() {
    if (resetOnEnable_) {
        resetOnEnable_ = false;
        if (graph_) {
            ResetState();
        }
    }
}

// Only notes that a reset is due, so parameters and states can still be read while the animator is
// disabled and go back to their defaults at the next enable.
void Animator::OnDisable() {
    resetOnEnable_ = !keepStateOnDisable_;
}

void Animator::Update() {
    World* w = world();
    if (!w) {
        return;
    }
    // With a system present this only queues the animator; evaluating here as well would advance
    // it twice in the frame.
    if (AnimatorSystem* system = w->GetSystem<AnimatorSystem>()) {
        system->Enqueue(*this);
        return;
    }
    Evaluate(updateMode_ == AnimatorUpdateMode::UnscaledTime ? w->time().unscaledDeltaTime()
                                                             : w->time().deltaTime());
}

// Setting the controller already in use keeps parameters and states, so repeated calls are
// harmless to playback. Otherwise the old graph is dropped and the new one taken at once, which
// lets callers set parameters straight after this call.
void Animator::SetController(AnimatorController* controller) {
    if (controller && controller_.Get() == controller && graph_) {
        return;
    }
    controller_ = controller;
    graph_.reset();
    graphOwner_ = nullptr;
    bound_ = false;
    // Allows one new complaint about a missing controller after each change; the keys in warned_
    // are kept.
    warnedNoController_ = false;
    EnsureGraph();
}

// Zero and negative speeds are accepted; only infinite and NaN values are refused, and then the
// old speed stays.
void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed)) {
        Log::Warning("Animator on '{0}': speed {1} is not a number; ignored",
                     gameObject() ? gameObject()->name() : std::string(), speed);
        return;
    }
    speed_ = speed;
}

// ---- Graph and parameters ----

const AnimatorGraph* Animator::EnsureGraph() const {
    // Called at the start of nearly every query, so a controller that has gone away or changed is
    // noticed on next use. The result is null exactly when there is no graph to work with, and
    // callers must test it before indexing layers_ or parameters_.
    const AnimatorController* controller = controller_.Get();
    if (!controller) {
        if (graph_) {
            graph_.reset();
            graphOwner_ = nullptr;
            parameters_.clear();
            layers_.clear();
        }
        return nullptr;
    }
    std::shared_ptr<const AnimatorGraph> current = controller->Graph();
    // Compares the graph pointer as well as the controller, so a controller that hands out a new
    // graph also causes a reset and a new binding. The shared pointer keeps the graph in use alive
    // until it is replaced here.
    if (graph_ != current || graphOwner_ != controller) {
        graph_ = std::move(current);
        graphOwner_ = controller;
        ResetState();
        bound_ = false;
    }
    return graph_.get();
}

// Needs graph_ to be set. Sizes both vectors to match the graph, which is what makes graph indices
// valid in them, and drops any transition, damping velocity and playback time. Pointers into
// parameters_ do not survive this call.
void Animator::ResetState() const {
    const AnimatorGraph& graph = *graph_;
    parameters_.assign(graph.parameters.size(), {});
    for (size_t i = 0; i < graph.parameters.size(); ++i) {
        const auto& p = graph.parameters[i];
        // Bool and trigger parameters share the field b, but only a Bool takes its authored
        // default; a trigger starts unset.
        parameters_[i] = {p.defaultFloat, 0.0f, p.defaultInt,
                          p.type == ParamType::Bool ? p.defaultBool : false};
    }
    layers_.assign(graph.layers.size(), {});
    for (size_t i = 0; i < graph.layers.size(); ++i) {
        layers_[i].current.state = graph.layers[i].defaultState;
        layers_[i].weight = graph.layers[i].defaultWeight;
    }
}

// Remembers each key it has seen. Callers XOR the hash with a different constant for each kind of
// complaint, so a wrong-type warning for a name does not silence a later one of another kind.
bool Animator::FirstWarning(int key) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) {
        return false;
    }
    warned_.push_back(key);
    return true;
}

void Animator::Warn(const std::string& message) const {
    Log::Warning("Animator on '{0}': {1}", gameObject() ? gameObject()->name() : std::string(),
                 message);
}

bool Animator::HasParameter(int id) const {
    const AnimatorGraph* graph = EnsureGraph();
    return graph && graph->FindParameter(id) >= 0;
}

// Returns an index valid in both graph->parameters and parameters_, or -1 after at most one
// warning. `operation` is the caller's name and is used for the message.
int Animator::FindParameter(int id, const char* operation) const {
    const AnimatorGraph* graph = EnsureGraph();
    if (!graph) {
        if (!warnedNoController_) {
            warnedNoController_ = true;
            Log::Warning("Animator on '{0}': {1} with no controller",
                         gameObject() ? gameObject()->name() : std::string(), operation);
        }
        return -1;
    }
    const int index = graph->FindParameter(id);
    if (index < 0) {
        if (FirstWarning(id)) {
            Warn(fmt::format("{0}: controller '{1}' has no parameter with hash {2}", operation,
                             controller_->name(), id));
        }
    }
    return index;
}

Animator::ParameterValue* Animator::ParameterForWrite(int id, ParamType type,
                                                      const char* operation) {
    // The cast is sound because this method is not const, so the animator it is called on may be
    // modified; sharing the read path keeps the type checks and warnings the same for both.
    return const_cast<ParameterValue*>(ParameterForRead(id, type, operation));
}

const Animator::ParameterValue* Animator::ParameterForRead(int id, ParamType type,
                                                           const char* operation) const {
    const int index = FindParameter(id, operation);
    if (index < 0) {
        return nullptr;
    }
    const auto& declared = graph_->parameters[index];
    // GetBool also reads whether a trigger is set, as in Unity.
    const bool readsTrigger = type == ParamType::Bool && declared.type == ParamType::Trigger &&
                              std::string_view(operation) == "GetBool";
    // The types must match exactly, with one exception for GetBool. For a trigger parameter,
    // GetBool returns its flag, while SetBool on the same parameter gets null here and changes
    // nothing.
    if (declared.type != type && !readsTrigger) {
        if (FirstWarning(id ^ 0x5bd1e995)) {
            Warn(fmt::format("{0}: parameter '{1}' is a {2}", operation, declared.name,
                             ToString(declared.type)));
        }
        return nullptr;
    }
    return &parameters_[index];
}

void Animator::SetBool(int id, bool value) {
    if (ParameterValue* p = ParameterForWrite(id, ParamType::Bool, "SetBool")) {
        p->b = value;
    }
}

void Animator::SetFloat(int id, float value) {
    // Tested before the lookup so that a bad value never reaches a parameter. The damped overload
    // uses the same warning key, so the two together complain once per parameter.
    if (!std::isfinite(value)) {
        if (FirstWarning(id ^ 0x2f)) {
            Warn(fmt::format("SetFloat: {0} is not a number; ignored", value));
        }
        return;
    }
    if (ParameterValue* p = ParameterForWrite(id, ParamType::Float, "SetFloat")) {
        p->f = value;
    }
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    if (!std::isfinite(value) || !std::isfinite(dampTime) || !std::isfinite(deltaTime)) {
        if (FirstWarning(id ^ 0x2f)) {
            Warn(fmt::format("SetFloat: {0} (damp {1}, delta {2}) is not a number; ignored", value,
                             dampTime, deltaTime));
        }
        return;
    }
    if (ParameterValue* p = ParameterForWrite(id, ParamType::Float, "SetFloat")) {
        // The velocity is stored with the parameter and carried from call to call, which is what
        // makes the motion smooth; each call moves the value one step of deltaTime toward the
        // target.
        p->f = Mathf::SmoothDamp(p->f, value, p->velocity, dampTime, deltaTime);
    }
}

void Animator::SetInteger(int id, int value) {
    if (ParameterValue* p = ParameterForWrite(id, ParamType::Int, "SetInteger")) {
        p->i = value;
    }
}

void Animator::SetTrigger(int id) {
    if (ParameterValue* p = ParameterForWrite(id, ParamType::Trigger, "SetTrigger")) {
        p->b = true;
    }
}

void Animator::ResetTrigger(int id) {
    if (ParameterValue* p = ParameterForWrite(id, ParamType::Trigger, "ResetTrigger")) {
        p->b = false;
    }
}

// Reading a trigger does not clear it.
bool Animator::GetBool(int id) const {
    const ParameterValue* p = ParameterForRead(id, ParamType::Bool, "GetBool");
    return p && p->b;
}

float Animator::GetFloat(int id) const {
    const ParameterValue* p = ParameterForRead(id, ParamType::Float, "GetFloat");
    return p ? p->f : 0.0f;
}

int Animator::GetInteger(int id) const {
    const ParameterValue* p = ParameterForRead(id, ParamType::Int, "GetInteger");
    return p ? p->i : 0;
}

int Animator::parameterCount() const {
    const AnimatorGraph* graph = EnsureGraph();
    return graph ? static_cast<int>(graph->parameters.size()) : 0;
}

// ---- States ----

bool Animator::FindLayerAndState(int stateHash, int& layer, int& state, const char* operation) {
    const AnimatorGraph* graph = EnsureGraph();
    if (!graph) {
        // Called only for its warning; the hash is a state's, but with no graph the lookup ends
        // before the hash is used.
        FindParameter(stateHash, operation);  // reports the missing controller
        return false;
    }
    // Upper bound first, so the lookup below gets a layer that exists: with two layers, 0 and 1
    // pass and 2 is refused.
    if (layer >= static_cast<int>(graph->layers.size())) {
        if (FirstWarning(stateHash ^ 0x3c)) {
            Warn(fmt::format("{0}: there is no layer {1}", operation, layer));
        }
        return false;
    }
    // Any negative layer means a search in layer order, and `layer` is overwritten with the one
    // found, so callers can index layers_ with it afterwards. If two layers have the state, the
    // lower one wins.
    if (layer < 0) {
        for (size_t i = 0; i < graph->layers.size(); ++i) {
            state = graph->FindState(static_cast<int>(i), stateHash);
            if (state >= 0) {
                layer = static_cast<int>(i);
                return true;
            }
        }
    } else {
        state = graph->FindState(layer, stateHash);
        if (state >= 0) {
            return true;
        }
    }
    if (FirstWarning(stateHash ^ 0x7a)) {
        Warn(fmt::format("{0}: controller '{1}' has no state with hash {2}", operation,
                         controller_->name(), stateHash));
    }
    return false;
}

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    int state = -1;
    if (!FindLayerAndState(stateHash, layer, state, "Play")) {
        return;
    }
    LayerRuntime& runtime = layers_[layer];
    // Negative infinity is kKeepTime. If the state is the layer's current one, its time runs on
    // and only the transition away from it is dropped. A state that is merely the transition's
    // target does not count as current and starts again from 0.
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
        if (runtime.current.state == state) {
            runtime.inTransition = false;
            return;
        }
        normalizedTime = 0.0f;
    }
    if (!std::isfinite(normalizedTime)) {
        normalizedTime = 0.0f;
    }
    // Playback counts clip seconds, so 0.5 of a 2 second clip becomes 1.0.
    const double time = static_cast<double>(normalizedTime) * ClipLength(layer, state);
    runtime.inTransition = false;
    // Both times are set to the start so that the jump itself does not count as time passed, and
    // the playback is marked fresh so events at the start time still fire.
    runtime.current = Playback{state, time, time, true};
}

void Animator::PlayInFixedTime(int stateHash, int layer, float fixedTime) {
    // Passed on before the conversion, because the isfinite test below would turn the keep value
    // into a restart at 0.
    if (std::isinf(fixedTime) && fixedTime < 0.0f) {
        Play(stateHash, layer, kKeepTime);
        return;
    }
    int state = -1;
    if (!FindLayerAndState(stateHash, layer, state, "PlayInFixedTime")) {
        return;
    }
    // Play multiplies by the clip length again: 1.5 seconds into a 2 second clip is passed as 0.75
    // and comes back as 1.5. `layer` is already resolved, so Play finds the same state.
    Play(
        stateHash, layer,
        std::isfinite(fixedTime) ? static_cast<float>(fixedTime / ClipLength(layer, state)) : 0.0f);
}

void Animator::CrossFade(int stateHash, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int state = -1;
    if (!FindLayerAndState(stateHash, layer, state, "CrossFade")) {
        return;
    }
    const LayerRuntime& runtime = layers_[layer];
    // During a transition its target is the source of the new blend, so the duration is measured
    // against that state.
    const int source = runtime.inTransition ? runtime.next.state : runtime.current.state;
    // The fraction is of the source's playing time, not its clip length: 0.25 of a 2 second clip
    // at speed 2 gives 0.25 seconds, since one pass takes 1 second. Negative or non-finite
    // fractions give 0.
    const double duration =
        std::isfinite(normalizedTransitionDuration)
            ? std::max(0.0f, normalizedTransitionDuration) * SecondsPerPass(layer, source)
            : 0.0;
    const double offset = std::isfinite(normalizedTimeOffset) ? normalizedTimeOffset : 0.0;
    // The offset is scaled by the target's clip length, not the source's: 0.5 into a 4 second
    // target starts it at 2 seconds.
    StartTransition(layer, state, duration, offset * ClipLength(layer, state), false);
}

void Animator::CrossFadeInFixedTime(int stateHash, float transitionSeconds, int layer,
                                    float fixedTimeOffset) {
    int state = -1;
    if (!FindLayerAndState(stateHash, layer, state, "CrossFadeInFixedTime")) {
        return;
    }
    const double duration =
        std::isfinite(transitionSeconds) ? std::max(0.0f, transitionSeconds) : 0.0;
    // Already in clip seconds, so unlike CrossFade neither value is scaled by a length or speed.
    const double offset = std::isfinite(fixedTimeOffset) ? fixedTimeOffset : 0.0;
    StartTransition(layer, state, duration, offset, false);
}

// Null means no graph, no state or a state without a clip. The layer is not checked, so callers
// must pass one that exists.
const AnimationClip* Animator::ClipOf(int layer, int state) const {
    if (!graph_ || state < 0) {
        return nullptr;
    }
    return graph_->layers[layer].states[state].motion.Get();
}

double Animator::ClipLength(int layer, int state) const {
    const AnimationClip* clip = ClipOf(layer, state);
    return clip ? clip->length() : 1.0;  // an empty state lasts a second, as in Unity
}

// Reads the live parameter, so changing it affects the state's speed at once. The state must not
// be negative; StateSpeed checks that before calling.
float Animator::SpeedMultiplier(int layer, int state) const {
    const int parameter = graph_->layers[layer].states[state].speedParameter;
    return parameter >= 0 ? parameters_[parameter].f : 1.0f;
}

double Animator::StateSpeed(int layer, int state) const {
    if (state < 0) {
        return 0.0;
    }
    return static_cast<double>(graph_->layers[layer].states[state].speed) *
           SpeedMultiplier(layer, state);
}

double Animator::SecondsPerPass(int layer, int state) const {
    if (state < 0) {
        return 0.0;
    }
    const double speed = std::abs(StateSpeed(layer, state));
    const double length = ClipLength(layer, state);
    // The sign is dropped because a reversed pass takes just as long: a 3 second clip at speed
    // -1.5 takes 2 seconds. A state that is nearly stopped reports its plain clip length, which
    // avoids dividing by almost zero.
    return speed > 1e-6 ? length / speed : length;
}

AnimatorStateInfo Animator::MakeInfo(int layer, const Playback& playback) const {
    AnimatorStateInfo info;
    if (!graph_ || playback.state < 0) {
        return info;
    }
    const AnimatorGraph::State& state = graph_->layers[layer].states[playback.state];
    const AnimationClip* clip = state.motion.Get();
    info.shortNameHash = state.shortNameHash;
    info.fullPathHash = state.fullPathHash;
    info.tagHash = state.tagHash;
    // Loops are not wrapped, so 5 seconds into a 2 second clip gives 2.5: two full passes and half
    // of the third. The division uses the clip length because playback time is in clip seconds,
    // whatever the speed.
    info.normalizedTime = static_cast<float>(playback.time / ClipLength(layer, playback.state));
    // The length reported is the time a pass takes at the current speed, so it changes with the
    // speed parameter, while normalizedTime does not depend on it directly.
    info.length = static_cast<float>(SecondsPerPass(layer, playback.state));
    info.speed = state.speed;
    info.speedMultiplier = SpeedMultiplier(layer, playback.state);
    info.loop = clip && clip->isLooping();
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!EnsureGraph() || layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return {};
    }
    return MakeInfo(layer, layers_[layer].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    // IsInTransition also refreshes the graph and checks the layer's range, so layers_ can be
    // indexed below without another test.
    if (!IsInTransition(layer)) {
        return {};
    }
    return MakeInfo(layer, layers_[layer].next);
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
    if (!IsInTransition(layer)) {
        return {};
    }
    const LayerRuntime& runtime = layers_[layer];
    AnimatorTransitionInfo info;
    info.duration = static_cast<float>(runtime.transitionDuration);
    // Share of the blend done: 0.1 of 0.4 seconds gives 0.25.
    info.normalizedTime =
        static_cast<float>(runtime.transitionElapsed / runtime.transitionDuration);
    info.anyState = runtime.transitionFromAnyState;
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return EnsureGraph() && layer >= 0 && layer < static_cast<int>(layers_.size()) &&
           layers_[layer].inTransition;
}

bool Animator::HasState(int layer, int stateHash) const {
    const AnimatorGraph* graph = EnsureGraph();
    return graph && graph->FindState(layer, stateHash) >= 0;
}

int Animator::layerCount() const {
    const AnimatorGraph* graph = EnsureGraph();
    return graph ? static_cast<int>(graph->layers.size()) : 0;
}

std::string_view Animator::GetLayerName(int layer) const {
    const AnimatorGraph* graph = EnsureGraph();
    if (!graph || layer < 0 || layer >= static_cast<int>(graph->layers.size())) {
        return {};
    }
    return graph->layers[layer].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    const AnimatorGraph* graph = EnsureGraph();
    if (!graph) {
        return -1;
    }
    for (size_t i = 0; i < graph->layers.size(); ++i) {
        if (graph->layers[i].name == layerName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (!EnsureGraph() || layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return 0.0f;
    }
    // The base layer's stored weight may hold an authored default, but it is not reported.
    return layer == 0 ? 1.0f : layers_[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (!EnsureGraph() || layer <= 0 || layer >= static_cast<int>(layers_.size()) ||
        !std::isfinite(weight)) {
        return;
    }
    // Values outside 0 to 1 are clamped, so 1.7 is stored as 1; layer 0, unknown layers and
    // non-finite weights were turned away above without a warning.
    layers_[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---- The frame ----

void Animator::Evaluate(float deltaSeconds) {
    if (!EnsureGraph()) {
        return;
    }
    // Must follow EnsureGraph, which clears bound_ when the graph changes, and come before
    // ApplyPose, which needs bones that match this graph.
    if (!bound_) {
        BindBones();
    }
    // A frame of 0.02 seconds at speed 0.5 advances 0.01. A non-finite delta counts as 0, so the
    // pose is still applied but time stands still.
    const double delta = std::isfinite(deltaSeconds)
                             ? static_cast<double>(deltaSeconds) * static_cast<double>(speed_)
                             : 0.0;
    // All layers advance before any pose is applied, so the pose shows the same moment on each of
    // them.
    for (size_t i = 0; i < layers_.size(); ++i) {
        AdvanceLayer(static_cast<int>(i), delta);
    }
    ApplyPose();
    if (applyRootMotion_) {
        ApplyRootMotion();
    }
    // Kept last because a receiver may change or destroy this animator; no member may be touched
    // after this call.
    DispatchEvents();
}

void Animator::DispatchEvents() {
    // The guard also protects receivers_ and receiverScratch_, which a nested dispatch would
    // otherwise clear while the outer loop is walking them.
    if (dispatching_) {
        return;  // an evaluation from inside a receiver: the outer loop sends these too
    }
    dispatching_ = true;
    // A local reference, so it can still be tested after a receiver has destroyed the animator and
    // its members are gone.
    Ref<Animator> self(this);
    // Goes by index and reads the size each time because a receiver may evaluate this animator and
    // add to the queue. The entry is copied for the same reason: growth can move the vector's
    // elements.
    for (size_t i = 0; i < pendingEvents_.size(); ++i) {
        const PendingEvent entry = pendingEvents_[i];
        const AnimationClip* clip = entry.clip.Get();
        // The clip may be gone, or have fewer events, by the time its entry is reached; such an
        // entry is skipped and the rest still go out.
        if (!clip || entry.index >= clip->events().size()) {
            continue;
        }
        const AnimationEvent& event = clip->events()[entry.index];
        // Receivers are gathered again for each event, since handling the previous one may have
        // added or removed components.
        receiverScratch_.clear();
        gameObject()->GetComponents<IAnimationEventReceiver>(receiverScratch_);
        receivers_.clear();
        for (IAnimationEventReceiver* receiver : receiverScratch_) {
            // Holding them as Refs lets the loop below see that a receiver was destroyed by one
            // called before it; the raw pointers could not show that.
            receivers_.emplace_back(receiver);
        }
        if (receivers_.empty() && !warnedNoReceiver_) {
            warnedNoReceiver_ = true;
            Log::Warning("Animator on '{0}': animation event '{1}' of clip '{2}' has no receiver",
                         gameObject()->name(), event.functionName, clip->name());
        }
        for (size_t r = 0; r < receivers_.size(); ++r) {
            IAnimationEventReceiver* receiver = receivers_[r].Get();
            if (!receiver) {
                continue;
            }
            // The interface need not be an Object, so the call is reported under the receiver if
            // it is one and under this animator if not.
            const Object* owner = dynamic_cast<const Object*>(receiver);
            SafeCall(owner ? *owner : static_cast<const Object&>(*this), "OnAnimationEvent",
                     [&] { receiver->OnAnimationEvent(event); });
            // Leaves without resetting dispatching_ or the queue, as both belonged to the
            // destroyed animator.
            if (!self) {
                return;  // a receiver destroyed this animator
            }
        }
    }
    // Emptied only once the loop has ended, so indices stay valid and entries queued meanwhile are
    // sent in this same run.
    pendingEvents_.clear();
    receivers_.clear();
    dispatching_ = false;
}

}  // namespace engine
