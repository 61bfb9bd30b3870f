/*
 * Draws a world's frame through OpenGL. DrawFrame orders the cameras, gathers light, fog and sky
 * into one Environment, and calls RenderCamera for each camera, with the overlay passes between
 * the two camera groups and the final passes last. RenderCamera lets Collect cull and fill the
 * opaque and transparent lists, sorts them, then draws opaque items, sky, debug lines and
 * transparent items. BindMaterial skips GL calls by comparing with cached shader, material and
 * state. Code that sets such state directly must invalidate the cache, through ResetState or by
 * hand, or later draws inherit the wrong state.
 */
#include "engine/render/GlRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/Screen.hpp"
#include "engine/platform/Window.hpp"
#include "engine/render/BuiltinMaterials.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/EnabledList.hpp"
#include "engine/render/Gizmos.hpp"
#include "engine/render/GlApi.hpp"
#include "engine/render/GlLinePass.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/RenderSettings.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/Texture.hpp"
#include "engine/render/VertexLayout.hpp"

namespace engine {

namespace {

// Fewer repeats than this draw one by one: an instance buffer upload costs more than it saves.
constexpr size_t kMinInstances = 3;
// Caps one instance upload. A run of 2500 equal items goes out as 1024, 1024 and 452 instances; at
// 25 floats each, a full batch is 102400 bytes.
constexpr size_t kMaxInstances = 1024;

// Frustum planes (a, b, c, d with the normal pointing inside) of a view-projection matrix.
void ExtractPlanes(const glm::mat4& m, glm::vec4 (&planes)[6]) {
    // glm stores columns first, so m[column][row] has to be gathered across columns to get a row.
    // Each row yields one clip coordinate of a point: x, y, z and w.
    const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // A point is inside when -w <= x <= w, and likewise for y and z. The left bound x + w >= 0 is
    // therefore the plane row3 + row0, the right bound w - x >= 0 is row3 - row0.
    planes[0] = row3 + row0;
    planes[1] = row3 - row0;
    planes[2] = row3 + row1;
    planes[3] = row3 - row1;
    planes[4] = row3 + row2;
    planes[5] = row3 - row2;
    // Scaling the normal to length 1 turns the plane equation into a distance in world units,
    // which Visible needs to compare it with a radius. A plane with a zero normal is kept as it is
    // to avoid dividing by zero.
    for (glm::vec4& plane : planes) {
        const float length = glm::length(glm::vec3(plane));
        plane = length > 0.0f ? plane / length : plane;
    }
}

// Tests the sphere around the box, not the box itself: extents (3, 4, 0) give radius 5, so a
// centre 5.1 units behind any one plane is culled and one 4.9 behind is kept. The test errs
// towards keeping, as a box just outside may still pass.
bool Visible(const Bounds& bounds, const glm::vec4 (&planes)[6]) {
    const float radius = glm::length(bounds.extents);
    for (const glm::vec4& plane : planes) {
        if (glm::dot(glm::vec3(plane), bounds.center) + plane.w < -radius) {
            return false;
        }
    }
    return true;
}

// The shader to draw with: without the texture sampling when neither the material nor the
// renderer's overrides (if any) set a main texture.
Shader* DrawShader(Material& material, const MaterialPropertyBlock* overrides) {
    static const PropertyId kMainTex = PropertyToID("_MainTex");
    Shader* shader = material.shader();
    if (material.values().GetTexture(kMainTex) || (overrides && overrides->GetTexture(kMainTex))) {
        return shader;
    }
    return shader->Untextured();
}

// Mask 5 has bits 0 and 2 set, so layer 2 is shown and layer 1 is not. Layers outside 0 to 31 have
// no bit in the mask and count as visible; the range check also comes first because shifting a
// 32-bit value by 32 or more is undefined.
bool LayerVisible(int cullingMask, int layer) {
    return layer < 0 || layer > 31 || ((static_cast<unsigned>(cullingMask) >> layer) & 1u) != 0;
}

}  // namespace

// Without a window the null renderer is returned. Otherwise the context must be current before
// gl::Load looks up the functions, and loading must succeed before GlRenderer is built, since its
// constructor already makes GL objects. A null result means loading failed.
std::unique_ptr<Renderer> Renderer::Create(World& world, Window* window, std::string& error) {
    if (!window) {
        return CreateNull(world);
    }
    window->MakeCurrent();
    if (!gl::Load(&Window::GetProcAddress, error)) {
        return nullptr;
    }
    return std::make_unique<GlRenderer>(world, *window);
}

std::unique_ptr<Renderer> Renderer::CreateNull(World& world) {
    return std::make_unique<NullRenderer>(world);
}

GlRenderer::GlRenderer(World& world, Window& window) : Renderer(world), window_(window) {
    white_ = Texture::Solid("White", glm::vec4(1.0f));
    warmUpTriangle_ = std::make_unique<Mesh>("Warm-up triangle");
    warmUpTriangle_->SetVertices(
        {glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(1.0f, 0.0f, 0.0f)});
    warmUpTriangle_->SetNormals(
        {glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 0.0f, -1.0f)});
    warmUpTriangle_->SetTriangles({0, 1, 2});
    // Core profile GL refuses to draw without a bound vertex array, even when the shader reads no
    // attributes. DrawSky binds this one.
    gl::GenVertexArrays(1, &emptyVao_);
    cameras_.reserve(8);
    opaque_.reserve(1024);
    transparent_.reserve(256);
    instanceData_.reserve(64 * VertexLayout::kFloatsPerInstance);
    // llvmpipe and softpipe are Mesa's software rasterizers, recognised here by a case-sensitive
    // search of the driver description.
    const std::string& gpu = window_.glDescription();
    binsWholeFrames_ =
        gpu.find("llvmpipe") != std::string::npos || gpu.find("softpipe") != std::string::npos;
}

