#pragma once
// GLSL sources of the GL backend, kept to what OpenGL ES 3.0 also has.
namespace engine::glsl {
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
extern const char* const kScreenVertex;
extern const char* const kScreenFragment;
extern const char* const kPostVertex;
extern const char* const kShaftsFragment;
extern const char* const kSmoothFragment;
}  // namespace engine::glsl
