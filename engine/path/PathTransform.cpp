#include "engine/path/PathTransform.hpp"

namespace engine {

glm::mat4 PathTransform::ToMatrix() const {
    // A quaternion that is not unit length would also scale and shear; a zero one means "none".
    const float norm = glm::length(rotation);
    const glm::quat unit = norm > 1e-6f ? rotation / norm : glm::identity<glm::quat>();
    glm::mat4 m = glm::mat4_cast(unit);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.0f);
    return m;
}

}  // namespace engine