// The members that own GL objects are reset by hand because member destructors would run only
// after this body, when gl::Unload has already been called. GlLinePass, for one, deletes its
// buffers only while gl::Loaded() holds.
GlRenderer::~GlRenderer() {
    if (gl::Loaded()) {
        gl::DeleteVertexArrays(1, &emptyVao_);
        if (instanceVbo_ != 0) {
            gl::DeleteBuffers(1, &instanceVbo_);
        }
    }
    white_.reset();
    warmUpTriangle_.reset();
    linePass_.reset();
    gl::Unload();  // what is left of this context's objects dies with it
}

void GlRenderer::OnRender() {
    if (drawing_) {
        DrawFrame();
    }
}

// Makes the cache match nothing: -1 stands for unknown, so the next SetState issues its blend,
// cull and depth-write calls whatever the material asks for. Those three are not set here; only
// the fixed state that no material controls is.
void GlRenderer::ResetState() {
    currentShader_ = nullptr;
    currentMaterial_ = nullptr;
    lastHadOverrides_ = false;
    blendState_ = cullState_ = depthWriteState_ = -1;
    gl::Enable(GL_DEPTH_TEST);
    // Less-or-equal lets a fragment exactly on the far plane pass against a depth buffer cleared
    // to 1, which a backdrop drawn after the opaque pass depends on.
    gl::DepthFunc(GL_LEQUAL);
    gl::FrontFace(GL_CW);  // clockwise faces are front faces (left-handed meshes)
    gl::Disable(GL_SCISSOR_TEST);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void GlRenderer::DrawFrame() {
    const glm::ivec2 size = window_.DrawableSize();
    Screen::SetSize(size.x, size.y);
    stats_ = {};
    ResetState();

    cameras_.clear();
    // The enabled list is not limited to one world, so cameras of other worlds are filtered out
    // here, as Collect does for renderers.
    for (Camera* camera : EnabledList<Camera>::items()) {
        if (camera->world() == &world_ && camera->rendered) {
            cameras_.push_back(camera);
        }
    }
    // Insertion sort: stable, no allocation, few cameras.
    for (size_t i = 1; i < cameras_.size(); ++i) {
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) {
            std::swap(cameras_[j], cameras_[j - 1]);
        }
    }

    // Without a main light the colour is black, but the direction is still a unit vector, so
    // shaders that normalise or dot it get usable numbers.
    Environment environment{};
    const Light* light = Light::main(world_);
    environment.lightDirection =
        light ? light->transform()->forward() : glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
    environment.lightColor =
        light ? light->color * light->intensity : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const RenderSettings* settings = RenderSettings::Find(world_);
    static const RenderSettings defaults;  // made once: a component allocates
    const RenderSettings& s = settings ? *settings : defaults;
    environment.ambient = s.ambientLight;
    environment.fogColor = s.fogColor;
    // The third component is a switch for the shader: 1 with fog on, 0 with fog off.
    environment.fogParams =
        glm::vec4(s.fogStartDistance, s.fogEndDistance, s.fog ? 1.0f : 0.0f, 0.0f);
    environment.sky = s.skybox ? s.skybox.Get() : &BuiltinMaterials::Sky();

    gl::Viewport(0, 0, size.x, size.y);
    // Cameras do their own clearing. If none draws before the overlays, the overlays would land on
    // whatever colour the back buffer held, so it is cleared to opaque black here.
    const bool anyBeforeOverlays = std::any_of(
        cameras_.begin(), cameras_.end(), [](const Camera* c) { return !c->drawAfterOverlays; });
    if (!anyBeforeOverlays) {
        gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    bool anyAfterOverlays = false;
    for (Camera* camera : cameras_) {
        if (camera->drawAfterOverlays) {
            anyAfterOverlays = true;
            continue;
        }
        RenderCamera(*camera, environment);
        ++stats_.cameras;
    }

    // The last camera may have left a smaller viewport and scissor box, so both are opened to the
    // whole window before the overlay passes run.
    gl::Viewport(0, 0, size.x, size.y);
    gl::Disable(GL_SCISSOR_TEST);
    gl::BindVertexArray(0);
    RunOverlayPasses(FrameInfo{size.x, size.y, world_.time().frameCount()});
    // Overlay passes may change any GL state, so the cache is dropped even if no camera follows.
    ResetState();

    if (anyAfterOverlays) {
        // The overlay passes drew with their own state: nothing cached holds any more.
        for (Camera* camera : cameras_) {
            if (camera->drawAfterOverlays) {
                RenderCamera(*camera, environment);
                ++stats_.cameras;
            }
        }
        gl::Viewport(0, 0, size.x, size.y);
        gl::Disable(GL_SCISSOR_TEST);
        gl::BindVertexArray(0);
        ResetState();
    }

    if (finalPassCount() > 0) {
        RunFinalPasses(FrameInfo{size.x, size.y, world_.time().frameCount()});
        // A final pass draws with its own state: nothing cached holds any more.
        gl::Viewport(0, 0, size.x, size.y);
        gl::Disable(GL_SCISSOR_TEST);
        gl::BindVertexArray(0);
        ResetState();
    }
}

// Draws one camera into its own pixel rectangle. The camera values are stored in members first,
// because ApplyCameraUniforms reads them later, whenever a shader is first bound for this camera.
void GlRenderer::RenderCamera(Camera& camera, const Environment& environment) {
    environment_ = environment;
    // A new stamp makes each shader's stored stamp stale, so its camera uniforms are sent again
    // once for this camera.
    ++cameraStamp_;
    const glm::vec4 rect = camera.pixelRect();
    const auto x = static_cast<GLint>(std::lround(rect.x));
    const auto y = static_cast<GLint>(std::lround(rect.y));
    const auto w = static_cast<GLsizei>(std::lround(rect.z));
    const auto h = static_cast<GLsizei>(std::lround(rect.w));
    gl::Viewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor box. Without it, a camera covering half
    // the window would wipe the other half too.
    gl::Scissor(x, y, w, h);
    gl::Enable(GL_SCISSOR_TEST);
    // glClear also obeys the depth mask: after a transparent draw or the sky, which turn depth
    // writes off, the depth buffer would not be cleared. The cached value is set along with it to
    // stay true.
    gl::DepthMask(GL_TRUE);
    depthWriteState_ = 1;

    GLbitfield clear = 0;
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor:
            clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::Depth:
            clear = GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    const glm::vec4 background = camera.backgroundColor;
    gl::ClearColor(background.x, background.y, background.z, background.w);
    if (clear) {
        gl::Clear(clear);
    }

    const Transform& t = *camera.transform();
    cameraPosition_ = t.position();
    cameraForward_ = t.forward();
    viewProj_ = camera.viewProjectionMatrix();
    invViewProj_ = glm::inverse(viewProj_);
    viewportSize_ = glm::vec2(rect.z, rect.w);

    glm::vec4 planes[6];
    ExtractPlanes(viewProj_, planes);
    CameraView view{cameraPosition_, t.right(), t.up(), t.forward(), world_.time().frameCount()};
    Collect(camera, view, cameraPosition_, t.forward(), planes);

    // By queue, depth band, shader and material (few state changes), then near to far so the
    // depth test rejects hidden fragments early.
    // Repeats of one mesh come together so they can be drawn as instances.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.key != b.key) {
            return a.key < b.key;
        }
        if (a.mesh != b.mesh) {
            return a.mesh->GetInstanceID() < b.mesh->GetInstanceID();
        }
        return a.distance < b.distance;
    });
    // Blending needs back-to-front order, so here distance comes right after the queue, and shader
    // and material do not count. Sorting order only decides between items at exactly the same
    // distance.
    std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
        if ((a.key >> 48) != (b.key >> 48)) {
            return (a.key >> 48) < (b.key >> 48);  // queue
        }
        if (a.distance != b.distance) {
            return a.distance > b.distance;  // far first
        }
        return a.renderer->sortingOrder < b.renderer->sortingOrder;
    });
    DrawOpaque();
    // The sky is the backdrop: it sits on the far plane and fills only what the opaque pass
    // left empty, so covered pixels are not shaded twice. Transparent draws blend over it.
    if (camera.clearFlags == CameraClearFlags::Skybox && environment.sky) {
        DrawSky(*environment.sky);
    }
    DrawLines(camera);
    for (const DrawItem& item : transparent_) {
        Draw(item);
    }
}

