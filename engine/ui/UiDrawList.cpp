/*
 * Collects triangles in one shared vertex and index buffer and groups them into commands. AddRect
 * goes through AddQuad, and AddQuad through AddMesh, the one place that appends geometry;
 * CommandFor picks the command to extend. The clip on top of the stack at that moment is stored in
 * the command, so PushClip and PopClip must bracket the additions they apply to.
 */
#include "engine/ui/UiDrawList.hpp"

namespace engine {

void UiDrawList::Clear(const Vec2& screenSize) {
    screenSize_ = screenSize;
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    // Dropping leftover clips keeps an unpopped one from carrying over into the next frame.
    clipStack_.clear();
}

void UiDrawList::PushClip(const UiRect& rect) {
    clipStack_.push_back(clipStack_.empty() ? rect : UiRect::Intersect(clipStack_.back(), rect));
}

void UiDrawList::PopClip() {
    if (!clipStack_.empty()) {
        clipStack_.pop_back();
    }
}

UiDrawCommand& UiDrawList::CommandFor(const UiTexture* texture, const UiMaterial* material,
                                      UiDrawKind kind) {
    const bool clipped = !clipStack_.empty();
    const UiRect clip = clipped ? clipStack_.back() : UiRect{};
    // Only the last command may be extended: textures A, B, A give three commands, because merging
    // the third run into the first would draw it beneath B.
    if (!commands_.empty()) {
        UiDrawCommand& last = commands_.back();
        if (last.texture == texture && last.material == material && last.kind == kind &&
            last.clipped == clipped && (!clipped || last.clip == clip)) {
            return last;
        }
    }
    UiDrawCommand command;
    command.texture = texture;
    command.material = material;
    command.kind = kind;
    command.clipped = clipped;
    command.clip = clip;
    command.firstIndex = static_cast<std::uint32_t>(indices_.size());
    commands_.push_back(command);
    return commands_.back();
}

void UiDrawList::AddQuad(const Vec2 (&corners)[4], const UiRect& uv, const Vec4& color,
                         const UiTexture* texture, const UiMaterial* material, UiDrawKind kind) {
    const UiVertex quad[4] = {
        {corners[0], {uv.x, uv.y}, color},
        {corners[1], {uv.x, uv.y + uv.height}, color},
        {corners[2], {uv.x + uv.width, uv.y + uv.height}, color},
        {corners[3], {uv.x + uv.width, uv.y}, color},
    };
    static constexpr std::uint32_t kQuadIndices[6] = {0, 1, 2, 2, 3, 0};
    AddMesh(quad, kQuadIndices, texture, material, kind);
}

void UiDrawList::AddRect(const UiRect& rect, const Vec4& color, const UiTexture* texture,
                         const UiMaterial* material) {
    const Vec2 corners[4] = {
        rect.min(), {rect.x, rect.y + rect.height}, rect.max(), {rect.x + rect.width, rect.y}};
    AddQuad(corners, {0.0f, 0.0f, 1.0f, 1.0f}, color, texture, material);
}

void UiDrawList::AddMesh(std::span<const UiVertex> vertices, std::span<const std::uint32_t> indices,
                         const UiTexture* texture, const UiMaterial* material, UiDrawKind kind) {
    // Leaving before CommandFor avoids a command without triangles, which would also make empty()
    // return false.
    if (vertices.empty() || indices.empty()) {
        return;
    }
    // This must come before the indices are appended, since a new command takes the current size
    // of indices_ as its firstIndex.
    UiDrawCommand& command = CommandFor(texture, material, kind);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (const std::uint32_t index : indices) {
        // Rebased onto the shared buffer: a quad added after four vertices gets 4, 5, 6, 6, 7, 4.
        indices_.push_back(base + index);
    }
    command.indexCount += static_cast<std::uint32_t>(indices.size());
}

}  // namespace engine
