#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace splice {

class PathSegment;

// Components on a segment's own scene object that change its geometry or mark it. The segment
// collects them (in component order) each time it is enabled.
class IPathModificator {
public:
    virtual ~IPathModificator() = default;
};

class IPathModificatorLength : public virtual IPathModificator {
public:
    // The segment's length as runners see it, from the length so far.
    virtual float ModifyLenght(float lenght, PathSegment& segment) = 0;
};

class IPathModificatorPosition : public virtual IPathModificator {
public:
    virtual glm::vec3 ModifyPosition(const glm::vec3& position, float t, PathSegment& segment) = 0;
};

class IPathModifcatorRotation : public virtual IPathModificator {
public:
    virtual glm::quat ModifyRotation(const glm::quat& rotation, float t, PathSegment& segment) = 0;
};

class IPathModificatorGizmos : public virtual IPathModificator {
public:
    // Editor drawing; the game draws nothing.
    virtual void DrawGizmos(PathSegment& /*segment*/) {}
};

class IPathListener {
public:
    virtual ~IPathListener() = default;
};

class IPathUpdate : public virtual IPathListener {
public:
    // Linking of the course editor: a segment moves to its parent's end.
    virtual void OnPathUpdate(PathSegment* pathSegment) = 0;
};

}  // namespace splice
