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

    // Reads the file if not done yet (or again, after ReleasePixels). False (and the fallback
    // colour) when it cannot.
    bool EnsurePixels();
    int width() const { return width_; }
    int height() const { return height_; }
    // Empty when the texture keeps no pixels (see SetKeepPixels) or has none.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    // Whether textures read from files keep their pixels (the default). A process that never
    // draws (headless) turns it off: files are still checked and give their size, but their
    // pixels are not decoded. Binding such a texture reads its pixels after all.
    static void SetKeepPixels(bool keep);
    static bool KeepPixels();

    // Drops pixels read from the file once they have been handed on (uploaded, copied); the
    // size stays and the next EnsurePixels or Bind reads them again. Pixels made in code and
    // the fallback colour stay.
    void ReleasePixels();

    // GPU side: uploads on first use, binds to the texture unit.
    void Bind(int unit);

    std::string file;          // relative to the content folder
    glm::vec4 color{1.0f};     // the fallback and the colour of a solid texture
    bool pointFilter = false;  // crisp pixels instead of smooth

private:
    void ReleaseGpu();
    // Reads the file (its pixels, or with `decode` false only its size) or sets the fallback.
    void Read(bool decode);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    bool loadAttempted_ = false;
    bool readOk_ = false;   // what EnsurePixels answers once the file was tried
    bool decoded_ = false;  // the pixels are the file's (not only its size was read)
    unsigned gpuId_ = 0;
    unsigned gpuGeneration_ = 0;
};

}  // namespace engine
