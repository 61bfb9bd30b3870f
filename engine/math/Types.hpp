#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// The engine uses glm's types directly; these short names only save typing.
// World frame: +X right, +Y up, +Z forward, left-handed; angles in degrees.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

}  // namespace engine
