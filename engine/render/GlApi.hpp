#pragma once

// GL entry points loaded at run time from the current context, the same for OpenGL 3.3 core
// and OpenGL ES 3.0. Only engine/render sources include this file.
#include <GL/glcorearb.h>

#include <string>

#define SPLICE_GL_FUNCTIONS(X)                                     \
    X(PFNGLGETSTRINGPROC, GetString)                               \
    X(PFNGLGETERRORPROC, GetError)                                 \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                           \
    X(PFNGLCLEARPROC, Clear)                                       \
    X(PFNGLCLEARCOLORPROC, ClearColor)                             \
    X(PFNGLVIEWPORTPROC, Viewport)                                 \
    X(PFNGLSCISSORPROC, Scissor)                                   \
    X(PFNGLENABLEPROC, Enable)                                     \
    X(PFNGLDISABLEPROC, Disable)                                   \
    X(PFNGLDEPTHMASKPROC, DepthMask)                               \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                               \
    X(PFNGLCULLFACEPROC, CullFace)                                 \
    X(PFNGLFRONTFACEPROC, FrontFace)                               \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                               \
    X(PFNGLCOLORMASKPROC, ColorMask)                               \
    X(PFNGLREADPIXELSPROC, ReadPixels)                             \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                             \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                           \
    X(PFNGLFINISHPROC, Finish)                                     \
    X(PFNGLFLUSHPROC, Flush)                                       \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                   \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                   \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)             \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                             \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                             \
    X(PFNGLBUFFERDATAPROC, BufferData)                             \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                       \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                       \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)   \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)           \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                         \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)       \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)           \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray) \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                             \
    X(PFNGLCREATESHADERPROC, CreateShader)                         \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                         \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                       \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                           \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                 \
    X(PFNGLDELETESHADERPROC, DeleteShader)                         \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                       \
    X(PFNGLATTACHSHADERPROC, AttachShader)                         \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)             \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                           \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                         \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)               \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                       \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                             \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)             \
    X(PFNGLGETACTIVEUNIFORMPROC, GetActiveUniform)                 \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                               \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                               \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                               \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                               \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                               \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                             \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                 \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                 \
    X(PFNGLGENTEXTURESPROC, GenTextures)                           \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                           \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                             \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                       \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                       \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                     \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)

namespace engine::gl {

#define SPLICE_GL_DECLARE(type, name) extern type name;
SPLICE_GL_FUNCTIONS(SPLICE_GL_DECLARE)
#undef SPLICE_GL_DECLARE

// Loads every entry point through `getProcAddress`. False, with the missing names in
// `error`, when any is absent. Each successful load starts a new context generation.
bool Load(void* (*getProcAddress)(const char*), std::string& error);
// Forgets the context (its objects are gone with it).
void Unload();
bool Loaded();
// True for an OpenGL ES context (shaders then get the "#version 300 es" header).
bool IsEs();

// GPU objects remember the generation they were made in; a different current generation
// means they died with an earlier context and must be made again (never deleted).
unsigned ContextGeneration();

}  // namespace engine::gl
