#pragma once

#include <cstddef>

namespace engine {

// The one vertex format of the renderer: position, normal, UV, colour (floats, interleaved).
// Shaders name the inputs a_Position, a_Normal, a_UV, a_Color; their locations are bound
// before linking so GLSL 330 and GLSL ES 300 share one source.
struct VertexLayout {
    static constexpr int kFloatsPerVertex = 12;
    static constexpr unsigned kPosition = 0, kNormal = 1, kUV = 2, kColor = 3;
    // Per instance (instanced draws): a_InstanceModel (a mat4: four locations from 4) and
    // a_InstanceNormal (a mat3: three from 8), read from a buffer of kFloatsPerInstance floats
    // an instance, the model matrix then the normal matrix, column by column.
    static constexpr unsigned kInstanceModel = 4, kInstanceNormal = 8;
    static constexpr int kFloatsPerInstance = 16 + 9;
    // Sets the attribute pointers of the bound vertex array for the bound vertex buffer.
    static void EnableStandardAttributes();
    // Points the instance attributes of the bound vertex array at the bound buffer, from the
    // byte offset `first`; DisableInstanceAttributes switches them off again.
    static void EnableInstanceAttributes(std::size_t first);
    static void DisableInstanceAttributes();
};

}  // namespace engine
