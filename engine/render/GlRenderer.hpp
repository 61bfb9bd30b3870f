#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Renderer.hpp"
#include "engine/render/RendererComponent.hpp"

namespace engine {

class Camera;
class GlLinePass;
class Light;
class Material;
class Mesh;
class RenderSettings;
class Shader;
class Texture;
struct PropertyValue;
class MaterialPropertyBlock;

// The OpenGL 3.3 core / ES 3.0 renderer drawing into a window's default framebuffer.
class GlRenderer final : public Renderer {
public:
    // The window's context must be current and the GL entry points loaded.
    GlRenderer(World& world, Window& window);
    ~GlRenderer() override;

    bool hasGpu() const override { return true; }
    void OnRender() override;
    bool CaptureFrame(std::vector<std::uint8_t>& rgba, int& width, int& height,
                      std::string& error) override;
    void WarmUp(Material& material) override;

private:
    struct DrawItem {
        std::uint64_t key;
        float distance;
        RendererComponent* renderer;
        const Mesh* mesh;
        std::uint32_t indexStart;
        std::uint32_t indexCount;
        Material* material;
        Shader* shader;  // the material's, or its untextured variant
        glm::mat4 model;
    };
    struct Environment {
        glm::vec3 lightDirection;
        glm::vec4 lightColor;
        glm::vec4 ambient;
        glm::vec4 fogColor;
        glm::vec4 fogParams;  // start, end, on (0/1)
        Material* sky;
    };

    // Draws into the back buffer; presenting it is the frame loop's (Window::Swap).
    void DrawFrame();
    void RenderCamera(Camera& camera, const Environment& environment);
    void Collect(Camera& camera, const CameraView& view, const glm::vec3& cameraPosition,
                 const glm::vec3& cameraForward, const glm::vec4 (&planes)[6]);
    void DrawSky(Material& sky);
    // The world's debug lines, for the main camera only.
    void DrawLines(Camera& camera);
    void DrawOpaque();
    // How many opaque draws from `first` on can go as one instanced draw (1: none).
    size_t InstanceRun(size_t first) const;
    void DrawInstanced(size_t first, size_t count);
    void Draw(const DrawItem& item);
    bool BindMaterial(Material& material, Shader& shader, bool forceValues);
    void ApplyValues(Shader& shader, const MaterialPropertyBlock& values, bool withDefaults);
    void ApplyCameraUniforms(Shader& shader);
    void SetState(const Material& material);
    void ResetState();

    Window& window_;
    std::vector<Camera*> cameras_;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> transparent_;
    std::unique_ptr<Texture> white_;
    std::unique_ptr<Mesh> warmUpTriangle_;
    std::unique_ptr<GlLinePass> linePass_;
    unsigned emptyVao_ = 0;
    unsigned instanceVbo_ = 0;
    std::vector<float> instanceData_;
    unsigned cameraStamp_ = 0;

    // Per camera.
    glm::mat4 viewProj_{1.0f};
    glm::mat4 invViewProj_{1.0f};
    glm::vec3 cameraPosition_{0.0f};
    glm::vec3 cameraForward_{0.0f, 0.0f, 1.0f};
    glm::vec2 viewportSize_{1.0f};
    Environment environment_{};

    // GL state cache (-1: unknown).
    Shader* currentShader_ = nullptr;
    Material* currentMaterial_ = nullptr;
    bool lastHadOverrides_ = false;
    int blendState_ = -1;
    int cullState_ = -1;
    int depthWriteState_ = -1;
};

}  // namespace engine
