#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/AnimationEvent.hpp"
#include "engine/assets/DataAsset.hpp"
#include "engine/assets/FieldVisitor.hpp"

namespace engine {

struct Vector3Key {
    float time = 0.0f;
    glm::vec3 value{0.0f};
    void VisitFields(FieldVisitor& v) {
        Field(v, "time", time);
        Field(v, "value", value);
    }
};

// In content the value is written as Euler angles in degrees.
struct QuaternionKey {
    float time = 0.0f;
    glm::quat value{1.0f, 0.0f, 0.0f, 0.0f};
    void VisitFields(FieldVisitor& v) {
        Field(v, "time", time);
        Field(v, "value", value);
    }
};

struct FloatKey {
    float time = 0.0f;
    float value = 0.0f;
    void VisitFields(FieldVisitor& v) {
        Field(v, "time", time);
        Field(v, "value", value);
    }
};

// The keys of one bone. `path` is the bone's name (found anywhere below the animator) or a
// slash-separated path from the animator's object ("Hips/Spine"); "" is the animator's own
// object. An empty key list leaves that part of the pose alone. Rotations turn along the
// shorter arc between keys, so a turn of more than 180 degrees needs a key in between.
struct BoneTrack {
    std::string path;
    std::vector<Vector3Key> position;
    std::vector<QuaternionKey> rotation;
    std::vector<Vector3Key> scale;
    void VisitFields(FieldVisitor& v) {
        Field(v, "path", path);
        Field(v, "position", position);
        Field(v, "rotation", rotation);
        Field(v, "scale", scale);
    }
};

// A blend-shape weight over time, on the IBlendShapeTarget of the object at `path`.
struct BlendShapeCurve {
    std::string path;
    std::string shape;
    std::vector<FloatKey> keys;
    void VisitFields(FieldVisitor& v) {
        Field(v, "path", path);
        Field(v, "shape", shape);
        Field(v, "keys", keys);
    }
};

struct BonePose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// Keyframed bone tracks, blend-shape curves and events. Keys are joined linearly (rotations
// by slerp) and held before the first and after the last key.
//
// Content: {"type": "AnimationClip", "name": "Run", "fields": {"length": 1, "loop": true,
//   "tracks": [{"path": "Hips", "position": [{"time": 0, "value": [0, 0, 0]}, ...],
//               "rotation": [{"time": 0, "value": [0, 90, 0]}], "scale": []}],
//   "blendShapes": [{"path": "Body", "shape": "Smile", "keys": [{"time": 0, "value": 0}]}],
//   "events": [{"time": 0.5, "functionName": "Footstep", "objectReferenceParameter": "Hit"}]}}
// A length of 0 (the default) means the time of the last key or event.
//
// Code: AnimationClip::Create("Wave", 1.0f, true), then AddPositionKey / AddRotationKey /
// AddScaleKey / AddBlendShapeKey / AddEvent in any order (keys are kept sorted).
class AnimationClip : public DataAsset {
public:
    AnimationClip() = default;
    static std::unique_ptr<AnimationClip> Create(std::string name, float length = 0.0f,
                                                 bool loop = false);

    void VisitFields(FieldVisitor& v) override;

    // Seconds; at least a tiny positive number so that normalised time is defined.
    float length() const;
    bool isLooping() const { return loop_; }
    void SetLength(float seconds);
    void SetLooping(bool loop) { loop_ = loop; }

    void AddPositionKey(std::string_view path, float time, const glm::vec3& value);
    void AddRotationKey(std::string_view path, float time, const glm::quat& value);
    void AddScaleKey(std::string_view path, float time, const glm::vec3& value);
    void AddBlendShapeKey(std::string_view path, std::string_view shape, float time, float weight);
    void AddEvent(AnimationEvent event);

    const std::vector<BoneTrack>& tracks() const;
    const std::vector<BlendShapeCurve>& blendShapes() const;
    // Sorted by time (authored order among equal times).
    const std::vector<AnimationEvent>& events() const;

    // The track's pose at `time` (clip seconds, clamped to the keys) over `pose`: parts the
    // track has no keys for are left as they are.
    static void SampleTrack(const BoneTrack& track, float time, BonePose& pose);
    static float SampleCurve(const std::vector<FloatKey>& keys, float time);

    // Sorts keys and events, drops non-finite ones and works out the length. Runs by itself
    // before the first read; warnings name the clip and what was fixed.
    void Prepare() const;

private:
    BoneTrack& TrackFor(std::string_view path);

    float length_ = 0.0f;
    bool loop_ = false;
    mutable std::vector<BoneTrack> tracks_;
    mutable std::vector<BlendShapeCurve> blendShapes_;
    mutable std::vector<AnimationEvent> events_;
    mutable float resolvedLength_ = 0.0f;
    mutable bool prepared_ = false;
};

}  // namespace engine
