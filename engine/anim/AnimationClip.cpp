/*
 * Keeps keyed bone tracks, blend-shape curves and events as they were added or loaded, and puts
 * them in order only when they are read. Every change to keys, events or length clears prepared_;
 * the next call to length(), tracks(), blendShapes() or events() runs Prepare, which cleans the
 * lists in place and works out the end time, so even a const read can write to the clip. The
 * sampling functions are static and search by bisection without calling Prepare, so the keys given
 * to them must already be sorted, as those from tracks() and blendShapes() are.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/math/Quaternions.hpp"

namespace engine {

namespace {

// Floor for the resolved length: a clip with no keys, no events and length 0 still lasts 0.0001 s.
constexpr float kMinimumLength = 1e-4f;

bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(const glm::vec3& v) {
    return Finite(v.x) && Finite(v.y) && Finite(v.z);
}
bool Finite(const glm::quat& q) {
    return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w);
}

// Drops keys with bad numbers, clamps negative times to 0 and sorts; returns the last time.
template <typename Key>
float CleanKeys(std::vector<Key>& keys, const std::string& clip, const std::string& what) {
    const size_t before = keys.size();
    // This has to come before the sort: NaN compares false with everything, which would break the
    // ordering std::stable_sort requires.
    std::erase_if(keys, [](const Key& k) { return !Finite(k.time) || !Finite(k.value); });
    if (keys.size() != before) {
        Log::Warning("AnimationClip '{0}': dropped {1} key(s) of {2} with a non-finite number",
                     clip, before - keys.size(), what);
    }
    bool negative = false;
    for (Key& key : keys) {
        if (key.time < 0.0f) {
            key.time = 0.0f;
            negative = true;
        }
    }
    if (negative) {
        Log::Warning("AnimationClip '{0}': keys of {1} before time 0 were moved to 0", clip, what);
    }
    // Stable, so keys with equal times keep their list order. That includes keys just moved to 0:
    // ones at -1 and -2, listed in that order, both land on 0 with the -2 key last.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    return keys.empty() ? 0.0f : keys.back().time;
}

// Index i of the segment [keys[i], keys[i+1]] holding `time` and the fraction along it.
template <typename Key>
size_t FindSegment(const std::vector<Key>& keys, float time, float& fraction) {
    // Finds the first key later than `time`, so the segment starts at the last key at or before
    // it. With keys at 0, 1, 1 and 2, time 1.5 gives segment 2 and fraction 0.5, and time 1 gives
    // segment 2 and fraction 0: the later of two equal keys wins.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Key& k) { return t < k.time; });
    // Before the first key, which is then held. An empty list also ends here with index 0, so
    // callers must rule that out before indexing.
    if (it == keys.begin()) {
        fraction = 0.0f;
        return 0;
    }
    size_t i = static_cast<size_t>(it - keys.begin()) - 1;
    // At or past the last key there is no segment to blend over, so the last key is held.
    if (i + 1 >= keys.size()) {
        fraction = 0.0f;
        return i;
    }
    const float span = keys[i + 1].time - keys[i].time;
    fraction = span > 0.0f ? (time - keys[i].time) / span : 1.0f;
    return i;
}

// Needs at least one key; SampleTrack checks that before calling.
glm::vec3 SampleVector(const std::vector<Vector3Key>& keys, float time) {
    float f = 0.0f;
    const size_t i = FindSegment(keys, time, f);
    if (i + 1 >= keys.size() || f <= 0.0f) {
        return keys[i].value;
    }
    return keys[i].value + (keys[i + 1].value - keys[i].value) * f;
}

glm::quat SampleRotation(const std::vector<QuaternionKey>& keys, float time) {
    float f = 0.0f;
    const size_t i = FindSegment(keys, time, f);
    if (i + 1 >= keys.size() || f <= 0.0f) {
        return keys[i].value;
    }
    return Quaternions::Slerp(keys[i].value, keys[i + 1].value, f);
}

}  // namespace

std::unique_ptr<AnimationClip> AnimationClip::Create(std::string name, float length, bool loop) {
    auto clip = std::make_unique<AnimationClip>();
    clip->SetName(std::move(name));
    clip->SetLength(length);
    clip->loop_ = loop;
    return clip;
}

void AnimationClip::VisitFields(FieldVisitor& v) {
    Field(v, "length", length_);
    Field(v, "loop", loop_);
    Field(v, "tracks", tracks_);
    Field(v, "blendShapes", blendShapes_);
    Field(v, "events", events_);
    // The visitor may have replaced any of these, so the next read prepares again. The length
    // visited is the authored one, so a 0 stays 0 instead of turning into the resolved time.
    prepared_ = false;
}

float AnimationClip::length() const {
    Prepare();
    return resolvedLength_;
}

void AnimationClip::SetLength(float seconds) {
    length_ = seconds;
    prepared_ = false;
}

// Finds the track by exact path or appends an empty one. The reference is good only until another
// track is appended, so callers add their key at once; prepared_ is cleared here on their behalf.
BoneTrack& AnimationClip::TrackFor(std::string_view path) {
    prepared_ = false;
    for (BoneTrack& track : tracks_) {
        if (track.path == path) {
            return track;
        }
    }
    tracks_.push_back(BoneTrack{std::string(path), {}, {}, {}});
    return tracks_.back();
}

void AnimationClip::AddPositionKey(std::string_view path, float time, const glm::vec3& value) {
    TrackFor(path).position.push_back({time, value});
}

void AnimationClip::AddRotationKey(std::string_view path, float time, const glm::quat& value) {
    TrackFor(path).rotation.push_back({time, value});
}

void AnimationClip::AddScaleKey(std::string_view path, float time, const glm::vec3& value) {
    TrackFor(path).scale.push_back({time, value});
}

void AnimationClip::AddBlendShapeKey(std::string_view path, std::string_view shape, float time,
                                     float weight) {
    prepared_ = false;
    // One curve per pair of path and shape: a known pair gains a key, a new pair starts a curve
    // with this key.
    for (BlendShapeCurve& curve : blendShapes_) {
        if (curve.path == path && curve.shape == shape) {
            curve.keys.push_back({time, weight});
            return;
        }
    }
    blendShapes_.push_back({std::string(path), std::string(shape), {{time, weight}}});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    prepared_ = false;
    events_.push_back(std::move(event));
}

const std::vector<BoneTrack>& AnimationClip::tracks() const {
    Prepare();
    return tracks_;
}

const std::vector<BlendShapeCurve>& AnimationClip::blendShapes() const {
    Prepare();
    return blendShapes_;
}

const std::vector<AnimationEvent>& AnimationClip::events() const {
    Prepare();
    return events_;
}

void AnimationClip::Prepare() const {
    if (prepared_) {
        return;
    }
    // The cleaned lists replace the originals, so a later run does not warn again about keys
    // already dropped or moved. length_ is left alone, so an invalid length warns on each run.
    prepared_ = true;
    const std::string& clip = name();
    float last = 0.0f;
    for (BoneTrack& track : tracks_) {
        const std::string bone = track.path.empty() ? std::string("the root") : track.path;
        last = std::max(last, CleanKeys(track.position, clip, bone + " position"));
        // Added rotations need not be unit length. Normalising before CleanKeys means a result
        // that is not finite is dropped too.
        for (QuaternionKey& key : track.rotation) {
            key.value = Quaternions::Normalize(key.value);
        }
        last = std::max(last, CleanKeys(track.rotation, clip, bone + " rotation"));
        last = std::max(last, CleanKeys(track.scale, clip, bone + " scale"));
    }
    for (BlendShapeCurve& curve : blendShapes_) {
        last = std::max(last, CleanKeys(curve.keys, clip, curve.path + ":" + curve.shape));
    }

    const size_t before = events_.size();
    std::erase_if(events_, [](const AnimationEvent& e) { return !Finite(e.time); });
    if (events_.size() != before) {
        Log::Warning("AnimationClip '{0}': dropped {1} event(s) with a non-finite time", clip,
                     before - events_.size());
    }
    for (AnimationEvent& event : events_) {
        if (event.functionName.empty()) {
            Log::Warning("AnimationClip '{0}': an event at {1}s has no function name", clip,
                         event.time);
        }
        event.time = std::max(event.time, 0.0f);
        // Events count towards the automatic length: with the last key at 0.8 and an event at 1.2,
        // the clip lasts 1.2 s.
        last = std::max(last, event.time);
    }
    std::stable_sort(
        events_.begin(), events_.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });

    float length = length_;
    if (!Finite(length) || length < 0.0f) {
        Log::Warning("AnimationClip '{0}': length {1} is not valid; using the last key time", clip,
                     length_);
        length = 0.0f;
    }
    // A positive authored length wins even when keys run past it; those keys stay in their tracks.
    if (length <= 0.0f) {
        length = last;
    }
    resolvedLength_ = std::max(length, kMinimumLength);
    for (AnimationEvent& event : events_) {
        if (event.time > resolvedLength_) {
            Log::Warning("AnimationClip '{0}': event '{1}' at {2}s is past the clip's end ({3}s)",
                         clip, event.functionName, event.time, resolvedLength_);
            // Capping at the end cannot disturb the sorted order. The move is permanent: an event
            // at 3 s in a 2 s clip stays at 2 s even if the clip is lengthened afterwards.
            event.time = resolvedLength_;
        }
    }
}

void AnimationClip::SampleTrack(const BoneTrack& track, float time, BonePose& pose) {
    if (!track.position.empty()) {
        pose.position = SampleVector(track.position, time);
    }
    if (!track.rotation.empty()) {
        pose.rotation = SampleRotation(track.rotation, time);
    }
    if (!track.scale.empty()) {
        pose.scale = SampleVector(track.scale, time);
    }
}

float AnimationClip::SampleCurve(const std::vector<FloatKey>& keys, float time) {
    // Unlike the vector and rotation samplers, this one accepts an empty list and gives weight 0.
    if (keys.empty()) {
        return 0.0f;
    }
    float f = 0.0f;
    const size_t i = FindSegment(keys, time, f);
    if (i + 1 >= keys.size() || f <= 0.0f) {
        return keys[i].value;
    }
    // Keys of 0 at 0 s and 100 at 2 s give 25 at 0.5 s, the fraction being 0.25.
    return keys[i].value + (keys[i + 1].value - keys[i].value) * f;
}

}  // namespace engine
