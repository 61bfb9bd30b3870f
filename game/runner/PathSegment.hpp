#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/path/PathCreator.hpp"
#include "game/dummy/PropertyData.hpp"
#include "game/runner/PathModificators.hpp"
#include "game/runner/PathSegmentData.hpp"

namespace splice {

class DummyBehaviour;

// One piece of the race course: a curve (the PathCreator on this object or its children) with a
// lane rectangle swept along it, the behaviour and ability that apply on it and the segments a
// runner may continue onto. Authored fields: behaviour, usageProperty, overrideData, order, size,
// clampSizeX, clampSizeY, center, path, childSegments, parentSegments.
//
// Geometry. The frame at normalised time t (0..1, clamped at the ends) has the curve point as
// origin and the curve rotation as axes (x right, y up, z along the curve). The lane rectangle
// lies in the frame's x-y plane, Size() wide and high, centred on Center(). Raw queries take a
// normalised lane position (0..1 across, 0..1 up); distance queries take lane offsets in world
// units from the lane centre and apply the position and rotation modificators. A distance maps
// to time by the curve's own length, so beyond the curve's end a runner stays at the end pose
// while its distance grows up to GetModifyLength(), the length after every length modificator.
//
// Effective shape values (Size, ClampSizeX, ClampSizeY, Center, Order) come from overrideData
// when it is set. Modificators are the components on this object implementing
// IPathModificator, collected in component order each time the segment is enabled. The point,
// rotation and length queries allocate nothing. A segment without a curve answers the origin
// and a length of 0, and is never chosen as a successor. Modificators live on this object and
// are expected to live as long as the segment (the level is destroyed as a whole).
//
// Successor choice (GetNearLinkedProjectData): among the children whose start rectangle holds
// the point (1 % of the lane size tolerance), the lowest Order wins, the earlier listed among
// equals; a `where` condition, when given, first narrows the choice to the children meeting it
// if any does. Linking (UpdateLinks) moves every child to its parent's end, depth first; a child
// list that loops back is reported and linking stops.
class PathSegment : public engine::Component, public IPathUpdate {
public:
    struct ProjectData {
        PathSegment* segment = nullptr;
        float distance = 0.0f;
        float x = 0.0f;
        float y = 0.0f;
        bool isOutX = false;
        bool isOutY = false;
        // "x:{0} y:{1} d:{2} isOutX: {3} isOutY: {4}"
        std::string ToString() const;
    };
    using ProjectPredicate = std::function<bool(const ProjectData&)>;

    engine::Ref<DummyBehaviour> behaviour;
    engine::Ref<PropertyData> usageProperty;
    engine::Ref<PathSegmentData> overrideData;
    int order = 0;
    glm::vec2 size{1.0f, 0.0f};
    glm::vec2 clampSizeX{0.0f, 1.0f};
    glm::vec2 clampSizeY{0.0f, 1.0f};
    glm::vec2 center{0.0f, 0.0f};
    engine::Ref<engine::PathCreator> path;
    std::vector<engine::Ref<PathSegment>> childSegments;
    std::vector<engine::Ref<PathSegment>> parentSegments;

    PathSegment() { receivesTicks_ = false; }

    glm::vec2 Size() const;
    glm::vec2 ClampSizeX() const;
    glm::vec2 ClampSizeY() const;
    glm::vec2 Center() const;
    int Order() const;
    engine::PathCreator* Path();
    std::vector<engine::Ref<PathSegment>>& ChildSegments() { return childSegments; }
    std::vector<engine::Ref<PathSegment>>& ParentSegments() { return parentSegments; }
    const std::vector<IPathModificator*>& Modificators() const { return modificators_; }

    glm::mat4 GetMatrix(float t);
    glm::vec3 GetRawPointAtTime(float x, float y, float t);
    glm::vec3 GetPointAtDistance(float x, float y, float distance);
    glm::quat GetRawRotationAtTime(float t);
    glm::quat GetRotationAtTime(float t);
    glm::quat GetRotationAtDistance(float distance);
    glm::vec2 NormalizeToOffset(float x, float y) const;
    glm::vec2 OffsetToNormalize(float x, float y) const;
    glm::vec2 ClapmOffset(float x, float y) const;
    float TimeToDistance(float t);
    float GetModifyLength();
    bool IsOut(float distance) { return distance >= GetModifyLength(); }
    float GetProjectAtTime(const glm::vec3& point);
    float GetProjectAtDistance(const glm::vec3& point);
    ProjectData GetProjectDataAtTime(const glm::vec3& point, float t);
    std::optional<ProjectData> GetNearLinkedProjectData(const glm::vec3& point,
                                                        const ProjectPredicate& where);

    bool HasModificator(const IPathModificator* modificator) const;
    template <typename T>
    bool HasModificator() const {
        for (IPathModificator* m : modificators_) {
            if (dynamic_cast<T*>(m) != nullptr) {
                return true;
            }
        }
        return false;
    }
    template <typename T>
    T* GetModificator() const {
        for (IPathModificator* m : modificators_) {
            if (T* found = dynamic_cast<T*>(m)) {
                return found;
            }
        }
        return nullptr;
    }

    void UpdateLinks(PathSegment* parent);
    void OnPathUpdate(PathSegment* pathSegment) override;

    void OnEnable() override;
    void VisitFields(engine::FieldVisitor& v) override;

private:
    // The curve's world pose at a normalised time, remembered for the last time asked: a racer
    // asks for the point and the rotation at the same place every tick.
    struct Frame {
        glm::vec3 point{0.0f};
        glm::quat rotation = glm::identity<glm::quat>();
    };
    const Frame& FrameAt(float t);
    const engine::BezierPath* Curve();
    float TimeAtDistance(float distance);
    glm::vec3 ToLanePoint(float x, float y) const;
    void UpdateLinks(PathSegment* parent, int depth);

    std::vector<IPathModificator*> modificators_;
    std::vector<IPathModificatorLength*> lengthModificators_;
    std::vector<IPathModificatorPosition*> positionModificators_;
    std::vector<IPathModifcatorRotation*> rotationModificators_;
    bool pathLookedUp_ = false;
    Frame frame_;
    float frameTime_ = 0.0f;
    std::uint32_t frameVersion_ = 0;
    const engine::PathCreator* frameCreator_ = nullptr;
    glm::mat4 frameLocalToWorld_{0.0f};
};

}  // namespace splice
