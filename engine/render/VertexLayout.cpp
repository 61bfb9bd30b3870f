/*
 * Describes to GL how the interleaved vertex and instance buffers are laid out. The caller binds
 * the vertex array and the buffer first, because each pointer call records the buffer bound at
 * that moment. Instance attributes are set separately and can be switched off again, leaving the
 * standard ones untouched.
 */
#include "engine/render/VertexLayout.hpp"

#include <cstdint>

#include "engine/render/GlApi.hpp"

namespace engine {

void VertexLayout::EnableStandardAttributes() {
    constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
    // Offsets are given in floats and turned into bytes: the UV starts at float 6, byte 24, of a
    // 48-byte vertex.
    const auto offset = [](int floats) {
        return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(floats * sizeof(float)));
    };
    gl::EnableVertexAttribArray(kPosition);
    gl::VertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, offset(0));
    gl::EnableVertexAttribArray(kNormal);
    gl::VertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, offset(3));
    gl::EnableVertexAttribArray(kUV);
    gl::VertexAttribPointer(kUV, 2, GL_FLOAT, GL_FALSE, stride, offset(6));
    gl::EnableVertexAttribArray(kColor);
    gl::VertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, offset(8));
}

void VertexLayout::EnableInstanceAttributes(std::size_t first) {
    constexpr GLsizei stride = kFloatsPerInstance * sizeof(float);
    // With `first` at 200, column 1 of the normal matrix starts at 200 + (16 + 3) * 4 = 276. One
    // instance takes 100 bytes.
    const auto at = [first](int floats) {
        return reinterpret_cast<const void*>(
            static_cast<std::uintptr_t>(first + static_cast<std::size_t>(floats) * sizeof(float)));
    };
    for (unsigned column = 0; column < 4; ++column) {
        gl::EnableVertexAttribArray(kInstanceModel + column);
        gl::VertexAttribPointer(kInstanceModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                                at(static_cast<int>(column) * 4));
        // A divisor of 1 moves this attribute on once per instance instead of once per vertex.
        gl::VertexAttribDivisor(kInstanceModel + column, 1);
    }
    for (unsigned column = 0; column < 3; ++column) {
        gl::EnableVertexAttribArray(kInstanceNormal + column);
        gl::VertexAttribPointer(kInstanceNormal + column, 3, GL_FLOAT, GL_FALSE, stride,
                                at(16 + static_cast<int>(column) * 3));
        gl::VertexAttribDivisor(kInstanceNormal + column, 1);
    }
}

void VertexLayout::DisableInstanceAttributes() {
    // Covers locations 4 to 10 in one run, which works because the normal matrix starts right
    // where the four model columns end.
    for (unsigned location = kInstanceModel; location < kInstanceNormal + 3; ++location) {
        gl::VertexAttribDivisor(location, 0);
        gl::DisableVertexAttribArray(location);
    }
}

}  // namespace engine
