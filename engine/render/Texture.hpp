#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/assets/DataAsset.hpp"

namespace engine {

// An RGBA8 image: a content file (PNG, JPEG... through stb_image) read on first use, or
// pixels made in code. A file that cannot be read is reported once and the texture shows its
// `color` instead.
//   {"type": "Texture", "name": "Checker", "fields": {"file": "textures/checker.png"}}
class Texture final : public DataAsset {
public:
    explicit Texture(std::string name = "Texture");
    ~Texture() override;

    static std::unique_ptr<Texture> FromPixels(std::string name, int width, int height,
                                               std::vector<std::uint8_t> rgba);
    static std::unique_ptr<Texture> Solid(std::string name, const glm::vec4& color);

    void VisitFields(FieldVisitor& visitor) override;

    // Reads the file if not done yet. False (and the fallback colour) when it cannot.
    bool EnsurePixels();
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // GPU side: uploads on first use, binds to the texture unit.
    void Bind(int unit);

    std::string file;          // relative to the content folder
    glm::vec4 color{1.0f};     // the fallback and the colour of a solid texture
    bool pointFilter = false;  // crisp pixels instead of smooth

private:
    void ReleaseGpu();

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    bool loadAttempted_ = false;
    unsigned gpuId_ = 0;
    unsigned gpuGeneration_ = 0;
};

}  // namespace engine
