// The pose side of Animator: binding tracks to bones, sampling, blending and writing.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/anim/IBlendShapeTarget.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/math/Quaternions.hpp"

namespace engine {

namespace {

// Searches depth first: a child is tested, then everything below it, before its next sibling. A
// match deep under the first child therefore wins over a direct second child of the same name. The
// parent itself is not tested.
Transform* FindDescendant(const Transform& parent, std::string_view name) {
    for (size_t i = 0; i < parent.childCount(); ++i) {
        Transform* child = parent.GetChild(i);
        if (child->gameObject()->name() == name) {
            return child;
        }
        if (Transform* found = FindDescendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Moves a towards b in place: w = 0 leaves a as it was, w = 1 gives b.
void Blend(BonePose& a, const BonePose& b, float w) {
    a.position += (b.position - a.position) * w;
    a.rotation = Quaternions::Slerp(a.rotation, b.rotation, w);
    a.scale += (b.scale - a.scale) * w;
}

// Maps playback time to a time within the clip. With length 2, a looping time of 5 gives 1, and
// -0.5 gives 1.5, because fmod keeps the sign of its first argument. Without looping, 5 gives 2
// and -0.5 gives 0.
double LocalTime(double time, double length, bool loop) {
    if (!loop) {
        return std::clamp(time, 0.0, length);
    }
    double local = std::fmod(time, length);
    return local < 0.0 ? local + length : local;
}

}  // namespace

// Drops the old contents as well as resizing. A mask entry of 0 means that no clip has driven that
// bone or shape.
void Animator::Pose::Resize(size_t boneCount, size_t shapeCount) {
    bones.assign(boneCount, {});
    boneMask.assign(boneCount, 0);
    shapes.assign(shapeCount, 0.0f);
    shapeMask.assign(shapeCount, 0);
}

// An empty path is the animator's own transform, a bare name matches at any depth, and a path with
// slashes is walked one segment at a time from the animator.
Transform* Animator::FindBone(const std::string& path) const {
    Transform* node = transform();
    if (path.empty()) {
        return node;
    }
    if (path.find('/') == std::string::npos) {
        return FindDescendant(*node, path);
    }
    size_t start = 0;
    while (node && start <= path.size()) {
        // After the last slash, find returns npos, the largest size_t, so min picks the end of the
        // path. For "Hips/Spine" the segments are 0 to 4 and 5 to 10; start then becomes 11 and
        // ends the loop.
        const size_t slash = std::min(path.find('/', start), path.size());
        node = node->Find(std::string_view(path).substr(start, slash - start));
        start = slash + 1;
    }
    return node;
}

// Resolves every state's tracks and curves to indices into bones_ and shapes_, so that sampling
// needs no name lookups. The bindings rest on the graph's layers and states and on the order of
// each clip's tracks and curves, so they hold only while those stay the same.
void Animator::BindBones() {
    bound_ = true;
    bones_.clear();
    shapes_.clear();
    stateBindings_.clear();
    layerBindingOffset_.clear();
    rootBone_ = -1;
    std::vector<std::string> missing;  // reported once per binding
    auto reportMissing = [&](const std::string& what, const std::string& clip) {
        if (std::find(missing.begin(), missing.end(), what) != missing.end()) {
            return;
        }
        missing.push_back(what);
        Log::Warning("Animator on '{0}': clip '{1}' animates {2}, which is not below it; skipped",
                     gameObject()->name(), clip, what);
    };
    auto bindBone = [&](const std::string& path, const std::string& clip) -> int {
        Transform* bone = FindBone(path);
        if (!bone) {
            reportMissing("bone '" + path + "'", clip);
            return -1;
        }
        // Clips that animate the same bone share one entry, which lets their poses be blended
        // index by index.
        for (size_t i = 0; i < bones_.size(); ++i) {
            if (bones_[i].transform.Get() == bone) {
                return static_cast<int>(i);
            }
        }
        // The defaults are the bone's local values at the moment of binding. Bones that the
        // sampled clip has no track for are posed with them.
        bones_.push_back({Ref<Transform>(bone),
                          {bone->localPosition(), bone->localRotation(), bone->localScale()}});
        if (bone == transform()) {
            rootBone_ = static_cast<int>(bones_.size()) - 1;
        }
        return static_cast<int>(bones_.size()) - 1;
    };
    auto bindShape = [&](const BlendShapeCurve& curve, const std::string& clip) -> int {
        Transform* node = FindBone(curve.path);
        IBlendShapeTarget* target =
            node ? node->gameObject()->GetComponent<IBlendShapeTarget>() : nullptr;
        const int index = target ? target->GetBlendShapeIndex(curve.shape) : -1;
        if (index < 0) {
            reportMissing("blend shape '" + curve.path + ":" + curve.shape + "'", clip);
            return -1;
        }
        for (size_t i = 0; i < shapes_.size(); ++i) {
            if (shapes_[i].target.Get() == target && shapes_[i].index == index) {
                return static_cast<int>(i);
            }
        }
        shapes_.push_back(
            {Ref<IBlendShapeTarget>(target), index, target->GetBlendShapeWeight(index)});
        return static_cast<int>(shapes_.size()) - 1;
    };

    for (const AnimatorGraph::Layer& layer : graph_->layers) {
        // Bindings of all layers lie in one flat list. Layers with 3 and 2 states get offsets 0
        // and 3, so state 1 of layer 1 is binding 4.
        layerBindingOffset_.push_back(stateBindings_.size());
        for (const AnimatorGraph::State& state : layer.states) {
            StateBinding binding;
            if (const AnimationClip* clip = state.motion.Get()) {
                for (const BoneTrack& track : clip->tracks()) {
                    const int bone = bindBone(track.path, clip->name());
                    // The test for bone >= 0 matters: rootBone_ is -1 until the animator's own
                    // transform is bound, and a track without a bone is -1 too, so the two would
                    // compare equal.
                    if (bone >= 0 && bone == rootBone_) {
                        binding.rootTrack = static_cast<int>(binding.trackBones.size());
                    }
                    // Failed lookups are stored as -1 rather than left out, so that entry i still
                    // belongs to the clip's track i. RootDelta relies on this when it uses
                    // rootTrack as an index into the clip's tracks.
                    binding.trackBones.push_back(bone);
                }
                for (const BlendShapeCurve& curve : clip->blendShapes()) {
                    binding.curveShapes.push_back(bindShape(curve, clip->name()));
                }
            }
            // A state without a clip still gets an empty binding, since lookups add the state's
            // index to the layer's offset.
            stateBindings_.push_back(std::move(binding));
        }
    }
    // The pose buffers are indexed like bones_ and shapes_, so they are sized once both lists are
    // complete.
    pose_.Resize(bones_.size(), shapes_.size());
    layerPose_.Resize(bones_.size(), shapes_.size());
    scratchPose_.Resize(bones_.size(), shapes_.size());
}

// Fills the whole of out, starting from the defaults, and marks in the masks what the clip drove.
// A state without a clip yields the defaults with empty masks.
void Animator::SamplePlayback(int layer, const Playback& playback, Pose& out) {
    for (size_t i = 0; i < bones_.size(); ++i) {
        out.bones[i] = bones_[i].defaults;
    }
    std::fill(out.boneMask.begin(), out.boneMask.end(), 0);
    for (size_t i = 0; i < shapes_.size(); ++i) {
        out.shapes[i] = shapes_[i].defaultWeight;
    }
    std::fill(out.shapeMask.begin(), out.shapeMask.end(), 0);
    const AnimationClip* clip = ClipOf(layer, playback.state);
    if (!clip) {
        return;
    }
    const StateBinding& binding = stateBindings_[layerBindingOffset_[layer] + playback.state];
    const float time =
        static_cast<float>(LocalTime(playback.time, clip->length(), clip->isLooping()));
    const auto& tracks = clip->tracks();
    for (size_t i = 0; i < tracks.size() && i < binding.trackBones.size(); ++i) {
        const int bone = binding.trackBones[i];
        if (bone >= 0) {
            AnimationClip::SampleTrack(tracks[i], time, out.bones[bone]);
            out.boneMask[bone] = 1;
        }
    }
    const auto& curves = clip->blendShapes();
    for (size_t i = 0; i < curves.size() && i < binding.curveShapes.size(); ++i) {
        const int shape = binding.curveShapes[i];
        if (shape >= 0) {
            out.shapes[shape] = AnimationClip::SampleCurve(curves[i].keys, time);
            out.shapeMask[shape] = 1;
        }
    }
}

// Overwrites scratchPose_ during a transition, so out must be a different buffer; ApplyPose passes
// pose_ and layerPose_.
void Animator::SampleLayer(int layer, Pose& out) {
    const LayerRuntime& runtime = layers_[layer];
    SamplePlayback(layer, runtime.current, out);
    if (!runtime.inTransition) {
        return;
    }
    SamplePlayback(layer, runtime.next, scratchPose_);
    // The weight of the next state: 0.1 elapsed of a duration of 0.4 gives 0.25.
    const float w = static_cast<float>(
        std::clamp(runtime.transitionElapsed / runtime.transitionDuration, 0.0, 1.0));
    for (size_t i = 0; i < out.bones.size(); ++i) {
        Blend(out.bones[i], scratchPose_.bones[i], w);
        // The masks are united so that a bone driven by only one of the two states still counts as
        // driven by the layer. It fades from or to its default during the transition.
        out.boneMask[i] |= scratchPose_.boneMask[i];
    }
    for (size_t i = 0; i < out.shapes.size(); ++i) {
        out.shapes[i] += (scratchPose_.shapes[i] - out.shapes[i]) * w;
        out.shapeMask[i] |= scratchPose_.shapeMask[i];
    }
}

// Layer 0 supplies the complete base pose, whatever its weight or masks; higher layers are then
// blended over it in order, and the result is written to the scene at the end.
void Animator::ApplyPose() {
    if (layers_.empty() || layers_[0].current.state < 0) {
        return;
    }
    SampleLayer(0, pose_);
    for (size_t layer = 1; layer < layers_.size(); ++layer) {
        const float weight = layers_[layer].weight;
        if (weight <= 0.0f || layers_[layer].current.state < 0) {
            continue;
        }
        SampleLayer(static_cast<int>(layer), layerPose_);
        for (size_t i = 0; i < pose_.bones.size(); ++i) {
            // A layer touches only what its clips drive; blending the rest would pull lower layers
            // towards the defaults. Layers build on each other: from 0, a layer at 10 with weight
            // 0.5 gives 5, and a next one at 20 with weight 0.5 gives 12.5.
            if (layerPose_.boneMask[i]) {
                Blend(pose_.bones[i], layerPose_.bones[i], weight);
            }
        }
        for (size_t i = 0; i < pose_.shapes.size(); ++i) {
            if (layerPose_.shapeMask[i]) {
                pose_.shapes[i] += (layerPose_.shapes[i] - pose_.shapes[i]) * weight;
            }
        }
    }
    for (size_t i = 0; i < bones_.size(); ++i) {
        Transform* bone = bones_[i].transform.Get();
        if (!bone) {
            continue;
        }
        const BonePose& pose = pose_.bones[i];
        // With root motion on, the root's position and rotation belong to ApplyRootMotion, which
        // adds to them; writing the sampled values here would undo that movement. Scale still
        // comes from the pose.
        const bool rootMoves = applyRootMotion_ && static_cast<int>(i) == rootBone_;
        // Each setter is called only when its value differs, so a bone at rest is not written to.
        if (!rootMoves && bone->localPosition() != pose.position) {
            bone->SetLocalPosition(pose.position);
        }
        if (!rootMoves && bone->localRotation() != pose.rotation) {
            bone->SetLocalRotation(pose.rotation);
        }
        if (bone->localScale() != pose.scale) {
            bone->SetLocalScale(pose.scale);
        }
    }
    for (size_t i = 0; i < shapes_.size(); ++i) {
        if (IBlendShapeTarget* target = shapes_[i].target.Get()) {
            target->SetBlendShapeWeight(shapes_[i].index, pose_.shapes[i]);
        }
    }
}

// Measures how far the root track moves between the playback's previous and current time. The
// result is false when time stood still or there is no clip or root track.
bool Animator::RootDelta(int layer, const Playback& playback, glm::vec3& position,
                         glm::quat& rotation) const {
    // Set before the early returns, so that a caller can blend the outputs as "no movement" even
    // when the result is false.
    position = glm::vec3(0.0f);
    rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const AnimationClip* clip = ClipOf(layer, playback.state);
    if (!clip || playback.time == playback.previousTime) {
        return false;
    }
    const int track = stateBindings_[layerBindingOffset_[layer] + playback.state].rootTrack;
    if (track < 0) {
        return false;
    }
    const BoneTrack& keys = clip->tracks()[track];
    auto sample = [&](double time) {
        BonePose pose;
        AnimationClip::SampleTrack(keys, static_cast<float>(time), pose);
        return pose;
    };
    // Reverse playback is measured forwards with the two times swapped, and the result is inverted
    // at the end.
    const bool backwards = playback.time < playback.previousTime;
    const double a = backwards ? playback.time : playback.previousTime;
    const double b = backwards ? playback.previousTime : playback.time;
    const double length = clip->length();
    // The number of the pass each time falls in. With length 2, times 1.5 and 4.5 are in passes 0
    // and 2. Clips that do not loop stay in pass 0, and their clamped times give no movement
    // beyond either end.
    const long loopA = clip->isLooping() ? static_cast<long>(std::floor(a / length)) : 0;
    const long loopB = clip->isLooping() ? static_cast<long>(std::floor(b / length)) : 0;
    const BonePose from = sample(LocalTime(a, length, clip->isLooping()));
    const BonePose to = sample(LocalTime(b, length, clip->isLooping()));
    if (loopA == loopB) {
        position = to.position - from.position;
        rotation = Quaternions::Inverse(from.rotation) * to.rotation;
    } else {
        // Through the end of this loop, whole loops, then from the start of the last one.
        const BonePose start = sample(0.0);
        const BonePose end = sample(length);
        // For times 1.5 to 4.5 with length 2 there is one whole loop; at one unit per second the
        // position is 0.5 + 2 + 0.5 = 3. The cap also bounds the rotation loop below when time
        // jumps very far.
        const long wholeLoops = std::min(loopB - loopA - 1, 64L);
        position = (end.position - from.position) +
                   static_cast<float>(wholeLoops) * (end.position - start.position) +
                   (to.position - start.position);
        const glm::quat cycle = Quaternions::Inverse(start.rotation) * end.rotation;
        rotation = Quaternions::Inverse(from.rotation) * end.rotation;
        for (long i = 0; i < wholeLoops; ++i) {
            rotation = rotation * cycle;
        }
        rotation = rotation * Quaternions::Inverse(start.rotation) * to.rotation;
    }
    if (backwards) {
        position = -position;
        rotation = Quaternions::Inverse(rotation);
    }
    return true;
}

// Moves the root by layer 0's delta alone. It works on top of the transform's present values, so
// each call adds another step.
void Animator::ApplyRootMotion() {
    if (rootBone_ < 0 || layers_.empty() || layers_[0].current.state < 0) {
        return;
    }
    Transform* root = bones_[rootBone_].transform.Get();
    if (!root) {
        return;
    }
    const LayerRuntime& runtime = layers_[0];
    glm::vec3 position;
    glm::quat rotation;
    bool moved = RootDelta(0, runtime.current, position, rotation);
    if (runtime.inTransition) {
        glm::vec3 nextPosition;
        glm::quat nextRotation;
        // RootDelta stands to the left of || so that it runs even when moved is already true; its
        // outputs are needed for the blend.
        moved = RootDelta(0, runtime.next, nextPosition, nextRotation) || moved;
        const float w = static_cast<float>(
            std::clamp(runtime.transitionElapsed / runtime.transitionDuration, 0.0, 1.0));
        position += (nextPosition - position) * w;
        rotation = Quaternions::Slerp(rotation, nextRotation, w);
    }
    if (!moved) {
        return;
    }
    // Position goes first, so the step is turned by the rotation the root had before this update's
    // turn is added.
    root->SetLocalPosition(root->localPosition() + root->localRotation() * position);
    // Normalizing keeps rounding errors from building up, since each result is the start of the
    // next product.
    root->SetLocalRotation(Quaternions::Normalize(root->localRotation() * rotation));
}

}  // namespace engine
