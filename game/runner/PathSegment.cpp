// Placeholder bodies; the real segment geometry replaces them.
#include "game/runner/PathSegment.hpp"

#include "game/runner/DummyBehaviour.hpp"

namespace splice {

std::string PathSegment::ProjectData::ToString() const {
    return {};
}
glm::vec2 PathSegment::Size() const {
    return size;
}
glm::vec2 PathSegment::ClampSizeX() const {
    return clampSizeX;
}
glm::vec2 PathSegment::ClampSizeY() const {
    return clampSizeY;
}
glm::vec2 PathSegment::Center() const {
    return center;
}
int PathSegment::Order() const {
    return order;
}
engine::PathCreator* PathSegment::Path() {
    return path.Get();
}
glm::mat4 PathSegment::GetMatrix(float) {
    return glm::mat4(1.0f);
}
glm::vec3 PathSegment::GetRawPointAtTime(float, float, float) {
    return {};
}
glm::vec3 PathSegment::GetPointAtDistance(float, float, float) {
    return {};
}
glm::quat PathSegment::GetRawRotationAtTime(float) {
    return glm::identity<glm::quat>();
}
glm::quat PathSegment::GetRotationAtTime(float) {
    return glm::identity<glm::quat>();
}
glm::quat PathSegment::GetRotationAtDistance(float) {
    return glm::identity<glm::quat>();
}
glm::vec2 PathSegment::NormalizeToOffset(float, float) const {
    return {};
}
glm::vec2 PathSegment::OffsetToNormalize(float, float) const {
    return {};
}
glm::vec2 PathSegment::ClapmOffset(float x, float y) const {
    return {x, y};
}
float PathSegment::TimeToDistance(float) {
    return 0.0f;
}
float PathSegment::GetModifyLength() {
    return 0.0f;
}
float PathSegment::GetProjectAtTime(const glm::vec3&) {
    return 0.0f;
}
float PathSegment::GetProjectAtDistance(const glm::vec3&) {
    return 0.0f;
}
PathSegment::ProjectData PathSegment::GetProjectDataAtTime(const glm::vec3&, float) {
    return ProjectData{this};
}
std::optional<PathSegment::ProjectData> PathSegment::GetNearLinkedProjectData(
    const glm::vec3&, const ProjectPredicate&) {
    return std::nullopt;
}
bool PathSegment::HasModificator(const IPathModificator* modificator) const {
    for (IPathModificator* m : modificators_) {
        if (m == modificator) {
            return true;
        }
    }
    return false;
}
void PathSegment::UpdateLinks(PathSegment*) {}
void PathSegment::OnPathUpdate(PathSegment*) {}
void PathSegment::OnEnable() {}
void PathSegment::VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "behaviour", behaviour);
    engine::Field(v, "usageProperty", usageProperty);
    engine::Field(v, "overrideData", overrideData);
    engine::Field(v, "order", order);
    engine::Field(v, "size", size);
    engine::Field(v, "clampSizeX", clampSizeX);
    engine::Field(v, "clampSizeY", clampSizeY);
    engine::Field(v, "center", center);
    engine::Field(v, "path", path);
    engine::Field(v, "childSegments", childSegments);
    engine::Field(v, "parentSegments", parentSegments);
}

}  // namespace splice