// Turns each enabled renderer into draw items, one per sub-mesh, after the layer and frustum
// tests. It refills both lists from empty for each camera; their capacity stays, so later frames
// seldom allocate.
void GlRenderer::Collect(Camera& camera, const CameraView& view, const glm::vec3& cameraPosition,
                         const glm::vec3& cameraForward, const glm::vec4 (&planes)[6]) {
    opaque_.clear();
    transparent_.clear();
    DrawPacket packet;
    for (RendererComponent* renderer : EnabledList<RendererComponent>::items()) {
        if (renderer->world() != &world_ ||
            !LayerVisible(camera.cullingMask, renderer->gameObject()->layer())) {
            continue;
        }
        // A fresh packet for each renderer, so nothing the previous one filled in carries over
        // when PrepareDraw sets only some fields.
        packet = DrawPacket{};
        if (!renderer->PrepareDraw(view, packet) || !packet.mesh) {
            continue;
        }
        if (!Visible(packet.worldBounds, planes)) {
            ++stats_.culled;
            continue;
        }
        // Depth along the view direction, not straight-line distance: an object 3 to the side and
        // 4 ahead gets 4, not 5. It is negative for a centre behind the camera.
        const float distance = glm::dot(packet.worldBounds.center - cameraPosition, cameraForward);
        const auto& subMeshes = packet.mesh->subMeshes();
        // A packet with its own index count is drawn as one range from index 0 and ignores the
        // sub-mesh table; otherwise each sub-mesh becomes an item.
        const size_t subCount = packet.indexCount ? 1 : subMeshes.size();
        for (size_t i = 0; i < subCount; ++i) {
            // Surplus sub-meshes reuse the last material: with 3 sub-meshes and 2 materials the
            // slots are 0, 1, 1. With no materials the index is 0, which avoids the wrap-around of
            // 0 - 1 in unsigned arithmetic.
            Material* material = renderer->GetSharedMaterial(
                std::min(i, renderer->materialCount() ? renderer->materialCount() - 1 : 0));
            if (!material) {
                material = &renderer->fallbackMaterial();
            }
            const SubMesh sub = packet.indexCount ? SubMesh{0, packet.indexCount} : subMeshes[i];
            if (sub.indexCount == 0) {
                continue;
            }
            // The clamp keeps the queue within the 16 bits it has at the top of the key.
            const std::uint64_t queue =
                static_cast<std::uint64_t>(std::clamp(material->effectiveRenderQueue(), 0, 65535));
            Shader* shader = DrawShader(
                *material, renderer->HasPropertyBlock() ? &renderer->propertyBlock() : nullptr);
            // Key layout from the top: queue in bits 48 to 63, depth band from bit 42, shader in
            // bits 32 to 41, material in the low 32. The shader part keeps only 10 bits, so ids 1
            // and 1025 give the same value; that only weakens the grouping, since InstanceRun
            // compares pointers. Transparent items leave the band at 0 because they sort by exact
            // distance.
            const std::uint64_t key =
                (queue << 48) |
                (material->isTransparent() ? 0 : DepthBand(distance, packet.worldBounds) << 42) |
                (static_cast<std::uint64_t>(shader->sortId() & 0x3FF) << 32) |
                static_cast<std::uint32_t>(material->GetInstanceID());
            DrawItem item{key,         distance,       renderer,
                          packet.mesh, sub.indexStart, sub.indexCount,
                          material,    shader,         packet.model};
            (material->isTransparent() ? transparent_ : opaque_).push_back(item);
        }
    }
}

