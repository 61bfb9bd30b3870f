/*
 * Registers enabled cameras in a shared list and converts points between world, viewport and
 * screen from the transform, the lens and the covered rect. World and screen are linked through
 * viewport space in both directions. The z of a converted point is the distance along the forward
 * axis, not a depth-buffer value, which lets ViewportToWorldPoint rebuild the view position
 * without inverting the projection matrix.
 */
#include "engine/render/Camera.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/render/EnabledList.hpp"

namespace engine {

Camera::Camera() {
    receivesTicks_ = false;
}

Camera::~Camera() {
    // Leaves no dangling pointer in the static list even if OnDisable did not run; Remove ignores
    // a camera that is already gone.
    EnabledList<Camera>::Remove(this);
}

void Camera::OnEnable() {
    EnabledList<Camera>::Add(this);
}

void Camera::OnDisable() {
    EnabledList<Camera>::Remove(this);
}

Camera* Camera::main(const World& world) {
    Camera* best = nullptr;
    for (Camera* camera : EnabledList<Camera>::items()) {
        if (camera->world() != &world) {
            continue;
        }
        // The first tagged camera in enable order wins at once, whatever its depth and even if it
        // is not rendered.
        if (camera->gameObject()->CompareTag("MainCamera")) {
            return camera;
        }
        // A rendered camera replaces an unrendered one, and the strict comparison keeps the
        // earlier of equals: depths 0, 2, 2 give the second camera.
        if (!best || (camera->rendered && (!best->rendered || camera->depth > best->depth))) {
            best = camera;
        }
    }
    return best;
}

void Camera::VisitFields(FieldVisitor& v) {
    Field(v, "fieldOfView", fieldOfView);
    Field(v, "nearClipPlane", nearClipPlane);
    Field(v, "farClipPlane", farClipPlane);
    Field(v, "orthographic", orthographic);
    Field(v, "orthographicSize", orthographicSize);
    Field(v, "clearFlags", clearFlags);
    Field(v, "backgroundColor", backgroundColor);
    Field(v, "depth", depth);
    Field(v, "rendered", rendered);
    Field(v, "cullingMask", cullingMask);
    Field(v, "drawAfterOverlays", drawAfterOverlays);
    Field(v, "rect", rect);
}

glm::vec4 Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // At least one pixel each way, so aspect() and ScreenToViewportPoint do not divide by zero
    // when the rect or the screen is empty.
    return glm::vec4(rect.x * w, rect.y * h, std::max(rect.z * w, 1.0f),
                     std::max(rect.w * h, 1.0f));
}

float Camera::aspect() const {
    const glm::vec4 r = pixelRect();
    return r.z / r.w;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform& t = *transform();
    // The transform's scale is left out, so view-space distances stay in world units.
    return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    return glm::inverse(cameraToWorldMatrix());
}

namespace {

// Guards the lens against authored nonsense (zero or reversed planes, NaN).
void SaneLens(float& nearPlane, float& farPlane, float& fov) {
    // The tests are written as !(a > b) so that NaN fails them and is replaced too. The near plane
    // goes first because the far plane's minimum is derived from it: near 0.3 with far 0.1 gives
    // far 0.301.
    if (!(nearPlane > 1e-4f))
        nearPlane = 1e-4f;
    if (!(farPlane > nearPlane + 1e-3f))
        farPlane = nearPlane + 1e-3f;
    if (!(fov > 0.01f))
        fov = 0.01f;
    if (fov > 179.0f)
        fov = 179.0f;
}

}  // namespace

glm::mat4 Camera::projectionMatrix() const {
    float nearPlane = nearClipPlane, farPlane = farClipPlane, fov = fieldOfView;
    SaneLens(nearPlane, farPlane, fov);
    if (orthographic) {
        const float h = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
        const float w = h * aspect();
        // LH_NO fits a view space that looks along +Z and GL's clip depth of -1 to 1.
        return glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(fov), aspect(), nearPlane, farPlane);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 view = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
    const glm::vec4 clip = projectionMatrix() * glm::vec4(view, 1.0f);
    // In perspective, clip.w is 0 for a point in the camera's own plane; this keeps the division
    // finite. Behind the camera w is negative and x and y come out mirrored, so callers need the
    // sign of z to tell.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return glm::vec3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const glm::vec4 r = pixelRect();
    return glm::vec3(r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z);
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const glm::vec4 r = pixelRect();
    return glm::vec3((screen.x - r.x) / r.z, (screen.y - r.y) / r.w, screen.z);
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    glm::vec3 view;
    if (orthographic) {
        view = glm::vec3(ndcX * orthographicSize * aspect(), ndcY * orthographicSize, viewport.z);
    } else {
        // Half the view height at distance 1, scaled by z below. At 60 degrees it is tan 30 =
        // 0.577, so the top edge at z = 10 lies 5.77 above the axis.
        const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
        view = glm::vec3(ndcX * halfHeight * aspect() * viewport.z, ndcY * halfHeight * viewport.z,
                         viewport.z);
    }
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(view, 1.0f));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    const glm::vec3 start = ViewportToWorldPoint(glm::vec3(viewport, nearClipPlane));
    if (orthographic) {
        return Ray{start, transform()->forward()};
    }
    // A second point one unit deeper on the same viewport line gives the direction. Orthographic
    // lines run parallel, hence the plain forward vector above.
    const glm::vec3 far = ViewportToWorldPoint(glm::vec3(viewport, nearClipPlane + 1.0f));
    return Ray{start, glm::normalize(far - start)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    // The z of 0 has no effect: ViewportPointToRay takes x and y and sets its own depth.
    const glm::vec3 viewport = ScreenToViewportPoint(glm::vec3(screen, 0.0f));
    return ViewportPointToRay(glm::vec2(viewport));
}

}  // namespace engine
