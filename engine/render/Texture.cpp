/*
 * Holds the CPU side of a texture: it turns an image file, given bytes or a single colour into
 * RGBA rows with the bottom row first. EnsurePixels decides whether a read is needed and Read does
 * it, falling back to one pixel of `color`. Three flags carry the state: whether loading was
 * tried, whether it worked, and whether pixels_ holds the full image. ReleasePixels clears the
 * last one so that a later call reads the file again.
 */
#include "engine/render/Texture.hpp"

#include <stb_image.h>

#include <algorithm>

#include "engine/assets/FieldVisitor.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/RenderContent.hpp"

namespace engine {

namespace {

// Adding 0.5 rounds to the nearest byte, since the cast alone cuts off: 0.5 gives 127.5, then 128.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// One setting shared by all textures of the process.
bool g_keepPixels = true;

}  // namespace

void Texture::SetKeepPixels(bool keep) {
    g_keepPixels = keep;
}

bool Texture::KeepPixels() {
    return g_keepPixels;
}

Texture::Texture(std::string name) : DataAsset(std::move(name)) {}

Texture::~Texture() {
    ReleaseGpu();
}

std::unique_ptr<Texture> Texture::FromPixels(std::string name, int width, int height,
                                             std::vector<std::uint8_t> rgba) {
    // The flags are set up front so that EnsurePixels does not go looking for a file.
    auto texture = std::make_unique<Texture>(std::move(name));
    texture->loadAttempted_ = true;
    texture->decoded_ = true;
    // A 2x2 image needs exactly 16 bytes. The sides are widened before multiplying so that large
    // sizes do not overflow int.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Texture '{0}': {1} bytes do not make a {2}x{3} RGBA image", texture->name(),
                   rgba.size(), width, height);
        return texture;  // shows its colour
    }
    texture->width_ = width;
    texture->height_ = height;
    texture->pixels_ = std::move(rgba);
    texture->readOk_ = true;
    return texture;
}

std::unique_ptr<Texture> Texture::Solid(std::string name, const glm::vec4& color) {
    auto texture = std::make_unique<Texture>(std::move(name));
    // The colour must be set before EnsurePixels, which copies it into the pixel.
    texture->color = color;
    texture->EnsurePixels();
    return texture;
}

void Texture::VisitFields(FieldVisitor& visitor) {
    Field(visitor, "file", file);
    Field(visitor, "color", color);
    Field(visitor, "pointFilter", pointFilter);
}

bool Texture::EnsurePixels() {
    if (!loadAttempted_) {
        loadAttempted_ = true;
        Read(KeepPixels());
    } else if (!decoded_ && readOk_ && KeepPixels()) {
        // Reached after ReleasePixels, or when only the size was read and pixels are now wanted. A
        // failed read is not tried again here, so its error is not logged on each call.
        Read(true);
    }
    return readOk_;
}

void Texture::ReleasePixels() {
    // Only pixels that the file can supply again are dropped. Assigning a new vector gives the
    // memory back, which clear() would not.
    if (decoded_ && readOk_ && !file.empty() && !pixels_.empty()) {
        pixels_ = std::vector<std::uint8_t>();
        decoded_ = false;
    }
}

void Texture::Read(bool decode) {
    decoded_ = true;
    bool loaded = false;
    pixels_.clear();
    if (!file.empty()) {
        std::filesystem::path path;
        std::string error;
        if (!ResolveRenderContentFile(file, path, error)) {
            Log::Error("Texture '{0}': {1}", name(), error);
        } else if (!decode) {
            // stbi_info reads the size from the header without decoding the image.
            int w = 0, h = 0, channels = 0;
            if (!stbi_info(path.string().c_str(), &w, &h, &channels) || w <= 0 || h <= 0) {
                Log::Error("Texture '{0}': cannot read '{1}': {2}", name(), path.string(),
                           stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
            } else {
                width_ = w;
                height_ = h;
                decoded_ = false;
                loaded = true;
            }
        } else {
            int w = 0, h = 0, channels = 0;
            // The final 4 asks for four channels whatever the file holds, which the row arithmetic
            // below depends on.
            stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
            if (!data) {
                Log::Error("Texture '{0}': cannot read '{1}': {2}", name(), path.string(),
                           stbi_failure_reason() ? stbi_failure_reason() : "unknown error");
            } else {
                // Images are stored top row first; GL wants the bottom row first.
                width_ = w;
                height_ = h;
                pixels_.resize(static_cast<size_t>(w) * h * 4);
                const size_t rowBytes = static_cast<size_t>(w) * 4;
                // With three rows, row 0 takes source row 2, row 1 keeps its place and row 2 takes
                // source row 0.
                for (int row = 0; row < h; ++row) {
                    std::copy(data + rowBytes * (h - 1 - row), data + rowBytes * (h - row),
                              pixels_.begin() + static_cast<std::ptrdiff_t>(rowBytes * row));
                }
                stbi_image_free(data);
                loaded = true;
            }
        }
    }
    if (!loaded) {
        width_ = height_ = 1;
        pixels_ = {ToByte(color.x), ToByte(color.y), ToByte(color.z), ToByte(color.w)};
    }
    // Having no file is not a failure: a solid colour answers true, while a named file that could
    // not be read answers false.
    readOk_ = loaded || file.empty();
}

}  // namespace engine