// Uniform values live in the GL program, so sending them once per shader and camera is enough; the
// stamp remembers that it was done. The shader must be in use already, as glUniform calls act on
// the current program. A negative location means the program has no such uniform.
void GlRenderer::ApplyCameraUniforms(Shader& shader) {
    if (shader.cameraStamp == cameraStamp_) {
        return;
    }
    shader.cameraStamp = cameraStamp_;
    const Shader::Builtins& u = shader.builtins();
    if (u.viewProj >= 0)
        gl::UniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj_));
    if (u.invViewProj >= 0) {
        gl::UniformMatrix4fv(u.invViewProj, 1, GL_FALSE, glm::value_ptr(invViewProj_));
    }
    if (u.cameraPos >= 0) {
        gl::Uniform3f(u.cameraPos, cameraPosition_.x, cameraPosition_.y, cameraPosition_.z);
    }
    if (u.cameraForward >= 0) {
        gl::Uniform3f(u.cameraForward, cameraForward_.x, cameraForward_.y, cameraForward_.z);
    }
    const Environment& e = environment_;
    if (u.lightDir >= 0) {
        gl::Uniform3f(u.lightDir, e.lightDirection.x, e.lightDirection.y, e.lightDirection.z);
    }
    if (u.lightColor >= 0)
        gl::Uniform4fv(u.lightColor, 1, glm::value_ptr(e.lightColor));
    if (u.ambient >= 0)
        gl::Uniform4fv(u.ambient, 1, glm::value_ptr(e.ambient));
    if (u.fogColor >= 0)
        gl::Uniform4fv(u.fogColor, 1, glm::value_ptr(e.fogColor));
    if (u.fogParams >= 0)
        gl::Uniform4fv(u.fogParams, 1, glm::value_ptr(e.fogParams));
    if (u.time >= 0)
        gl::Uniform1f(u.time, static_cast<float>(world_.time().time()));
    if (u.screenSize >= 0)
        gl::Uniform2f(u.screenSize, viewportSize_.x, viewportSize_.y);
}

