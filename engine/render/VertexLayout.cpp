#include "engine/render/VertexLayout.hpp"

#include <cstdint>

#include "engine/render/GlApi.hpp"

namespace engine {

void VertexLayout::EnableStandardAttributes() {
    constexpr GLsizei stride = kFloatsPerVertex * sizeof(float);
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

}  // namespace engine
