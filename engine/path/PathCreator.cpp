#include "engine/path/PathCreator.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

const BezierPath& PathCreator::Path() {
    if (!built_) {
        path_ = BezierPath::FromAnchors(anchors, closed, tension);
        built_ = true;
    }
    return path_;
}

PathView PathCreator::View() {
    return PathView(Path(), transform()->localToWorldMatrix());
}

void PathCreator::SetAnchors(std::vector<glm::vec3> newAnchors) {
    anchors = std::move(newAnchors);
    built_ = false;
}

}  // namespace engine