// Sends property values to the program in use. Ids the shader has no slot for are skipped. With
// defaults, it establishes a material's full set; without, it lays a renderer's overrides over
// what is already there.
void GlRenderer::ApplyValues(Shader& shader, const MaterialPropertyBlock& values,
                             bool withDefaults) {
    const auto set = [&](const Shader::Slot& slot, const glm::vec4& v, Texture* texture) {
        switch (slot.type) {
            case ShaderValueType::Float:
                gl::Uniform1f(slot.location, v.x);
                break;
            case ShaderValueType::Int:
                // Numbers are stored as floats, so integers are rounded rather than cut off:
                // 2.9999 becomes 3, not 2.
                gl::Uniform1i(slot.location, static_cast<GLint>(std::lround(v.x)));
                break;
            case ShaderValueType::Vec2:
                gl::Uniform2f(slot.location, v.x, v.y);
                break;
            case ShaderValueType::Vec3:
                gl::Uniform3f(slot.location, v.x, v.y, v.z);
                break;
            case ShaderValueType::Vec4:
                gl::Uniform4f(slot.location, v.x, v.y, v.z, v.w);
                break;
            case ShaderValueType::Sampler:
                (texture ? texture : white_.get())->Bind(slot.unit);
                break;
        }
    };
    // Defaults go first because the program still holds the values of the last material. A
    // property this material does not set would otherwise keep that older value.
    if (withDefaults) {
        for (const Shader::Slot& slot : shader.slots()) {
            set(slot, slot.defaultValue, nullptr);
        }
    }
    for (const PropertyValue& value : values.values()) {
        const Shader::Slot* slot = shader.FindSlot(value.id);
        if (!slot) {
            continue;
        }
        const bool textureValue = value.type == PropertyType::Texture;
        if (textureValue != (slot->type == ShaderValueType::Sampler)) {
            continue;  // a texture for a number or the other way round
        }
        set(*slot, value.value, value.texture.Get());
    }
}

