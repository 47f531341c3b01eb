#pragma once
// The GL the front end draws with: OpenGL 3.3 core through epoxy on the desktop, OpenGL ES 3.0 (WebGL2) on
// the web. Only calls both have are used; shaders are GLSL ES 3.00-level code under the version line below.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace brass::desktop {

#if defined(__EMSCRIPTEN__)
/// Prepended to every shader: the language version and the precision ES wants spelled out.
inline constexpr const char* kGlslVersion = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
/// Dear ImGui's OpenGL back-end takes the version line alone.
inline constexpr const char* kImGuiGlslVersion = "#version 300 es";
inline constexpr bool kGlEs = true;
#else
inline constexpr const char* kGlslVersion = "#version 330 core\n";
inline constexpr const char* kImGuiGlslVersion = "#version 330 core";
inline constexpr bool kGlEs = false;
#endif

}  // namespace brass::desktop
