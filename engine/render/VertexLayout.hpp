#pragma once

namespace engine {

// The one vertex format of the renderer: position, normal, UV, colour (floats, interleaved).
// Shaders name the inputs a_Position, a_Normal, a_UV, a_Color; their locations are bound
// before linking so GLSL 330 and GLSL ES 300 share one source.
struct VertexLayout {
    static constexpr int kFloatsPerVertex = 12;
    static constexpr unsigned kPosition = 0, kNormal = 1, kUV = 2, kColor = 3;
    // Sets the attribute pointers of the bound vertex array for the bound vertex buffer.
    static void EnableStandardAttributes();
};

}  // namespace engine
