/*
 * Draws a UiDrawList over the finished 3D picture with OpenGL. Attach registers a callback with
 * the renderer; on each call the frame's size goes to the UiSystem, the list is rebuilt, and the
 * list overload of Draw uploads it whole into one vertex and one index buffer. Commands are then
 * drawn in list order, since later ones must blend over earlier ones, and shader, blend mode,
 * scissor box and texture may change between them. GL objects are created lazily, tied to a
 * context generation and rebuilt when that changes. Uploaded textures are cached by uid and
 * stamped with the frame counter, which decides when they are freed.
 */
#include "engine/ui/UiRenderPass.hpp"

#include <cmath>
#include <cstddef>

// The renderer's GL entry points: this pass is the one interface file that draws.
#include "engine/core/World.hpp"
#include "engine/render/GlApi.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/render/ShaderLibrary.hpp"
#include "engine/render/ShaderProperty.hpp"
#include "engine/render/VertexLayout.hpp"
#include "engine/ui/UiDrawList.hpp"
#include "engine/ui/UiMaterial.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/UiTexture.hpp"

namespace engine {
namespace {

// One source serves both stages, split by the VERTEX and FRAGMENT guards. Positions arrive in
// pixels with the origin at the lower left and are mapped to clip space: on a 540 wide screen x =
// 270 gives 270 / 540 * 2 - 1 = 0, the middle. With _AlphaOnly set, the red channel of a
// one-channel texture becomes the alpha and the colour comes from the vertex alone.
constexpr const char* kShaderSource = R"(
uniform vec2 u_ScreenSize;
uniform sampler2D _MainTex;
uniform float _AlphaOnly; // default 0
#ifdef VERTEX
in vec2 a_Position;
in vec2 a_UV;
in vec4 a_Color;
out vec2 v_UV;
out vec4 v_Color;
void main() {
    v_UV = a_UV;
    v_Color = a_Color;
    gl_Position = vec4(a_Position / u_ScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
void main() {
#ifdef NO_MAIN_TEX
    o_Color = v_Color;  // a plain colour: nothing to sample
#else
    vec4 texel = texture(_MainTex, v_UV);
    if (_AlphaOnly > 0.5) {
        texel = vec4(1.0, 1.0, 1.0, texel.r);
    }
    o_Color = texel * v_Color;
#endif
}
#endif
)";

// Textures not drawn for this many frames are released.
constexpr std::int64_t kReleaseAfterFrames = 120;

// Whether every vertex of a command is fully opaque: a plain colour that needs no blending.
bool OpaqueColors(const UiDrawList& list, const UiDrawCommand& command) {
    // Goes through the command's indices, because a command owns a range of those and not of
    // vertices. With an alpha of 1 the blend function would return the source colour unchanged, so
    // blending can be off without a visible difference; a single vertex below 1 keeps it on, as
    // the alpha is interpolated across its triangles.
    const std::vector<UiVertex>& vertices = list.vertices();
    const std::vector<std::uint32_t>& indices = list.indices();
    for (std::uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i) {
        if (vertices[indices[i]].color.w < 1.0f) {
            return false;
        }
    }
    return true;
}

// The screen area the list's triangles cover, overlaps counted each time.
float CoveredArea(const UiDrawList& list) {
    const std::vector<UiVertex>& vertices = list.vertices();
    const std::vector<std::uint32_t>& indices = list.indices();
    float area = 0.0f;
    // Half the absolute cross product of two edges is a triangle's area, whatever its winding. A
    // quad of 100 by 50 pixels adds two triangles of 2500, so 5000. Clip rectangles are not taken
    // into account, so the sum is an estimate of the pixel work.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec2 a = vertices[indices[i]].position;
        const Vec2 b = vertices[indices[i + 1]].position;
        const Vec2 c = vertices[indices[i + 2]].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace

UiRenderPass::UiRenderPass(World& world, Renderer& renderer)
    : world_(world),
      renderer_(renderer),
      shader_(std::make_unique<Shader>("ui/default", kShaderSource)) {}

UiRenderPass::~UiRenderPass() {
    // Comes first because the registered callback holds a raw pointer to this object.
    renderer_.RemoveOverlayPass(passId_);
    // The ids mean something only in the context that created them. After a context change the
    // same numbers may name other objects, so nothing is deleted then, nor when EnsureBuffers has
    // not yet created anything (vao_ is 0).
    if (gl::Loaded() && generation_ == gl::ContextGeneration() && vao_ != 0) {
        for (auto& [uid, texture] : textures_) {
            if (texture.generation == generation_) {
                gl::DeleteTextures(1, &texture.id);
            }
        }
        gl::DeleteTextures(1, &white_);
        gl::DeleteBuffers(1, &vbo_);
        gl::DeleteBuffers(1, &ebo_);
        gl::DeleteVertexArrays(1, &vao_);
    }
}

std::unique_ptr<UiRenderPass> UiRenderPass::Attach(World& world, Renderer& renderer, int order) {
    // The constructor is private, so std::make_unique cannot reach it. The callback captures the
    // object's own address, which stays the same when the returned unique_ptr is moved.
    std::unique_ptr<UiRenderPass> pass(new UiRenderPass(world, renderer));
    UiRenderPass* raw = pass.get();
    pass->passId_ =
        renderer.AddOverlayPass(order, "ui", [raw](const FrameInfo& frame) { raw->Draw(frame); });
    return pass;
}

void UiRenderPass::Draw(const FrameInfo& frame) {
    UiSystem& ui = UiSystem::Of(world_);
    // The size must be set before the list is built, because the list is cleared to that size and
    // the pixel positions are scaled by it. A frame with a zero width or height leaves the
    // previous size in place.
    ui.SetScreenSize({static_cast<float>(frame.width), static_cast<float>(frame.height)});
    // This is the clock for texture ageing. The list overload does not advance it, so textures do
    // not age through direct calls to that one.
    ++frame_;
    Draw(ui.BuildDrawList());
}

// Runs at the start of a draw and is cheap once the objects exist for the current context. A false
// result means GL is not loaded, and the caller then draws nothing.
bool UiRenderPass::EnsureBuffers() {
    if (!gl::Loaded()) {
        return false;
    }
    if (vao_ != 0 && generation_ == gl::ContextGeneration()) {
        return true;
    }
    // A new context: the old objects died with the old one.
    generation_ = gl::ContextGeneration();
    // The entries are dropped without deleting their ids, which belonged to the old context.
    // TextureFor finds no entry afterwards and uploads from the pixels again.
    textures_.clear();
    gl::GenVertexArrays(1, &vao_);
    gl::GenBuffers(1, &vbo_);
    gl::GenBuffers(1, &ebo_);
    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    // The attributes are interleaved in one buffer, so they share the stride of a whole UiVertex
    // and differ in their offset. A change to the layout of UiVertex is picked up through sizeof
    // and offsetof, but the component counts 2, 2 and 4 are written out here.
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    gl::EnableVertexAttribArray(VertexLayout::kPosition);
    gl::VertexAttribPointer(VertexLayout::kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    gl::EnableVertexAttribArray(VertexLayout::kUV);
    gl::VertexAttribPointer(VertexLayout::kUV, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    gl::EnableVertexAttribArray(VertexLayout::kColor);
    gl::VertexAttribPointer(VertexLayout::kColor, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    // The index buffer binding is part of the vertex array's state. Unbinding the array here keeps
    // a later bind of another index buffer from replacing ebo_ in it.
    gl::BindVertexArray(0);

    // A single white texel samples as 1 in all channels, so texel * v_Color leaves the vertex
    // colour as it is. This lets the textured shader draw commands that have no texture.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl::GenTextures(1, &white_);
    gl::BindTexture(GL_TEXTURE_2D, white_);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

unsigned UiRenderPass::TextureFor(const UiTexture* texture) {
    if (!texture) {
        return white_;
    }
    // An external handle is used as it stands: it gets no cache entry, so this pass neither
    // uploads to it nor deletes it.
    if (texture->externalHandle != 0) {
        return static_cast<unsigned>(texture->externalHandle);
    }
    // The byte count is checked first because TexImage2D reads that much from the pointer
    // regardless of the vector's size. A 4 by 4 image needs 16 bytes as Alpha8 and 64 otherwise;
    // negative sizes count as 0 and end up with the white texture.
    const size_t bytesPerPixel = texture->format == UiTextureFormat::Alpha8 ? 1 : 4;
    const size_t expected = static_cast<size_t>(std::max(texture->width, 0)) *
                            std::max(texture->height, 0) * bytesPerPixel;
    if (expected == 0 || texture->pixels.size() < expected) {
        return white_;  // nothing usable to upload
    }
    // Creates an empty entry on first use. Its version starts at 0, which a texture may also have,
    // so the test for a zero id below is what forces the first upload.
    GpuTexture& gpu = textures_[texture->uid];
    gpu.lastUsed = frame_;
    if (gpu.id != 0 && gpu.version == texture->version) {
        return gpu.id;
    }
    if (gpu.id == 0) {
        gl::GenTextures(1, &gpu.id);
    }
    gpu.version = texture->version;
    gpu.generation = generation_;
    gl::BindTexture(GL_TEXTURE_2D, gpu.id);
    // Rows are packed without padding. With GL's default alignment of 4, an Alpha8 image 5 pixels
    // wide would be read at 8 bytes a row, which skews the picture and runs past the data.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture->format == UiTextureFormat::Alpha8) {
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->width, texture->height, 0, GL_RED,
                       GL_UNSIGNED_BYTE, texture->pixels.data());
    } else {
        gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA,
                       GL_UNSIGNED_BYTE, texture->pixels.data());
    }
    // No mipmaps are uploaded, and GL's default minifying filter expects them, so the texture
    // would count as incomplete without this line.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return gpu.id;
}

void UiRenderPass::ReleaseUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture last drawn in frame 10 survives frame 130 (a difference of 120) and goes in
        // frame 131. Its entry goes with it, so drawing it again later simply uploads it anew.
        if (frame_ - it->second.lastUsed > kReleaseAfterFrames) {
            gl::DeleteTextures(1, &it->second.id);
            // erase returns the next valid iterator, which is why the loop header does not
            // advance.
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

Shader* UiRenderPass::ShaderFor(const UiMaterial* material) {
    if (!material || material->shader() == shader_->name()) {
        return shader_.get();
    }
    static const PropertyId kMainTex = PropertyToID("_MainTex");
    Shader* custom = ShaderLibrary::Global().Find(material->shader());
    // Only a shader written for the interface (it samples _MainTex) can draw it; anything
    // else, including the library's stand-in for a missing one, draws with the default.
    if (!custom || custom->failed() || !custom->Declares(kMainTex)) {
        return shader_.get();
    }
    return custom;
}

// Uniforms belong to a program, so the screen size and sampler unit have to be set on the shader
// being switched to and do not carry over from the previous one. A shader without a slot for
// _MainTex gets unit 0.
int UiRenderPass::UseShader(Shader& shader, const Vec2& screen) {
    if (!shader.Use()) {
        return -1;
    }
    renderer_.CountOverlayShaderChange();
    if (shader.builtins().screenSize >= 0) {
        gl::Uniform2f(shader.builtins().screenSize, screen.x, screen.y);
    }
    static const PropertyId kMainTex = PropertyToID("_MainTex");
    const Shader::Slot* mainTex = shader.FindSlot(kMainTex);
    const int unit = mainTex && mainTex->unit >= 0 ? mainTex->unit : 0;
    if (mainTex) {
        gl::Uniform1i(mainTex->location, unit);
    }
    return unit;
}

// A material's values for the shader's declared properties; its defaults for the rest.
void UiRenderPass::ApplyMaterial(const Shader& shader, const UiMaterial* material) {
    // A property the material lacks is written with its default rather than skipped, because the
    // program keeps its uniforms between draws and would otherwise show the value of the previous
    // material. Types other than Float and Vec4 are left untouched.
    for (const ShaderPropertyDecl& property : shader.properties()) {
        const Shader::Slot* slot = shader.FindSlot(property.id);
        if (!slot || slot->location < 0) {
            continue;
        }
        if (property.type == ShaderValueType::Float) {
            const float value = material
                                    ? material->GetFloat(property.name, property.defaultValue.x)
                                    : property.defaultValue.x;
            gl::Uniform1f(slot->location, value);
        } else if (property.type == ShaderValueType::Vec4) {
            const Vec4 value = material ? material->GetColor(property.name, property.defaultValue)
                                        : property.defaultValue;
            gl::Uniform4f(slot->location, value.x, value.y, value.z, value.w);
        }
    }
}

void UiRenderPass::Draw(const UiDrawList& list) {
    // The order matters: an empty list touches no GL at all, and the shader is made current only
    // once the context is known to be usable. The uniform calls below act on that current program.
    if (list.empty() || !EnsureBuffers() || !shader_->Use()) {
        return;
    }
    renderer_.CountOverlayShaderChange();
    // For the test below, a screen of 540 by 960 has 518400 pixels, so the flush needs more than
    // 259200 covered. Since overlaps add up, two stacked layers of 30 percent each count as 60 and
    // pass it. The triangles are summed only when the renderer bins whole frames.
    const Vec2 screen = list.screenSize();
    // A software rasteriser that bins the whole frame shades the cameras' depth-tested draws
    // several times slower when an interface covering most of the screen lands in the same
    // binned frame (the win roadmap at 540x960 on two threads: 90-150 ms a frame instead of
    // 12-15). Handing it the cameras' part first avoids that. A small interface (the race's)
    // is better left in one frame: splitting it costs about 4 ms there. A tiled GPU would pay
    // for a flush with an extra pass over its tiles, so only software rasterisers get one.
    if (renderer_.binsWholeFrames() && CoveredArea(list) > 0.5f * screen.x * screen.y) {
        gl::Flush();
    }
    gl::Viewport(0, 0, static_cast<GLsizei>(screen.x), static_cast<GLsizei>(screen.y));
    // Layering comes from the draw order alone, so depth is neither tested nor written. Culling is
    // off, so a graphic mirrored by a negative scale still shows.
    gl::Disable(GL_DEPTH_TEST);
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    if (shader_->builtins().screenSize >= 0) {
        gl::Uniform2f(shader_->builtins().screenSize, screen.x, screen.y);
    }
    static const PropertyId kMainTex = PropertyToID("_MainTex");
    static const PropertyId kAlphaOnly = PropertyToID("_AlphaOnly");
    const Shader::Slot* mainTex = shader_->FindSlot(kMainTex);
    const Shader::Slot* alphaOnly = shader_->FindSlot(kAlphaOnly);
    const int unit = mainTex && mainTex->unit >= 0 ? mainTex->unit : 0;
    if (mainTex) {
        gl::Uniform1i(mainTex->location, unit);
    }

    gl::BindVertexArray(vao_);
    gl::BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The whole list is uploaded once, before the loop, and the commands then refer to ranges of
    // it. BufferData replaces the storage, so the list may grow or shrink from frame to frame.
    gl::BufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
                   list.vertices().data(), GL_STREAM_DRAW);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(list.indices().size() * sizeof(std::uint32_t)),
                   list.indices().data(), GL_STREAM_DRAW);

    // These locals mirror the GL state set above, so a switch is issued only when a command needs
    // something different. Any change to the shader or the blend switch inside the loop has to
    // update them too.
    Shader* current = shader_.get();
    Shader* plainShader = shader_->Untextured();
    int currentUnit = unit;
    bool blending = true;
    for (const UiDrawCommand& command : list.commands()) {
        // Graphics with a material of their own interface shader (rare) switch to it for their
        // draw; everything else keeps the default shader. A plain colour skips the texture
        // fetch, and an opaque one the blend: a software rasteriser pays for both per pixel.
        Shader* wanted = ShaderFor(command.material);
        const bool plain = wanted == shader_.get() && !command.texture &&
                           command.kind == UiDrawKind::Colored && plainShader != shader_.get();
        if (plain) {
            wanted = plainShader;
        }
        // The vertices are inspected only for plain commands. Textured, glyph and custom-shader
        // draws keep blending on, since their alpha may come from the texture or the shader.
        const bool blend = !plain || !OpaqueColors(list, command);
        if (blend != blending) {
            blending = blend;
            if (blend) {
                gl::Enable(GL_BLEND);
            } else {
                gl::Disable(GL_BLEND);
            }
        }
        if (wanted != current) {
            const int wantedUnit = UseShader(*wanted, screen);
            // A shader that cannot be used falls back to the default one, and current records the
            // shader in effect, so the steps below treat the command as a default draw.
            if (wantedUnit < 0) {
                wanted = shader_.get();
                currentUnit = UseShader(*wanted, screen);
            } else {
                currentUnit = wantedUnit;
            }
            current = wanted;
        }
        // Repeated per command even if the shader stays the same, because two neighbouring
        // commands can share a shader and carry different materials.
        if (current != shader_.get() && current != plainShader) {
            ApplyMaterial(*current, command.material);
        }
        if (command.clipped) {
            // A clip with no area hides the command entirely. Skipping it here also keeps a
            // negative width or height from reaching Scissor, which GL rejects as an error.
            if (command.clip.empty()) {
                continue;
            }
            gl::Enable(GL_SCISSOR_TEST);
            // GL measures the scissor box from the lower-left corner, as UiRect does, so y needs
            // no flip.
            gl::Scissor(static_cast<GLint>(std::floor(command.clip.x)),
                        static_cast<GLint>(std::floor(command.clip.y)),
                        static_cast<GLsizei>(std::ceil(command.clip.width)),
                        static_cast<GLsizei>(std::ceil(command.clip.height)));
        } else {
            gl::Disable(GL_SCISSOR_TEST);
        }
        if (current != plainShader) {
            // The unit must be selected before TextureFor runs, since an upload there binds its
            // texture to the active unit.
            gl::ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(currentUnit));
            gl::BindTexture(GL_TEXTURE_2D, TextureFor(command.texture));
        }
        if (current == shader_.get() && alphaOnly) {
            // Set for each draw with the default shader because the value persists: without the 0,
            // an image following a text would have its red channel taken as alpha.
            gl::Uniform1f(alphaOnly->location, command.kind == UiDrawKind::Glyphs ? 1.0f : 0.0f);
        }
        // The last argument is a byte offset into the bound index buffer, not a pointer:
        // firstIndex 6 becomes 24. No base vertex is added, so the indices count from the start of
        // the list's vertices.
        gl::DrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                         reinterpret_cast<const void*>(command.firstIndex * sizeof(std::uint32_t)));
        renderer_.CountOverlayDraw(command.indexCount / 3);
    }

    gl::BindVertexArray(0);
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_BLEND);
    // Depth writes have to be back on before the next frame, as clearing the depth buffer obeys
    // this mask too.
    gl::DepthMask(GL_TRUE);
    gl::Enable(GL_DEPTH_TEST);
    // Comes after the loop, when the textures used in this frame already carry its stamp.
    ReleaseUnused();
}

}  // namespace engine