// Issues GL calls only for state that differs from the cache. Each cached field is updated
// together with its call, and code that bypasses this method has to set the field to -1.
void GlRenderer::SetState(const Material& material) {
    const int blend = static_cast<int>(material.blend);
    if (blend != blendState_) {
        blendState_ = blend;
        if (material.blend == BlendMode::Opaque) {
            gl::Disable(GL_BLEND);
        } else {
            gl::Enable(GL_BLEND);
            gl::BlendFunc(GL_SRC_ALPHA,
                          material.blend == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        }
    }
    const int cull = static_cast<int>(material.cull);
    if (cull != cullState_) {
        cullState_ = cull;
        if (material.cull == CullMode::Off) {
            gl::Disable(GL_CULL_FACE);
        } else {
            gl::Enable(GL_CULL_FACE);
            gl::CullFace(material.cull == CullMode::Back ? GL_BACK : GL_FRONT);
        }
    }
    // Transparent materials do not write depth, even with depthWrite set, so that one transparent
    // surface does not hide another drawn after it.
    const int depthWrite = material.depthWrite && !material.isTransparent() ? 1 : 0;
    if (depthWrite != depthWriteState_) {
        depthWriteState_ = depthWrite;
        gl::DepthMask(depthWrite ? GL_TRUE : GL_FALSE);
    }
}

// Brings shader, camera uniforms, state and values in line with the material, doing only what
// changed. On false the shader could not be used and the caller must not draw. forceValues sends
// the values again for an unchanged material, needed when a property block has overwritten some of
// them.
bool GlRenderer::BindMaterial(Material& material, Shader& drawShader, bool forceValues) {
    Shader* shader = &drawShader;
    if (shader != currentShader_) {
        if (!shader->Use()) {
            return false;
        }
        currentShader_ = shader;
        // The values in the new program may come from another material, so the material counts as
        // unbound and is applied in full.
        currentMaterial_ = nullptr;
        ++stats_.shaderChanges;
    }
    ApplyCameraUniforms(*shader);
    if (&material != currentMaterial_ || forceValues) {
        SetState(material);
        ApplyValues(*shader, material.values(), true);
        currentMaterial_ = &material;
        ++stats_.materialChanges;
    }
    return true;
}

void GlRenderer::DrawSky(Material& sky) {
    if (!sky.shader() || !BindMaterial(sky, *sky.shader(), true)) {
        return;
    }
    // These calls go past SetState, so the cached fields are set to -1 afterwards. The shader
    // stays cached, since its program is still in use.
    gl::DepthMask(GL_FALSE);  // depth test on: passes only where the depth is still clear
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    gl::BindVertexArray(emptyVao_);
    // No vertex buffer is bound: the shader has to produce the three corners itself.
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    ++stats_.triangles;  // one triangle over the whole screen
    blendState_ = cullState_ = depthWriteState_ = -1;
    currentMaterial_ = nullptr;
}

// Debug lines appear only in the world's main camera. The pass is created when there are first
// lines to draw, so a world without them pays nothing for its shader and buffer.
void GlRenderer::DrawLines(Camera& camera) {
    const GizmoLines* lines = GizmoLines::Find(world_);
    if (!lines || lines->empty() || Camera::main(world_) != &camera) {
        return;
    }
    if (!linePass_) {
        linePass_ = std::make_unique<GlLinePass>();
    }
    if (linePass_->Draw(*lines, viewProj_) == 0) {
        return;
    }
    ++stats_.drawCalls;
    ++stats_.shaderChanges;
    // The pass drew with its own program and state.
    currentShader_ = nullptr;
    currentMaterial_ = nullptr;
    blendState_ = cullState_ = depthWriteState_ = -1;
}

// Runs shorter than kMinInstances advance by a single item: of two equal neighbours, the first is
// drawn alone and the second is tested again as the start of its own run.
void GlRenderer::DrawOpaque() {
    for (size_t i = 0; i < opaque_.size();) {
        const size_t run = InstanceRun(i);
        if (run >= kMinInstances) {
            DrawInstanced(i, run);
            i += run;
        } else {
            Draw(opaque_[i]);
            ++i;
        }
    }
}

// Counts the neighbours from first on that one instanced call can draw. It relies on the sort
// having put equal items side by side. An item with a property block stands alone, as all
// instances share one set of uniforms, and so does one whose shader returns itself from
// Instanced(), having no separate variant.
size_t GlRenderer::InstanceRun(size_t first) const {
    const DrawItem& a = opaque_[first];
    if (a.renderer->HasPropertyBlock() || a.shader->Instanced() == a.shader) {
        return 1;
    }
    size_t end = first + 1;
    while (end < opaque_.size() && end - first < kMaxInstances) {
        const DrawItem& b = opaque_[end];
        if (b.shader != a.shader || b.material != a.material || b.mesh != a.mesh ||
            b.indexStart != a.indexStart || b.indexCount != a.indexCount ||
            b.renderer->HasPropertyBlock()) {
            break;
        }
        ++end;
    }
    return end - first;
}

// Draws count items starting at first with one call. They must come from InstanceRun, since
// material, shader, mesh and index range are taken from the first item and only the model matrices
// from the others.
void GlRenderer::DrawInstanced(size_t first, size_t count) {
    const DrawItem& a = opaque_[first];
    if (!BindMaterial(*a.material, *a.shader->Instanced(), lastHadOverrides_)) {
        return;
    }
    lastHadOverrides_ = false;
    instanceData_.clear();
    for (size_t i = first; i < first + count; ++i) {
        const glm::mat4& model = opaque_[i].model;
        // The inverse transpose keeps normals perpendicular to stretched surfaces: a scale of (2,
        // 1, 1) multiplies the normal's x by 0.5, not by 2.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        const float* m = glm::value_ptr(model);
        const float* n = glm::value_ptr(normalMatrix);
        // Each instance is 16 floats of model matrix followed by 9 of normal matrix, 25 in all.
        // The order must match the attributes that VertexLayout sets up.
        instanceData_.insert(instanceData_.end(), m, m + 16);
        instanceData_.insert(instanceData_.end(), n, n + 9);
    }
    if (!a.mesh->BindForDraw()) {
        return;
    }
    if (instanceVbo_ == 0) {
        gl::GenBuffers(1, &instanceVbo_);
    }
    // Attribute pointers record the buffer bound when they are set, so the instance buffer is
    // bound before the attributes are enabled.
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float)),
                   instanceData_.data(), GL_STREAM_DRAW);
    VertexLayout::EnableInstanceAttributes(0);
    // The start is passed as a byte offset into the index buffer: first index 6 with 4-byte
    // indices gives 24.
    gl::DrawElementsInstanced(
        GL_TRIANGLES, static_cast<GLsizei>(a.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(a.indexStart) *
                                      sizeof(std::uint32_t)),
        static_cast<GLsizei>(count));
    // Enabled attributes stay with the vertex array, so they are switched off again before the
    // same mesh is drawn without instancing.
    VertexLayout::DisableInstanceAttributes();
    ++stats_.drawCalls;
    stats_.instancedObjects += static_cast<int>(count);
    stats_.triangles +=
        static_cast<std::int64_t>(a.indexCount / 3) * static_cast<std::int64_t>(count);
}

