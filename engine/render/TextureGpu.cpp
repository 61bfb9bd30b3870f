/*
 * Keeps the GL copy of a texture. The first Bind makes sure the pixels are there, uploads them
 * with mipmaps and drops the CPU copy where it can be read again; later calls only bind. The
 * stored context generation tells whether the GL name still belongs to the current context.
 */
#include "engine/render/GlApi.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

void Texture::ReleaseGpu() {
    // After a context change the same number could name another texture, so it is deleted only in
    // the context that made it.
    if (gpuId_ != 0 && gl::Loaded() && gpuGeneration_ == gl::ContextGeneration()) {
        gl::DeleteTextures(1, &gpuId_);
    }
    gpuId_ = 0;
}

void Texture::Bind(int unit) {
    gl::ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    // A name from an earlier context does not count, and the image is uploaded again.
    if (gpuId_ != 0 && gpuGeneration_ == gl::ContextGeneration()) {
        gl::BindTexture(GL_TEXTURE_2D, gpuId_);
        return;
    }
    EnsurePixels();
    if (!decoded_) {
        Read(true);  // only the size was read: drawing needs the pixels after all
    }
    gpuGeneration_ = gl::ContextGeneration();
    gl::GenTextures(1, &gpuId_);
    gl::BindTexture(GL_TEXTURE_2D, gpuId_);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   pixels_.data());
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      pointFilter ? GL_NEAREST : GL_LINEAR_MIPMAP_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, pointFilter ? GL_NEAREST : GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // The driver has its own copy now.
    ReleasePixels();
}

}  // namespace engine
