#pragma once
// The renderer's shaders, without version lines (see Shader.h). They stick to what GLSL 3.30 core and GLSL ES
// 3.00 share: explicit attribute locations, in/out, flat varyings, textureGrad, no geometry stages.
namespace engine::gl::shaders {

extern const char* const MESH_VERTEX;
extern const char* const MESH_FRAGMENT;
extern const char* const BILLBOARD_VERTEX;
extern const char* const BILLBOARD_FRAGMENT;
extern const char* const UI_VERTEX;
extern const char* const UI_FRAGMENT;

}  // namespace engine::gl::shaders