// Draws one item by itself. If the previous item had a property block, the material's values are
// forced back in first, so its overrides do not leak into this one.
void GlRenderer::Draw(const DrawItem& item) {
    const bool overrides = item.renderer->HasPropertyBlock();
    if (!BindMaterial(*item.material, *item.shader, lastHadOverrides_)) {
        return;
    }
    if (overrides) {
        ApplyValues(*currentShader_, item.renderer->propertyBlock(), false);
    }
    // Recorded before the mesh is bound: the overrides are in the program by now, even if the draw
    // is then given up.
    lastHadOverrides_ = overrides;
    const Shader::Builtins& u = currentShader_->builtins();
    if (u.model >= 0)
        gl::UniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(item.model));
    if (u.normalMatrix >= 0) {
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
        gl::UniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    }
    if (!item.mesh->BindForDraw()) {
        return;
    }
    gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<std::uintptr_t>(item.indexStart) *
                                                   sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    stats_.triangles += item.indexCount / 3;
}

// Draws one triangle with each program the material would use without overrides, so that drivers
// which finish their work at the first draw do it now and not in the middle of a frame. The camera
// uniforms sent here are stale, but RenderCamera raises the stamp and so replaces them.
void GlRenderer::WarmUp(Material& material) {
    if (!material.shader() || !warmUpTriangle_->BindForDraw()) {
        return;
    }
    Shader* plain = DrawShader(material, nullptr);
    // Only the opaque list is drawn with instancing, so a transparent material needs just its
    // plain program.
    Shader* const programs[] = {plain, material.isTransparent() ? plain : plain->Instanced()};
    // An empty scissor box: the draws go through the driver's whole set-up but touch no pixel.
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(0, 0, 0, 0);
    for (Shader* shader : programs) {
        if (!BindMaterial(material, *shader, true)) {
            continue;
        }
        warmUpTriangle_->BindForDraw();
        if (shader->instanced()) {
            // Identity model matrix, then identity normal matrix, in the layout DrawInstanced
            // writes.
            static const float kIdentity[VertexLayout::kFloatsPerInstance] = {
                1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1};
            if (instanceVbo_ == 0) {
                gl::GenBuffers(1, &instanceVbo_);
            }
            gl::BindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
            gl::BufferData(GL_ARRAY_BUFFER, sizeof(kIdentity), kIdentity, GL_STREAM_DRAW);
            VertexLayout::EnableInstanceAttributes(0);
            gl::DrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
            VertexLayout::DisableInstanceAttributes();
        } else {
            gl::DrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
        }
        if (shader == programs[1]) {
            break;  // one program for both
        }
    }
    gl::BindVertexArray(0);
    ResetState();
}

// Draws a new frame, overlay and final passes included, and reads it back as RGBA rows from the
// top. It calls DrawFrame directly, so it works while drawing_ is off. Without a drawable area no
// output but error changes; after a failed read width and height are set but rgba is untouched.
bool GlRenderer::CaptureFrame(std::vector<std::uint8_t>& rgba, int& width, int& height,
                              std::string& error) {
    DrawFrame();
    const glm::ivec2 size = window_.DrawableSize();
    if (size.x <= 0 || size.y <= 0) {
        error = "the window has no drawable area";
        return false;
    }
    width = size.x;
    height = size.y;
    std::vector<std::uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
    while (gl::GetError() != GL_NO_ERROR) {
        // errors of earlier calls are not this read's
    }
    // Rows are read without padding, as the flip below assumes exactly width * 4 bytes per row.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const GLenum glError = gl::GetError();
    if (glError != GL_NO_ERROR) {
        error = "reading the frame back failed with GL error " + std::to_string(glError);
        return false;
    }
    // GL's first row is the bottom one; images start at the top.
    rgba.resize(bottomUp.size());
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    // With a height of 3, image row 0 is copied from GL row 2, row 1 from 1 and row 2 from 0.
    for (int row = 0; row < height; ++row) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes * (height - 1 - row)),
                    rowBytes, rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * row));
    }
    return true;
}

}  // namespace engine
