/*
 * Draws a scene through OpenGL: each call of Draw clears to the horizon's colour, gathers the
 * scene into flat lists of Items, poses the figures, may render a shadow map, then culls, sorts
 * and issues one draw per Item. Init must succeed with a GL context current before the first Draw.
 * Inside Draw the order matters: the sky's colour and the eye are set before Collect reads them,
 * and the shadow map is made before culling. Figure memories and kit choices last between frames,
 * keyed by component address. The current program, the bound mesh and the uniforms last sent are
 * remembered to skip repeated GL calls, so code that binds something else must reset those
 * records.
 */
#include "frontend/render/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "content/scene/ModelKit.h"
#include "frontend/render/Gl.h"
#include "frontend/render/Meshes.h"
#include "frontend/render/ProceduralTextures.h"
#include "frontend/render/TextureCache.h"
#include "frontend/render/ViewCull.h"
#include "game/customers/GymMachine.h"
#include "game/player/CameraRaycast.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"

namespace brass::desktop {

using bh::Mat4;
using bh::Vec3;
using Mesh = bh::MeshRenderer::Mesh;
namespace {

// Must agree with the shader's uLightDir[4] and uLightColor[4] and with its loop bound; raising it
// here alone would upload past the arrays.
constexpr int kMaxLights = 4;
// A primitive's enum value doubles as its index in meshes_, which holds because Init uploads the
// primitives first and in enum order.
constexpr int kQuad = static_cast<int>(Mesh::Quad);
constexpr int kCapsule = static_cast<int>(Mesh::Capsule);
constexpr const char* kMainTexture = "_MainTex";
constexpr const char* kEmission = "_EmissionColor";
constexpr int kSmokePuffs = 5;
constexpr float kScreenDrift = 0.35f;  // [repeats a second] of a lit screen's picture
constexpr int kSparks = 3;             // at most, round a broken station
constexpr float kSparkBlinks = 7.f;    // new places a second
// How much of what lies behind a kit model's glass shows through it.
constexpr float kGlassAlpha = 0.22f;
// The texture array and the shadow map keep separate units because one program can sample both,
// and two sampler types may not share a unit in a draw. Unit 0 is made active again after each
// use.
constexpr int kTextureUnit = 1;
constexpr int kShadowUnit = 2;
constexpr int kShadowMapSize = 1024;    // [texels] each side, over the part of the world that casts shadows
constexpr float kShadowReach = 30.f;    // [m] from the eye, the farthest a caster counts for the map's box
constexpr float kShadowBias = 0.0015f;  // of the map's depth range, so a lit face does not shade itself

// Takes the position from location 0, where Upload puts it, so the vertex arrays made for shading
// serve the shadow map too.
constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPos, 1.0); }
)";
// The shadow framebuffer has no colour attachment, so the colour written here goes nowhere and
// depth alone is kept.
constexpr const char* kDepthFragment = R"(
precision mediump float;
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// The sky: one triangle over the whole view at the far plane, drawn after the opaque things so only the
// pixels nothing covers are shaded. A gradient from the haze at the horizon to the sky overhead, the sun's
// disc and glow, the moon's disc and stars, all placed by the direction each pixel looks in.
constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.99999, 1.0);
}
)";
constexpr const char* kSkyFragment = R"(
precision highp float;
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uHorizon;
uniform vec3 uZenith;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uToMoon;
uniform vec3 uShow;  // the sun's disc, the moon's, the stars
out vec4 fragColor;
void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uEye);
    vec3 c = mix(uHorizon, uZenith, smoothstep(0.0, 0.5, dir.y));
    float s = max(dot(dir, uToSun), 0.0);
    c += uSunColor * (uShow.x * 0.3 * pow(s, 48.0));
    c = mix(c, uSunColor * 1.4 + vec3(0.25), uShow.x * smoothstep(0.99955, 0.9997, s));
    float m = max(dot(dir, uToMoon), 0.0);
    c += vec3(0.5, 0.55, 0.7) * (uShow.y * 0.12 * pow(m, 64.0));
    c = mix(c, vec3(0.86, 0.88, 0.95), uShow.y * smoothstep(0.99966, 0.9998, m));
    if (uShow.z > 0.0 && dir.y > 0.0) {
        vec3 cell = floor(dir * 160.0);
        float h = fract(sin(dot(cell, vec3(12.9898, 78.233, 37.719))) * 43758.5453);
        float star = step(0.996, h) * (1.0 - smoothstep(0.12, 0.32, length(fract(dir * 160.0) - 0.5)));
        c += vec3(0.8) * (star * uShow.z * smoothstep(0.02, 0.2, dir.y) * (1.0 - uShow.y * step(0.995, m)));
    }
    fragColor = vec4(c, 1.0);
}
)";

// Written to the common ground of GLSL 330 core and GLSL ES 3.00; only the version line differs.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;  // the kit's vertex colour, and in w how much the paint tints it
layout(location = 4) in float aGlow;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform vec3 uEye;
uniform float uFogDensity;
#ifdef TEXTURE
uniform float uTexMetres;  // a surface's repeat in the world; 0 for a picture on its face
out vec2 vTexUv;
#endif
#ifdef SHADOWMAP
uniform int uSunIndex;  // the light the shadow map is made for
uniform mat4 uShadowMat;
out vec3 vSun;
out vec3 vShadow;
#endif
out vec2 vUv;
out vec4 vColor;
out float vGlow;
out vec3 vLight;  // ambient plus the directional lights, on the side that faces the eye
out float vFog;   // how much of the surface shows through the fog, 1 near
out float vRim;   // grows towards the silhouette, for the highlight
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vUv = aUv;
    vColor = aColor;
    vGlow = aGlow;
    gl_Position = uViewProj * world;
    // Light, fog and rim per vertex: the hall is flat faces under directional lights, where this is exact,
    // and software rasterisers pay for every instruction a fragment runs.
    vec3 toEye = uEye - world.xyz;
    vFog = exp(-length(toEye) * uFogDensity);
    vec3 n = normalize(uNormalMat * aNormal);
    vec3 view = normalize(toEye);
    if (dot(n, view) < 0.0) n = -n;
    vec3 light = uAmbient;
#ifdef SHADOWMAP
    vSun = vec3(0.0);
    vShadow = (uShadowMat * world).xyz;
#endif
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) break;
        vec3 c = uLightColor[i] * max(dot(n, -uLightDir[i]), 0.0);
#ifdef SHADOWMAP
        if (i == uSunIndex) {
            vSun = c;
            continue;
        }
#endif
        light += c;
    }
    vLight = light;
#ifdef TEXTURE
    // Surfaces by the world's metres on the plane the face lies flattest in; pictures by their own UVs.
    if (uTexMetres > 0.0) {
        vec3 a = abs(n);
        vec2 plane = a.y > max(a.x, a.z) ? world.xz : (a.x > a.z ? world.zy : world.xy);
        vTexUv = plane / uTexMetres;
    } else {
        vTexUv = aUv;
    }
#endif
    float facing = max(dot(n, view), 0.0);
    vRim = (1.0 - facing) * (1.0 - facing);
}
)";

// Three builds of one fragment shader, by the line defining SHAPE or PATTERN after the version line: a lit
// surface (with emission and the highlight); the same with a generated pattern; an unlit soft shape on a quad
// (blob shadows, sprites, particle puffs). Kept apart so the plain surfaces pay nothing for the others.
constexpr const char* kFragmentBody = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vGlow;
in vec3 vLight;
in float vFog;
in float vRim;
#ifdef TEXTURE
in vec2 vTexUv;
uniform mediump sampler2DArray uTextures;
uniform float uTexLayer;
uniform float uTexUnlit;
#endif
#ifdef SHADOWMAP
in vec3 vSun;
in vec3 vShadow;
uniform mediump sampler2DShadow uShadowMap;
uniform float uShadowStrength;
#endif
uniform vec4 uColor;
uniform vec3 uSkin;    // a figure's skin, for the kit's vertices that take it (a negative paint share)
uniform float uPower;  // 1 for a working thing; 0 for a broken station, whose screens and lights are dark
uniform vec3 uFogColor;
uniform vec3 uEmission;
uniform float uHighlight;
uniform int uPattern;
uniform vec4 uPatternParams;
uniform vec3 uPatternTint;
uniform int uShape;
uniform float uSeed;
uniform vec3 uStainRim;
uniform vec3 uStainSheen;
out vec4 fragColor;

const float TAU = 6.2831853;

#ifdef SHAPE
float ShapeAlpha(vec2 uv) {
    vec2 p = uv * 2.0 - 1.0;
    float r = length(p);
    if (uShape == 6) return 1.0 - smoothstep(0.55, 1.0, r);
    if (uShape == 0) return 1.0;
    if (uShape == 2) return 1.0 - smoothstep(0.08, 0.16, abs(r - 0.65));
    if (uShape == 3) return 1.0 - smoothstep(0.75, 0.85, abs(p.x) + abs(p.y));
    if (uShape == 4) {
        float arm = 1.0 - smoothstep(0.18, 0.26, min(abs(p.x), abs(p.y)));
        return arm * (1.0 - smoothstep(0.85, 0.95, max(abs(p.x), abs(p.y))));
    }
    float a = atan(p.y, p.x);
    if (uShape == 5) return 1.0 - smoothstep(0.9, 1.0, r / (0.6 + 0.3 * cos(5.0 * a)));
    float edge = r * (1.0 + 0.08 * sin(3.0 * a + uSeed * TAU) + 0.05 * sin(7.0 * a + uSeed * 17.0));
    float mottle = 0.8 + 0.2 * sin(p.x * 7.0 + uSeed * 11.0) * sin(p.y * 6.0 - uSeed * 5.0);
    return (1.0 - smoothstep(0.8, 0.95, edge)) * mix(mottle, 1.0, smoothstep(0.5, 0.7, edge));
}

// A stain's colour across it: its own in the middle, a dark rim at its edge and a wet sheen to one side.
vec3 StainColour(vec2 uv) {
    vec2 p = uv * 2.0 - 1.0;
    float a = atan(p.y, p.x);
    float edge = length(p) * (1.0 + 0.08 * sin(3.0 * a + uSeed * TAU) + 0.05 * sin(7.0 * a + uSeed * 17.0));
    float sheen = 1.0 - smoothstep(0.12, 0.3, length(p - vec2(-0.22, 0.2)));
    return mix(mix(uColor.rgb, uStainRim, smoothstep(0.55, 0.72, edge)), uStainSheen, sheen * 0.85);
}

void main() {
    float alpha = uColor.a * ShapeAlpha(vUv);
    if (alpha < 0.004) discard;
    vec3 base = uShape == 1 ? StainColour(vUv) : uColor.rgb;
    vec3 rgb = base + uHighlight * (base * 0.3 + vec3(0.35, 0.27, 0.12));
    fragColor = vec4(mix(uFogColor, rgb, vFog), alpha);
}
#else
#ifdef PATTERN
float PatternValue(vec2 uv) {
    float f = uPatternParams.x;
    float phase = uPatternParams.y;
    if (uPattern == 1) {
        vec2 d = vec2(cos(uPatternParams.z), sin(uPatternParams.z));
        return 0.5 + 0.5 * sin((dot(uv, d) * f + phase) * TAU);
    }
    if (uPattern == 2) {
        vec2 g = fract(uv * f + phase);
        return max(smoothstep(0.78, 0.9, g.x), smoothstep(0.78, 0.9, g.y));
    }
    if (uPattern == 3) {
        float rows = step(0.5, fract(uv.y * f * 6.0));
        float band = fract(uv.y - phase) - 0.5;
        return 0.35 + 0.3 * rows + 0.35 * exp(-band * band * 60.0);
    }
    if (uPattern == 4) {
        vec2 c = floor(uv * f + vec2(phase * 2.0, 0.0));
        return mod(c.x + c.y, 2.0);
    }
    if (uPattern == 7) {
        vec2 g = fract(uv * f);
        float grout = max(step(0.95, g.x), step(0.95, g.y));
        vec2 c = floor(uv * f);
        return 1.0 - 0.3 * grout - 0.06 * mod(c.x + c.y, 2.0);
    }
    return 0.5 + 0.5 * sin((length(uv - 0.5) * f * 2.0 - phase) * TAU);
}
#endif

void main() {
    vec3 surface = mix(vColor.rgb, uColor.rgb * vColor.rgb, max(vColor.a, 0.0));
    surface = mix(surface, uSkin * vColor.rgb, max(-vColor.a, 0.0));
    surface = mix(surface, surface * 0.12, vGlow * (1.0 - uPower));
    float glow = vGlow * uPower;
    vec3 light = vLight;
#ifdef SHADOWMAP
    float sunlit = texture(uShadowMap, vShadow);
    light += vSun * mix(1.0, sunlit, uShadowStrength);
#endif
#ifdef TEXTURE
    // Texels are stored at 0.95 of their brightness.
    surface *= texture(uTextures, vec3(vTexUv, uTexLayer)).rgb * (1.0 / 0.95);
    glow = max(glow, uTexUnlit);
#endif
#ifdef PATTERN
    if (uPattern == 6) {
        surface = uPatternTint;
    } else {
        surface = mix(surface * 0.2, surface * uPatternTint, PatternValue(vUv));
        glow = max(glow, uPatternParams.w);
    }
#endif
    vec3 rgb = mix(surface * light, surface, glow) + uEmission;
    if (uHighlight > 0.0) rgb += uHighlight * (rgb * 0.3 + vec3(1.0, 0.78, 0.35) * (0.05 + 0.7 * vRim));
    fragColor = vec4(mix(uFogColor, rgb, vFog), uColor.a);
}
#endif
)";

// Returns 0 on failure, with the driver's log in `error` when one is given. On success the caller
// owns the shader and deletes it once it is linked.
unsigned Compile(unsigned type, const char* defines, const char* body, std::string* error) {
    // The version line has to come first in GLSL, then the defines that choose the build, then the
    // shared body.
    const std::string source = std::string(kGlslVersion) + defines + body;
    const char* text = source.c_str();
    const unsigned shader = glCreateShader(type);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (error) *error = std::string("shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

Vec3 Rgb(bh::Color c) { return {c.r, c.g, c.b}; }

// Tests the component's own switch, its object together with the object's parents, and whether it
// is on its way out. Collect asks this before it looks at the type, so something switched off
// leaves no trace in the frame.
bool Drawable(const bh::Component& c) {
    return c.enabled() && c.gameObject().activeInHierarchy() && !c.destroying();
}

// Half the size of each unit mesh along its own axes.
Vec3 MeshHalf(Mesh mesh) { return bh::MeshRenderer::HalfExtents(mesh); }

// How far a box of `half` drawn with `m` reaches along each world axis.
Vec3 WorldHalf(const Mat4& m, Vec3 half) {
    // The absolute values make the result hold for any rotation. A unit cube turned 45 degrees
    // about Y reaches 0.707 along x and z and still 0.5 along y.
    return glm::abs(Vec3(m[0])) * half.x + glm::abs(Vec3(m[1])) * half.y + glm::abs(Vec3(m[2])) * half.z;
}

// The main light casts the shadows: the venue's sun when it names one, else the brightest directional light.
const bh::Light* MainLight(const std::vector<const bh::Light*>& directional) {
    // The venue's light is returned as it is, even switched off or missing from `directional`.
    // Collect copes with both: it checks Drawable before using the shadow strength, and sunIndex_
    // stays -1 for a light that is not in the list.
    if (GymManager::instance && GymManager::instance->MainLight) return GymManager::instance->MainLight;
    const bh::Light* best = nullptr;
    // The comparison is strict, so among equally bright lights the first keeps its place. With no
    // lights the result is null.
    for (const bh::Light* l : directional)
        if (!best || l->intensity > best->intensity) best = l;
    return best;
}

// The object itself counts as below its ancestor, since the walk starts at its own transform. A
// null ancestor matches nothing.
bool IsBelow(const bh::GameObject& o, const bh::GameObject* ancestor) {
    for (const bh::Transform* t = &o.transform(); t; t = t->parent())
        if (&t->gameObject() == ancestor) return true;
    return false;
}

// Uploads interleaved vertices whose first eight floats are position, normal and texture coordinates;
// `extra` more floats carry the kit's colour (4) and glow (1).
void Upload(unsigned& vao, unsigned& vbo, unsigned& ibo, const void* vertices, std::size_t vertexCount,
            std::size_t stride, const std::vector<std::uint32_t>& indices, bool kit) {
    // The vertex array is bound before the buffers because it records the index buffer and the
    // attribute layout as they are set. It is still bound on return, so callers unbind it or
    // forget boundMesh_.
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * stride), vertices, GL_STATIC_DRAW);
    glGenBuffers(1, &ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const auto st = static_cast<GLsizei>(stride);
    // Offsets are counted in floats: the normal starts at 3, the texture coordinates at 6, the
    // kit's colour at 8 and its glow at 12. A vertex type uploaded here has to keep its members in
    // that order.
    const auto at = [](std::size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, st, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, st, at(3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, st, at(6));
    // Without the kit's attributes, locations 3 and 4 stay disabled and the shader reads the
    // constant values that Init sets for them.
    if (kit) {
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, st, at(8));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, st, at(12));
    }
}

}  // namespace

// The GL context has to be current here. Kit meshes need no loop of their own: kitMeshes_ holds
// indices into meshes_, so their buffers go with the first loop.
SceneRenderer::~SceneRenderer() {
    for (GpuMesh& m : meshes_) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
    }
    for (Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
    if (depthProgram_) glDeleteProgram(depthProgram_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (textures_) glDeleteTextures(1, &textures_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
}

// Compiles and links one build of the shared shaders and looks up its uniforms. `defines` goes to
// both stages, so the outputs of the vertex shader match the inputs of the fragment shader.
bool SceneRenderer::Build(Program& p, const char* defines, std::string* error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, defines, kVertexBody, error);
    if (!vs) return false;
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, defines, kFragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    // The linked program keeps what it needs; the shader objects are released by GL when the
    // program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        if (error) *error = std::string("shader link: ") + log;
        return false;
    }
    // A uniform that a build does not have gives location -1, and GL ignores values sent to -1.
    // That lets one list serve the lit, pattern, texture and shape builds without asking which is
    // which.
    const auto at = [&](const char* name) { return glGetUniformLocation(p.id, name); };
    p.uModel = at("uModel");
    p.uViewProj = at("uViewProj");
    p.uNormalMat = at("uNormalMat");
    p.uColor = at("uColor");
    p.uSkin = at("uSkin");
    p.uAmbient = at("uAmbient");
    p.uLightCount = at("uLightCount");
    p.uLightDir = at("uLightDir");
    p.uLightColor = at("uLightColor");
    p.uEye = at("uEye");
    p.uFogColor = at("uFogColor");
    p.uFogDensity = at("uFogDensity");
    p.uEmission = at("uEmission");
    p.uHighlight = at("uHighlight");
    p.uPattern = at("uPattern");
    p.uPatternParams = at("uPatternParams");
    p.uPatternTint = at("uPatternTint");
    p.uShape = at("uShape");
    p.uSeed = at("uSeed");
    p.uStainRim = at("uStainRim");
    p.uStainSheen = at("uStainSheen");
    p.uTexMetres = at("uTexMetres");
    p.uPower = at("uPower");
    p.uTexLayer = at("uTexLayer");
    p.uTexUnlit = at("uTexUnlit");
    p.uSunIndex = at("uSunIndex");
    p.uShadowMat = at("uShadowMat");
    p.uShadowStrength = at("uShadowStrength");
    // The samplers' units, fixed for the program's life.
    glUseProgram(p.id);
    // glUniform1i writes to the program in use, hence the glUseProgram before it. The two samplers
    // exist in some builds only, so their locations are tested.
    if (const int t = at("uTextures"); t >= 0) glUniform1i(t, kTextureUnit);
    if (const int m = at("uShadowMap"); m >= 0) glUniform1i(m, kShadowUnit);
    glUseProgram(0);
    return true;
}

// Builds the programs first and stops at the first that fails, leaving its message in `error`. The
// shadowed builds are not made here but by DrawShadowMap when it first needs them.
bool SceneRenderer::Init(std::string* error) {
    if (!Build(programs_[kLitProgram], "", error) ||
        !Build(programs_[kPatternProgram], "#define PATTERN 1\n", error) ||
        !Build(programs_[kTextureProgram], "#define TEXTURE 1\n", error) ||
        !Build(programs_[kShapeProgram], "#define SHAPE 1\n", error) || !BuildSkyProgram(error))
        return false;
    bh::RenderSettings::drawn = true;
    MakeTextures();

    // The first kMeshCount entries line up with the Mesh enum. Whatever is appended later, the
    // coarse round meshes and the kit's, has to come after this loop or the enum values would
    // point at the wrong mesh.
    meshes_.resize(kMeshCount);
    for (int i = 0; i < kMeshCount; ++i) {
        const MeshData data = BuildMesh(static_cast<Mesh>(i));
        GpuMesh& m = meshes_[static_cast<std::size_t>(i)];
        Upload(m.vao, m.vbo, m.ibo, data.vertices.data(), data.vertices.size(), sizeof(MeshData::Vertex),
               data.indices, false);
        m.indexCount = static_cast<int>(data.indices.size());
    }
    // The round ones again with fewer faces, for when they are seen small.
    for (const Mesh round : {Mesh::Sphere, Mesh::Capsule}) {
        const MeshData data = BuildMesh(round, kFarSegments);
        GpuMesh m;
        Upload(m.vao, m.vbo, m.ibo, data.vertices.data(), data.vertices.size(), sizeof(MeshData::Vertex),
               data.indices, false);
        m.indexCount = static_cast<int>(data.indices.size());
        meshes_.push_back(m);
        // Slot 0 is the coarse sphere and slot 1 the coarse capsule; CullAndSimplify uses the same
        // numbering.
        farMesh_[round == Mesh::Sphere ? 0 : 1] = static_cast<int>(meshes_.size() - 1);
    }
    // The primitives have no colours of their own: white, all paint, no glow.
    glVertexAttrib4f(3, 1.f, 1.f, 1.f, 1.f);
    // These constants are context state and not part of a vertex array, so binding a mesh does not
    // undo them.
    glVertexAttrib1f(4, 0.f);
    // Comes after the primitives because it appends to meshes_ through KitMeshIndex.
    BuildFigureMeshes();
    glBindVertexArray(0);
    return true;
}

// The depth shaders take no defines and no lighting, so the program has two uniforms: the model
// matrix per item and the light's view-projection per map.
bool SceneRenderer::BuildDepthProgram(std::string* error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, "", kDepthVertex, error);
    if (!vs) return false;
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, "", kDepthFragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    depthProgram_ = glCreateProgram();
    glAttachShader(depthProgram_, vs);
    glAttachShader(depthProgram_, fs);
    glLinkProgram(depthProgram_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(depthProgram_, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) *error = "shader link: the shadow map's depth program";
        return false;
    }
    depthModel_ = glGetUniformLocation(depthProgram_, "uModel");
    depthViewProj_ = glGetUniformLocation(depthProgram_, "uViewProj");
    return true;
}

// Compiles the sky's two shaders and keeps the uniform locations in skyU_. The program stands
// outside programs_, so SendFrameUniforms does not reach it and DrawSky sends everything it needs.
bool SceneRenderer::BuildSkyProgram(std::string* error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, "", kSkyVertex, error);
    if (!vs) return false;
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, "", kSkyFragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    skyProgram_ = glCreateProgram();
    glAttachShader(skyProgram_, vs);
    glAttachShader(skyProgram_, fs);
    glLinkProgram(skyProgram_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(skyProgram_, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error) *error = "shader link: the sky's program";
        return false;
    }
    const auto at = [&](const char* name) { return glGetUniformLocation(skyProgram_, name); };
    // DrawSky addresses these by number, 0 to 7, so their order here and there must stay the same.
    skyU_ = {at("uInvViewProj"), at("uEye"),      at("uHorizon"), at("uZenith"),
             at("uToSun"),       at("uSunColor"), at("uToMoon"),  at("uShow")};
    // The triangle's corners come from the vertex's number; core GL still wants a vertex array bound.
    glGenVertexArrays(1, &skyVao_);
    return true;
}

SkyLook SceneRenderer::SkyOfTheHour(bh::Color background) {
    // The clock turns the sun and the moon and blends the sky; without a clock, the camera's background.
    const TimeManager* clock = TimeManager::instance;
    // The skybox's colour is the day sky; the camera's background stands in when no skybox is set.
    const Vec3 day = Rgb(bh::RenderSettings::skybox ? bh::RenderSettings::skybox->color : background);
    if (!clock || !clock->SunDirectionalLight) {
        // With the same colour at horizon and zenith the gradient is flat. A light pointing
        // straight down would put the sun at full overhead, so its disc is switched off
        // afterwards; moon and stars already come out as 0 from the zeros passed in.
        SkyLook plain = SkyFor(day, day, 0.f, {0.f, -1.f, 0.f}, Vec3(0.f), {0.f, -1.f, 0.f}, 0.f);
        plain.sun = 0.f;
        return plain;
    }
    const bh::Light& sun = *clock->SunDirectionalLight;
    // A moon that is not active is passed on as a light shining straight up with no intensity.
    // That places it below the horizon, and either of the two is enough to hide it.
    const bh::Light* moon = clock->IsMoonActive ? clock->MoonDirectionalLight : nullptr;
    // With the sky blend switched off the sky keeps its day colour and shows no stars, whatever
    // skyboxParam holds.
    const float night = clock->IsSkyBoxOn ? clock->skyboxParam : 0.f;
    return SkyFor(Rgb(bh::RenderSettings::fogColor), day, night, sun.transform().forward(), Rgb(sun.color),
                  moon ? moon->transform().forward() : Vec3(0.f, 1.f, 0.f), moon ? moon->intensity : 0.f);
}

// Draws the triangle that fills the view. It relies on Draw's depth test: the triangle lies just
// short of the far plane, so it passes where the opaque things left the cleared depth.
void SceneRenderer::DrawSky(const Mat4& viewProj) {
    if (!skyProgram_) return;
    const Mat4 inverse = glm::inverse(viewProj);
    const SkyLook& k = skyLook_;
    glUseProgram(skyProgram_);
    // The sky's program has no index in programs_, so the record is cleared and the next DrawItem
    // binds its own program again. boundMesh_ is cleared below for the same reason.
    current_ = -1;
    glUniformMatrix4fv(skyU_[0], 1, GL_FALSE, &inverse[0][0]);
    glUniform3fv(skyU_[1], 1, &eye_[0]);
    glUniform3fv(skyU_[2], 1, &k.horizon[0]);
    glUniform3fv(skyU_[3], 1, &k.zenith[0]);
    glUniform3fv(skyU_[4], 1, &k.toSun[0]);
    glUniform3fv(skyU_[5], 1, &k.sunColour[0]);
    glUniform3fv(skyU_[6], 1, &k.toMoon[0]);
    glUniform3f(skyU_[7], k.sun, k.moon, k.stars);
    glBindVertexArray(skyVao_);
    boundMesh_ = -1;
    // The sky tests depth but does not write it, and the mask is put back at once because glClear
    // obeys it too.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

// Fills one texture array with a layer per TextureKind, so an Item's texture number is the layer
// it samples. LoadTextures also reports through textureSource_ where the texels came from.
void SceneRenderer::MakeTextures() {
    const auto from = std::chrono::steady_clock::now();
    const TextureArray array = LoadTextures(textureCache, &textureSource_);
    glGenTextures(1, &textures_);
    glActiveTexture(GL_TEXTURE0 + kTextureUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures_);
    // Every level given: the driver makes no mipmaps (a software renderer compiles a program to make them).
    for (int level = 0; level < kTextureLevels; ++level) {
        // One call uploads this level for all kinds together, so the texels of a level must lie
        // layer after layer from LevelOffset on.
        const int size = TextureArray::LevelSize(level);
        glTexImage3D(GL_TEXTURE_2D_ARRAY, level, GL_RGBA8, size, size, kTextureKinds, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, array.texels.data() + TextureArray::LevelOffset(level));
    }
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_BASE_LEVEL, 0);
    // Names the last level uploaded. GL otherwise expects a chain down to one texel and treats a
    // shorter one as incomplete.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, kTextureLevels - 1);
    // The nearer mipmap level only: a software renderer pays twice for blending two.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Surfaces are mapped by world metres, so their coordinates run far outside 0 to 1 and have to
    // wrap.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glActiveTexture(GL_TEXTURE0);
    // Covers loading and the upload calls together, in milliseconds.
    textureMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count();
}

bool SceneRenderer::BuildShadowPrograms() {
    // Made the first time the setting asks for them: a software renderer keeps every program it has built.
    std::string error;
    // The depth program is built last, so a nonzero depthProgram_ tells DrawShadowMap that the
    // three shaded builds are there as well. The messages stay local: a driver that refuses them
    // gets blob shadows instead of an error.
    if (!Build(programs_[kLitProgram + kShadowed], "#define SHADOWMAP 1\n", &error) ||
        !Build(programs_[kPatternProgram + kShadowed], "#define PATTERN 1\n#define SHADOWMAP 1\n", &error) ||
        !Build(programs_[kTextureProgram + kShadowed], "#define TEXTURE 1\n#define SHADOWMAP 1\n", &error) ||
        !BuildDepthProgram(&error))
        return false;
    return true;
}

// Renders the depth of the casters as the main light sees them and leaves the result bound for the
// shading pass. False means the frame is drawn without the map. When the driver cannot do it,
// shadowMap is cleared so later frames do not try again; when there is simply nothing near to
// cast, the setting stays. It needs opaque_ and sunDir_ from Collect, and it changes the viewport,
// which Draw sets back.
bool SceneRenderer::DrawShadowMap() {
    if (!depthProgram_ && !BuildShadowPrograms()) {
        shadowMap = false;  // the driver cannot: blobs it is
        return false;
    }
    if (!shadowFbo_) {
        glGenTextures(1, &shadowTex_);
        glActiveTexture(GL_TEXTURE0 + kShadowUnit);
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        // The null pointer reserves the storage without filling it; each pass clears it before
        // drawing.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // Compared in the sampler, and filtered: four comparisons blended, a soft edge for one fetch.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Makes the sampler return the outcome of a comparison instead of a depth, which is what
        // sampler2DShadow in the fragment shader expects. LEQUAL yields 1 for a point no farther
        // from the light than the stored caster, so 1 means lit.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glActiveTexture(GL_TEXTURE0);
        glGenFramebuffers(1, &shadowFbo_);
        // The framebuffer in use may not be number 0, so it is asked for and put back instead of
        // assumed.
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
        const GLenum none = GL_NONE;
        // With no colour attachment, both the draw and the read buffer are set to none; desktop GL
        // may otherwise call the framebuffer incomplete.
        glDrawBuffers(1, &none);
        glReadBuffer(GL_NONE);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        if (!complete) {
            shadowMap = false;  // the driver cannot: blobs it is
            return false;
        }
    }
    // The box the casters near the eye fill, seen along the light.
    Vec3 lo(1e9f), hi(-1e9f);
    for (const Item& it : opaque_) {
        // Far casters do not stretch the box. They would spread the map's fixed number of texels
        // over more ground and coarsen the shadows near the eye.
        if (!it.caster || it.distance > kShadowReach) continue;
        const Vec3 half = WorldHalf(it.model, it.half);
        lo = glm::min(lo, Vec3(it.model[3]) - half);
        hi = glm::max(hi, Vec3(it.model[3]) + half);
    }
    // Still inverted from its starting values: no caster was near enough, so there is no map to
    // make.
    if (lo.x > hi.x) return false;
    const Vec3 centre = (lo + hi) * 0.5f;
    // Half the box's diagonal is the radius of a sphere round it, so the square view below holds
    // the box from any light direction. The floor of 1 m keeps the projection from collapsing
    // round a tiny caster.
    const float radius = std::max(glm::length(hi - lo) * 0.5f, 1.f);
    // lookAt breaks down when the up vector runs along the view. Within about 18 degrees of
    // vertical the light is therefore framed with Z as up.
    const Vec3 up = std::abs(sunDir_.y) > 0.95f ? Vec3(0.f, 0.f, 1.f) : Vec3(0.f, 1.f, 0.f);
    // The light's eye stands two radii before the centre, so the sphere lies between depths of 1
    // and 3 radii. The planes at 0.1 and 4 radii leave room for casters somewhat outside it.
    const Mat4 view = glm::lookAt(centre - sunDir_ * (2.f * radius), centre, up);
    const Mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f * radius, 4.f * radius);
    const Mat4 lightViewProj = proj * view;
    // From clip space to the map's [0, 1], nudged towards the light.
    Mat4 toMap = glm::translate(Mat4(1.f), Vec3(0.5f, 0.5f, 0.5f - kShadowBias));
    // Halving and then adding 0.5 takes -1 to 0 and 1 to 1. The translation is made first in code,
    // so the scale is the step applied first to a point.
    toMap = glm::scale(toMap, Vec3(0.5f));
    shadowMat_ = toMap * lightViewProj;

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths away from the light, more on faces seen at a slant, as a second
    // guard beside kShadowBias against surfaces shading themselves.
    glPolygonOffset(2.f, 4.f);
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, &lightViewProj[0][0]);
    // A record of its own: boundMesh_ belongs to the shading pass, and SendFrameUniforms resets it
    // before DrawItem runs again.
    int bound = -1;
    for (const Item& it : opaque_) {
        // Casters beyond kShadowReach are drawn as well and clipped where they leave the light's
        // box. One that reaches into it still throws its shadow there.
        if (!it.caster) continue;
        const GpuMesh& m = meshes_[static_cast<std::size_t>(it.mesh)];
        if (bound != it.mesh) {
            glBindVertexArray(m.vao);
            bound = it.mesh;
        }
        glUniformMatrix4fv(depthModel_, 1, GL_FALSE, &it.model[0][0]);
        glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Binds the map on its own unit for the rest of the frame, where the shadowed programs look
    // for it.
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowTex_);
    glActiveTexture(GL_TEXTURE0);
    return true;
}

// Uploads a kit mesh the first time it is asked for and returns its index in meshes_, or -1 for an
// empty mesh. The cache goes by the mesh's address, so the mesh has to stay in place while the
// renderer uses it, and changes made to it after the upload are not seen.
int SceneRenderer::KitMeshIndex(const brass::content::KitMesh& mesh) {
    if (mesh.Empty()) return -1;
    const auto found = kitMeshes_.find(&mesh);
    if (found != kitMeshes_.end()) return found->second;
    GpuMesh m;
    Upload(m.vao, m.vbo, m.ibo, mesh.vertices.data(), mesh.vertices.size(), sizeof(brass::content::KitVertex),
           mesh.indices, true);
    m.indexCount = static_cast<int>(mesh.indices.size());
    glBindVertexArray(0);
    // This may move the whole vector, so a reference to a GpuMesh must not be held across a call;
    // Items store indices for that reason.
    meshes_.push_back(m);
    // Upload bound another vertex array behind DrawItem's back, so the record is dropped.
    boundMesh_ = -1;
    const int index = static_cast<int>(meshes_.size() - 1);
    kitMeshes_.emplace(&mesh, index);
    return index;
}

bh::Camera* SceneRenderer::PickCamera(const bh::Scene& scene) {
    // Any other camera switched on (the counter's, the close-up) takes over from the player's eyes; among
    // several the highest depth wins, a later one on a tie.
    bh::Camera* main = bh::Camera::main();
    // A camera must be enabled to take over, while the main one is returned without that test.
    // With neither the result is null.
    bh::Camera* other = nullptr;
    for (bh::Camera* c : scene.FindObjectsOfType<bh::Camera>())
        if (c != main && c->enabled() && (!other || c->depth >= other->depth)) other = c;
    return other ? other : main;
}

// Turns a footprint into a black disc whose alpha is the blob's darkness. BlobShadowFor decides
// whether there is one at all, so callers need not test size or height.
void SceneRenderer::AddBlob(const Footprint& f) {
    const std::optional<Blob> blob = BlobShadowFor(f, shadowStrength_);
    if (!blob) return;
    Item it;
    it.mesh = kQuad;
    it.mode = Mode::Shape;
    it.shape = SpriteShape::Disc;
    it.model = BlobMatrix(*blob);
    it.color = {0.f, 0.f, 0.f, blob->darkness};
    shadows_.push_back(it);
}

// Rebuilds the frame's lists from the scene. The first pass sorts components by type and reads the
// animators; lights follow, then meshes, then figures, then sprites and effects. Meshes below a
// figure are held back in parts_ until PoseFigures has placed them. Draw must have set eye_ and
// sky_ beforehand, because distances and window colours are worked out here.
void SceneRenderer::Collect(const bh::Scene& scene, bh::Camera& camera) {
    opaque_.clear();
    blended_.clear();
    shadows_.clear();
    sprites_.clear();
    figures_.clear();
    parts_.clear();
    // The stamp that memory_ and kitChoice_ entries are compared with, to tell which were still in
    // use.
    ++frame_;

    // PoseFigures needs these two for the emotes, which are turned to face the camera.
    camRight_ = camera.transform().rotation() * bh::kRight;
    camUp_ = camera.transform().rotation() * bh::kUp;
    // Kept between frames, so gathering allocates only when the scene grows.
    std::vector<const bh::Light*>& directional = frameLights_;
    std::vector<const bh::MeshRenderer*>& meshes = frameMeshes_;
    std::vector<const bh::SpriteRenderer*>& sprites = frameSprites_;
    std::vector<const bh::ParticleSystem*>& particles = frameParticles_;
    directional.clear();
    meshes.clear();
    sprites.clear();
    particles.clear();
    const double now = bh::Time::time();
    for (bh::Component* c : scene.FindObjectsOfType<bh::Component>()) {
        // An animator switched off is not stamped either, so its memory is dropped below. When it
        // comes back it counts as new and gets another phase, and with it perhaps other hair.
        if (!Drawable(*c)) continue;
        if (auto* r = dynamic_cast<const bh::MeshRenderer*>(c)) {
            meshes.push_back(r);
        } else if (auto* a = dynamic_cast<const bh::Animator*>(c)) {
            // A figure: its pose now, and whether it has just been pleased or angered.
            auto [entry, fresh] = memory_.try_emplace(a);
            FigureMemory& mem = entry->second;
            // The animator offers running counts, not events. A trigger is noticed when its count
            // exceeds the one remembered from the previous frame.
            const int happy = a->TriggerCount("Happy"), angry = a->TriggerCount("Angry");
            // On first sight the counts are stored without comparing, so reactions from before the
            // figure was seen are not played now.
            if (fresh) {
                // Steps by the golden ratio's fraction: 0, 0.618, 0.236, 0.854 and so on. Figures
                // met one after another land far apart in the cycle, however many there are.
                mem.phase = std::fmod(0.618034f * static_cast<float>(figuresSeen_++), 1.f);
            } else {
                if (happy > mem.happy) mem.happyAt = now;
                if (angry > mem.angry) mem.angryAt = now;
            }
            mem.happy = happy;
            mem.angry = angry;
            mem.seen = frame_;
            FigureInput in;
            in.blend = a->GetFloat("Blend");
            in.exercise = a->GetFloat("excersice");
            // The hired workers' animators say walking or at work in bools: a walk, or the hands busy low.
            if (a->GetBool("walk")) in.blend = kWalkBlend;
            // Replaces whatever "excersice" said, so this has to follow the line that reads it.
            if (a->GetBool("dirt") || a->GetBool("garbage") || a->GetBool("smell") || a->GetBool("fix"))
                in.exercise = kWorkerAtWork;
            in.time = static_cast<float>(now);
            in.phase = mem.phase;
            // Subtracted as doubles and then narrowed, so the short time since a reaction stays
            // exact even when the game clock is large.
            in.sinceHappy = static_cast<float>(now - mem.happyAt);
            in.sinceAngry = static_cast<float>(now - mem.angryAt);
            in.idle = a->GetFloat("idle");
            // "Walk" and the "walk" above are two parameters that differ in the case of a letter:
            // this one sets the walking flag, the other sets the blend.
            in.walking = a->GetBool("Walk");
            in.cheering = a->GetBool("Cheer");
            in.fighting = a->GetBool("FightA") || a->GetBool("FightB");
            in.dancing = a->GetBool("DanceM") || a->GetBool("DanceF");
            Figure f;
            f.root = &a->gameObject();
            f.mood = MoodFor(in.sinceHappy, in.sinceAngry);
            f.phase = mem.phase;
            f.world = a->transform().localToWorldMatrix();
            f.pose = PoseFor(in);
            // Hands reaching for their limb goals, in the figure's own space.
            const bh::AvatarIKGoal goals[2] = {bh::AvatarIKGoal::LeftHand, bh::AvatarIKGoal::RightHand};
            // Slot 0 is the left hand and slot 1 the right; the arms in PoseFigures pick by the
            // same order. A weight of 0 leaves the goal at its default, which lets the pose keep
            // the arm.
            for (std::size_t h = 0; h < 2; ++h) {
                const float w = a->GetIKPositionWeight(goals[h]);
                if (w <= 0.f) continue;
                f.hands[h].weight = w;
                // Goals are given in world space while ArmLimb and Reach work in the figure's own,
                // hence the inverse. It needs a figure whose scale is not zero.
                f.hands[h].target = Vec3(glm::inverse(f.world) * glm::vec4(a->GetIKPosition(goals[h]), 1.f));
            }
            figures_.push_back(f);
        } else if (auto* l = dynamic_cast<const bh::Light*>(c)) {
            // Lights of other types are dropped here, and the shader has no term for them.
            if (l->type == bh::Light::Type::Directional) directional.push_back(l);
        } else if (auto* s = dynamic_cast<const bh::SpriteRenderer*>(c)) {
            sprites.push_back(s);
        } else if (auto* p = dynamic_cast<const bh::ParticleSystem*>(c)) {
            particles.push_back(p);
        }
    }
    // Figures were stamped in the pass above, so one without this frame's number is gone.
    // Renderers are stamped further down, which is why the next loop compares with the previous
    // frame instead.
    for (auto it = memory_.begin(); it != memory_.end();)
        it = it->second.seen == frame_ ? std::next(it) : memory_.erase(it);
    // Renderers gone since the last frame forget their choice (a new one may reuse the address).
    for (auto it = kitChoice_.begin(); it != kitChoice_.end();)
        it = it->second.seen >= frame_ - 1 ? std::next(it) : kitChoice_.erase(it);

    // Lights: up to four directional ones; the main one decides the shadows.
    lightDir_.clear();
    lightColor_.clear();
    const bh::Light* sun = MainLight(directional);
    sunIndex_ = -1;
    for (const bh::Light* l : directional) {
        // Lights that give nothing take no slot, and those past the fourth are left out in scene
        // order. If the main light is among them sunIndex_ stays -1 and the frame uses blobs.
        if (l->intensity <= 0.f || static_cast<int>(lightDir_.size()) == kMaxLights) continue;
        if (l == sun) {
            // Taken before the push, so it is the index the light is about to get; the shader
            // compares it with its loop counter.
            sunIndex_ = static_cast<int>(lightDir_.size());
            sunDir_ = glm::normalize(l->transform().forward());
        }
        lightDir_.push_back(glm::normalize(l->transform().forward()));
        lightColor_.push_back(Rgb(l->color) * l->intensity);
    }
    // The strength is 0 without a main light, with one that is switched off, or with one set to
    // cast none. A strength of 0 rules out both the blobs and the shadow map.
    shadowStrength_ = sun && Drawable(*sun) && sun->shadows != bh::Light::Shadows::None
                          ? std::clamp(sun->shadowStrength, 0.f, 1.f)
                          : 0.f;
    // The shadow map shades the lit side of things; with it there are no blobs.
    const bool blobs = !shadowMap || sunIndex_ < 0;

    // What the player's view ray rests on, seen through the player's own eyes only.
    const bh::GameObject* target = nullptr;
    if (&camera == bh::Camera::main() && CameraRaycast::instance)
        target = CameraRaycast::instance->lastHighlightedObject.get();
    // Swings between 0.6 and 1 about every 1.26 s. It runs on unscaled time, so the highlight does
    // not follow the game's time scale.
    const float glow = 0.8f + 0.2f * std::sin(5.f * static_cast<float>(bh::Time::unscaledTime()));

    // Broken stations: their models are drawn with the power off.
    std::vector<const bh::GameObject*>& broken = frameBroken_;
    // Holds the models whose RepairError object is showing. A renderer at or below one of them
    // gets its power cut when its parents are walked.
    broken.clear();
    if (GymManager::instance)
        for (const GymMachine* m : GymManager::instance->Machines)
            if (m && m->Model && m->RepairError && m->RepairError->activeInHierarchy())
                broken.push_back(m->Model);
    for (const bh::MeshRenderer* r : meshes) {
        const bh::MaterialPropertyBlock& block = r->GetPropertyBlock();
        const bh::Material* mat = r->material().get();
        Item it;
        it.mesh = static_cast<int>(r->mesh);
        it.half = MeshHalf(r->mesh);
        // The colour is settled in steps, each overriding the one before: white, the material's,
        // then the renderer's property block. Emission and texture below give the block the same
        // precedence.
        it.color = mat ? mat->color : bh::Color::White();
        if (block.HasColor("_Color")) it.color = block.GetColor("_Color");
        // Fully transparent means nothing to draw, and leaving here also saves the lookups that
        // follow.
        if (it.color.a <= 0.f) continue;
        if (block.HasColor(kEmission))
            it.emission = Rgb(block.GetColor(kEmission));
        else if (mat && mat->HasColor(kEmission))
            it.emission = Rgb(mat->GetColor(kEmission));
        const std::string textureId = block.HasTexture(kMainTexture)         ? block.GetTexture(kMainTexture)
                                      : mat && mat->HasTexture(kMainTexture) ? mat->GetTexture(kMainTexture)
                                                                             : std::string();
        // An id with a real texture uses its layer in the array; any other non-empty id gets a
        // generated pattern. An Item therefore carries one or the other, and DrawItem chooses the
        // program by that.
        if (const std::optional<TextureUse> use = TextureFor(textureId)) {
            it.texture = static_cast<int>(use->kind);
            it.texMetres = use->metres;
            it.texUnlit = use->unlit ? 1.f : 0.f;
            // A window shows the sky of the hour.
            if (use->kind == TextureKind::Window) it.color = sky_;
        } else if (!textureId.empty()) {
            it.pattern = PatternFor(textureId);
            // A lit screen's picture moves on by itself between the game's frames.
            if (it.pattern.glow > 0.f)
                it.pattern.phase = std::fmod(it.pattern.phase + kScreenDrift * now, 1.f);
        }
        it.model = r->transform().localToWorldMatrix();
        // A model of the kit fills the unit box the cube would: built for the object's size in the world.
        int glass = -1;
        if (!r->model.empty()) {
            // The lengths of the matrix's first three columns are the object's scale along its own
            // axes, which for a unit box is its size in metres.
            const Vec3 worldSize{glm::length(Vec3(it.model[0])), glm::length(Vec3(it.model[1])),
                                 glm::length(Vec3(it.model[2]))};
            // Remembers the model found for this renderer, so the kit is searched again only when
            // the name changes or a side differs by more than 5 mm. A fresh entry has an empty
            // name and so is looked up at once.
            KitChoice& choice = kitChoice_[r];
            if (choice.name != r->model ||
                glm::any(glm::greaterThan(glm::abs(choice.size - worldSize), Vec3(0.005f)))) {
                choice.name = r->model;
                choice.size = worldSize;
                choice.model = brass::content::FindKitModel(r->model, worldSize);
            }
            choice.seen = frame_;
            if (const brass::content::KitModel* kit = choice.model) {
                // An index of -1 means that half of the model is empty. Without a solid part, or
                // without a kit model, the renderer's own primitive is drawn.
                const int solid = KitMeshIndex(kit->solid);
                glass = KitMeshIndex(kit->glass);
                if (solid >= 0) {
                    it.mesh = solid;
                    it.half = Vec3(0.5f);
                }
            }
        }

        // One walk up the parents finds both the highlighted object and the figure this belongs to.
        int figure = -1;
        for (const bh::Transform* t = &r->transform(); t; t = t->parent()) {
            const bh::GameObject* o = &t->gameObject();
            // Being on the path from the mesh to the root is enough, so the parts below a
            // highlighted object light up with it.
            if (o == target) it.highlight = glow;
            if (!broken.empty() && std::find(broken.begin(), broken.end(), o) != broken.end()) it.power = 0.f;
            // The walk goes upwards and stops looking after the first match, so with nested
            // animators a mesh belongs to the nearest one.
            if (figure < 0)
                for (std::size_t i = 0; i < figures_.size(); ++i)
                    if (figures_[i].root == o) figure = static_cast<int>(i);
        }
        // A broken station's screen is dark.
        if (it.power == 0.f && it.pattern.kind != PatternKind::None) it.pattern = PatternFor("screen/black");
        // Kept aside because its place depends on the pose, and the pose needs the figure's
        // height, which is known when all its parts are in. The model matrix is still in world
        // space here.
        if (figure >= 0) {
            Part part;
            part.figure = figure;
            part.item = it;
            part.isShadowCaster = r->castShadows;
            parts_.push_back(part);
            continue;
        }
        // Measured to the object's centre; it orders the draws and decides which round meshes
        // count as small.
        it.distance = glm::length(Vec3(it.model[3]) - eye_);
        if (glass >= 0) {
            // The pane is a second Item on the same matrix, white and mostly clear. It goes to
            // blended_, so it is drawn after the solid part and whatever stands behind it. A pane
            // on a half-transparent object gets 0.22 * 0.5 = 0.11.
            Item pane = it;
            pane.mesh = glass;
            pane.pattern = {};
            pane.color = {1.f, 1.f, 1.f, kGlassAlpha * it.color.a};
            blended_.push_back(pane);
        }
        if (it.color.a < 1.f) {
            blended_.push_back(it);
        } else {
            // Set on opaque things alone, since DrawShadowMap reads opaque_; a see-through object
            // throws neither a mapped shadow nor a blob.
            it.caster = r->castShadows;
            opaque_.push_back(it);
            if (r->castShadows && shadowStrength_ > 0.f && blobs)
                AddBlob(FootprintOf(it.model, Vec3(0.f), it.half));
        }
    }
    // Runs once all parts are gathered. It adds to the opaque, blended and shadow lists, and puts
    // emotes among the sprites, so it has to finish before Draw sorts.
    PoseFigures();

    // The camera's axes span the smoke, sparks and puffs below, so those quads face the viewer.
    // Sprites take their own object's matrix instead.
    const Vec3 right = camera.transform().rotation() * bh::kRight;
    const Vec3 up = camera.transform().rotation() * bh::kUp;
    for (const bh::SpriteRenderer* s : sprites) {
        if (s->color.a <= 0.f) continue;
        Item it;
        it.mesh = kQuad;
        it.mode = Mode::Shape;
        it.shape = SpriteShapeFor(s->sprite);
        it.model = SpriteMatrix(s->transform().localToWorldMatrix(), s->flipX, s->flipY);
        it.color = s->color;
        const Vec3 at(it.model[3]);
        // Derived from where the sprite lies, so a stain at rest keeps its outline from frame to
        // frame while two stains in different places differ. fmod keeps the sign of its input,
        // hence the abs.
        it.seed = std::abs(std::fmod(at.x * 12.9898f + at.z * 78.233f, 1.f));
        it.distance = glm::length(at - eye_);
        it.order = s->sortingOrder;
        if (target && IsBelow(s->gameObject(), target)) it.highlight = glow;
        sprites_.push_back(it);
    }
    // A broken station smokes: grey puffs rising from its top and thinning as they go.
    if (GymManager::instance)
        for (const GymMachine* m : GymManager::instance->Machines) {
            // Takes the same RepairError test as the list of broken models above, so smoke, sparks
            // and dark screens come and go together.
            if (!m || !m->RepairError || !m->RepairError->activeInHierarchy() || !m->Model) continue;
            const bh::Bounds box = m->Model->GetComponent<bh::MeshRenderer>()
                                       ? m->Model->GetComponent<bh::MeshRenderer>()->bounds()
                                       : bh::Bounds{};
            const float t = static_cast<float>(now);
            for (int k = 0; k < kSmokePuffs; ++k) {
                // Five puffs share one cycle, 0.2 apart. Each lives 2 s and then starts again at
                // the bottom, so the column never breaks off.
                const float age = std::fmod(t * 0.5f + static_cast<float>(k) / kSmokePuffs, 1.f);
                const Vec3 at{box.center().x + 0.15f * std::sin(3.f * age + static_cast<float>(k)),
                              box.max.y + 0.1f + 1.1f * age, box.center().z};
                // Over its life a puff grows from 0.25 to 0.7 m while its alpha falls from 0.55 to
                // 0, so the jump back to the start is not seen.
                const float size = 0.25f + 0.45f * age;
                Item it;
                it.mesh = kQuad;
                it.mode = Mode::Shape;
                it.shape = SpriteShape::Disc;
                it.model[0] = glm::vec4(right * size, 0.f);
                it.model[1] = glm::vec4(up * size, 0.f);
                it.model[2] = glm::vec4(glm::cross(right, up), 0.f);
                it.model[3] = glm::vec4(at, 1.f);
                it.color = {0.35f, 0.35f, 0.37f, 0.55f * (1.f - age)};
                it.distance = glm::length(at - eye_);
                // Sprites are drawn in rising order, so this puts smoke after ordinary sorting
                // orders and after the emotes, which use 1 << 29.
                it.order = 1 << 30;
                sprites_.push_back(it);
            }
            // And sparks: a few short-lived stars jumping about its front, a new place every blink.
            const int blink = static_cast<int>(t * kSparkBlinks);
            for (int k = 0; k < kSparks; ++k) {
                const float h =
                    std::fmod(std::sin(static_cast<float>(blink * 7 + k * 13) * 12.9898f) * 43758.547f, 1.f);
                // The remainder can be negative; its size, from 0 up to 1, serves as the spark's
                // one random number for place, height and scale.
                const float r = std::abs(h);
                if (r < 0.35f) continue;  // not every spark every blink
                const Vec3 half = box.size() * 0.5f;
                // With r = 0.5 the spark sits 0.3 of the half-width left of centre along world x,
                // at the middle in z, and 0.15 m plus a quarter of the half-height below the top.
                const Vec3 at{box.center().x + (r - 0.65f) * 2.f * half.x,
                              box.max.y - 0.15f - 0.5f * r * half.y,
                              box.center().z + (0.5f - r) * 2.f * half.z};
                const float size = 0.08f + 0.08f * r;
                Item it;
                it.mesh = kQuad;
                it.mode = Mode::Shape;
                it.shape = SpriteShape::Star;
                it.model[0] = glm::vec4(right * size, 0.f);
                it.model[1] = glm::vec4(up * size, 0.f);
                it.model[2] = glm::vec4(glm::cross(right, up), 0.f);
                it.model[3] = glm::vec4(at, 1.f);
                it.color = {1.f, 0.9f, 0.45f, 1.f};
                it.distance = glm::length(at - eye_);
                it.order = 1 << 30;
                sprites_.push_back(it);
            }
        }
    for (const bh::ParticleSystem* p : particles) {
        // A system without live particles gives a cloud of no puffs, and the loop below does
        // nothing.
        const Cloud cloud = CloudFor(p->particleCount());
        const Vec3 centre = p->transform().position();
        const float t = static_cast<float>(now);
        for (int k = 0; k < cloud.puffs; ++k) {
            // The puffs drift round the middle and rise and fall, each on its own beat.
            const float a = 2.39996f * static_cast<float>(k) + 0.7f * t;
            // The first puff holds the middle and is drawn larger; the others circle it at half
            // the cloud's radius. The angle between neighbours is the golden angle, about 2.4
            // radians, which spreads any number of them without lining them up.
            const float spread = k == 0 ? 0.f : 0.5f * cloud.radius;
            const Vec3 at = centre + Vec3(std::cos(a) * spread,
                                          0.3f * cloud.radius * std::sin(1.3f * t + static_cast<float>(k)),
                                          std::sin(a) * spread);
            const float size = cloud.radius * (k == 0 ? 1.2f : 0.9f);
            Item it;
            it.mesh = kQuad;
            it.mode = Mode::Shape;
            it.shape = SpriteShape::Disc;
            it.model[0] = glm::vec4(right * size, 0.f);
            it.model[1] = glm::vec4(up * size, 0.f);
            it.model[2] = glm::vec4(glm::cross(right, up), 0.f);
            it.model[3] = glm::vec4(at, 1.f);
            it.color = {1.f, 0.86f, 0.55f, cloud.alpha};
            it.distance = glm::length(at - eye_);
            it.order = 1 << 30;  // over the sprites
            sprites_.push_back(it);
        }
    }
}

namespace {
constexpr int kCube = static_cast<int>(Mesh::Cube);
constexpr int kSphere = static_cast<int>(Mesh::Sphere);
constexpr bh::Color kShoeColour{0.12f, 0.1f, 0.1f, 1.f};
constexpr bh::Color kFaceInk{0.08f, 0.07f, 0.07f, 1.f};
constexpr bh::Color kMouthColour{0.45f, 0.12f, 0.12f, 1.f};
// A figure chooses by its phase: 0.618 * 997 is 616, and 616 % 6 is 4, the fifth entry. The phase
// is kept in memory_, so the colour stays while the figure is being drawn.
constexpr std::array<bh::Color, 6> kHairColours{{{0.1f, 0.07f, 0.05f, 1.f},
                                                 {0.35f, 0.2f, 0.1f, 1.f},
                                                 {0.85f, 0.7f, 0.35f, 1.f},
                                                 {0.6f, 0.25f, 0.1f, 1.f},
                                                 {0.2f, 0.2f, 0.22f, 1.f},
                                                 {0.75f, 0.75f, 0.78f, 1.f}}};
constexpr float kEmoteSize = 0.22f;  // [m]
constexpr bh::Color kNoseColour{0.8f, 0.55f, 0.45f, 1.f};
// The face shows a mood while it is stronger than this.
constexpr float kMoodShown = 0.3f;
}  // namespace

// Bakes the many small shapes of a figure into a few meshes, so a face, a leg with its shoe or an
// arm costs one draw. Painted parts take the Item's colour, skin parts its skin, and fixed ones
// keep the colour given here. The kits are members because KitMeshIndex remembers them by address.
void SceneRenderer::BuildFigureMeshes() {
    using brass::content::Finish;
    using brass::content::KitBuilder;
    // In the head's unit sphere: eyes, brows, nose and mouth on its front, the hair over it (painted).
    const Mood moods[] = {{}, {1.f, 0.f}, {0.f, 1.f}};
    // The mood's place in the list is its index in faceMesh_: 0 calm, 1 happy, 2 angry.
    // PoseFigures picks the face by those numbers.
    for (std::size_t m = 0; m < 3; ++m) {
        brass::content::KitMesh& mesh = faceKit_[m];
        mesh = {};
        KitBuilder k(mesh);
        for (int i = 0; i < kFaceFeatures; ++i) {
            const auto feature = static_cast<FaceFeature>(i);
            Finish finish = brass::content::Fixed(kFaceInk);
            // Hair and brows share the painted finish, so the one hair colour handed over with the
            // face tints both.
            if (feature == FaceFeature::Hair || feature == FaceFeature::Fringe ||
                feature == FaceFeature::LeftBrow || feature == FaceFeature::RightBrow)
                finish = brass::content::Painted();
            if (feature == FaceFeature::Nose) finish = brass::content::Fixed(kNoseColour);
            if (feature == FaceFeature::Mouth) finish = brass::content::Fixed(kMouthColour);
            // Placing features against an identity head puts them in the head's own unit space.
            // The finished mesh is then drawn with the head's matrix and follows it as a whole.
            k.Push(FaceMatrix(Mat4(1.f), feature, moods[m]));
            if (FaceFeatureIsBox(feature))
                k.Box(Vec3(0.f), Vec3(1.f), 0.f, finish);
            else
                k.Sphere(Vec3(0.f), Vec3(0.5f), finish, 8, 4);
            k.Pop();
        }
        faceMesh_[m] = KitMeshIndex(mesh);
    }
    // A trouser leg in the unit box, painted, with its shoe under it.
    legKit_ = {};
    KitBuilder k(legKit_);
    // The leg fills the unit box, so the matrix LegMatrix makes for a plain cube fits this mesh
    // unchanged, and the shoe placed below it swings along.
    k.Box(Vec3(0.f), Vec3(1.f), 0.f, brass::content::Painted());
    k.Push(ShoeMatrix(Mat4(1.f)));
    k.Box(Vec3(0.f), Vec3(1.f), 0.f, brass::content::Fixed(kShoeColour));
    k.Pop();
    legMesh_ = KitMeshIndex(legKit_);

    // The head in its unit sphere, a little narrower than it is tall, with ears and the neck going down
    // into the torso (RenderFigure.h): all in the head's own colour, the skin.
    headKit_ = {};
    KitBuilder h(headKit_);
    h.Sphere(Vec3(0.f), {0.45f, 0.5f, 0.48f}, brass::content::Painted(), 12, 8);
    // Starts kNeckReach below the head's centre and runs up to it, so the top of the column is
    // hidden inside the skull.
    h.Cylinder({0.f, -kNeckReach, 0.f}, kNeckRadius, kNeckReach, brass::content::Painted(0.92f), 8);
    for (float side : {-1.f, 1.f})
        h.Sphere({side * 0.45f, -0.08f, 0.f}, {0.07f, 0.11f, 0.09f}, brass::content::Painted(0.95f), 6, 4);
    headMesh_ = KitMeshIndex(headKit_);

    // An arm in the unit capsule's space as LimbMatrix lays it (2 long, the shoulder at -1, the hand at +1):
    // a sleeve of the shirt's paint, the bare forearm and the hand in the figure's skin. Built hanging,
    // shoulder up, then turned over.
    armKit_ = {};
    KitBuilder a(armKit_);
    // Flipping Y turns the arm over: the shoulder built at 0.72 ends at -0.72. A mirror also
    // reverses the triangles' winding, which does no harm because Draw leaves face culling off.
    a.Push(glm::scale(Mat4(1.f), Vec3(1.f, -1.f, 1.f)));
    a.Sphere({0.f, 0.72f, 0.f}, {0.56f, 0.3f, 0.56f}, brass::content::Painted(), 8, 4);
    a.Cylinder({0.f, 0.3f, 0.f}, 0.56f, 0.45f, brass::content::Painted(), 8);
    a.Lathe({{0.f, 0.f}, {0.36f, 0.f}, {0.42f, 0.6f}, {0.46f, 1.2f}, {0.f, 1.2f}}, {0.f, -0.84f, 0.f},
            brass::content::Skin(), 8);
    a.Sphere({0.f, -0.92f, 0.06f}, {0.5f, 0.17f, 0.42f}, brass::content::Skin(), 8, 4);
    a.Pop();
    armMesh_ = KitMeshIndex(armKit_);

    // A bare torso for a figure without a shirt, scaled to it (BareTorsoRest).
    if (const brass::content::KitModel* torso =
            brass::content::FindKitModel("figure/vest", {0.4f, 0.55f, 0.25f}))
        torsoMesh_ = KitMeshIndex(torso->solid);
}

// Starts an Item from a colour and a mesh index. The half-size is looked up as for a primitive, so
// a caller with a kit mesh sets its own, as the bare torso does.
SceneRenderer::Item SceneRenderer::Detail(bh::Color c, int mesh) {
    Item it;
    it.mesh = mesh;
    it.half = MeshHalf(static_cast<Mesh>(mesh));
    it.color = c;
    return it;
}

// Places the parts that Collect held back. Several passes run over them because parts arrive in no
// set order: the first finds each figure's height, the next its hips by that height, the third
// what kind of figure it is. Only then are the pieces posed and emitted, and last come the blobs,
// which need the bounds the emitted pieces have built up.
void SceneRenderer::PoseFigures() {
    // The figure's height and hips come from its parts at rest, in its own space.
    std::vector<Mat4>& toLocal = frameToLocal_;
    toLocal.resize(figures_.size());
    for (std::size_t i = 0; i < figures_.size(); ++i) toLocal[i] = glm::inverse(figures_[i].world);
    for (Part& p : parts_) {
        Figure& f = figures_[static_cast<std::size_t>(p.figure)];
        // From here on this matrix is the part at rest in the figure's space; the later passes
        // count on it, and emit turns the posed result back into world space.
        p.item.model = toLocal[static_cast<std::size_t>(p.figure)] * p.item.model;
        const Vec3 half = WorldHalf(p.item.model, p.item.half);
        // The highest top of any part, counted from the figure's origin at its feet.
        f.height = std::max(f.height, p.item.model[3].y + half.y);
        if (p.isShadowCaster) f.castsShadow = true;
    }
    // Needs the final height, as a part counts as legs by its share of it; merged into the loop
    // above, the first parts would be judged by a height still growing.
    for (Part& p : parts_) {
        Figure& f = figures_[static_cast<std::size_t>(p.figure)];
        if (ClassifyPart(p.item.model[3].y, f.height) == FigurePart::Legs) {
            const Vec3 half = WorldHalf(p.item.model, p.item.half);
            f.hip = std::max(f.hip, p.item.model[3].y + half.y);
        }
    }
    // A figure with no part low enough to be legs gets its hips at 45% of its height.
    for (Figure& f : figures_)
        if (f.hip <= 0.f) f.hip = 0.45f * f.height;
    for (const Part& p : parts_) {
        Figure& f = figures_[static_cast<std::size_t>(p.figure)];
        const FigurePart kind = ClassifyPart(p.item.model[3].y, f.height);
        // A sphere at head height is what makes something a person, and its colour becomes the
        // skin of the bare arms and torso. The test relies on the primitive's index, so it has to
        // come before the skull's mesh is swapped in.
        if (kind == FigurePart::Head && p.item.mesh == kSphere) {
            f.skin = p.item.color;
            f.person = true;
        }
        // On a figure 1.8 m tall a body piece counts as a shirt from 0.45 m up.
        if (kind == FigurePart::Body &&
            2.f * WorldHalf(p.item.model, p.item.half).y >= kArmMinBodyShare * f.height)
            f.shirted = true;
    }

    // The shadow follows the body, not the arms flung out.
    const auto emit = [&](Figure& f, Item it, const Mat4& posed, bool body = true) {
        // Posed matrices are in the figure's space, so its world matrix goes in front. Distance
        // and bounds below are then taken in world space.
        it.model = f.world * posed;
        it.distance = glm::length(Vec3(it.model[3]) - eye_);
        // One casting part makes the whole figure cast, so its shadow is not full of holes.
        it.caster = f.castsShadow;
        if (body) {
            const Vec3 half = WorldHalf(it.model, it.half);
            f.lo = glm::min(f.lo, Vec3(it.model[3]) - half);
            f.hi = glm::max(f.hi, Vec3(it.model[3]) + half);
        }
        (it.color.a < 1.f ? blended_ : opaque_).push_back(it);
    };
    // Two arms from the shoulders of a body piece, in its colour with bare forearms and hands.
    const auto arms = [&](Figure& f, const Item& body, const Mat4& rest) {
        // The rig comes from the body piece at rest; the pose is applied to it in ArmLimb.
        const ArmRig rig = ArmsFor(rest, body.half, f.height);
        Item arm = body;
        arm.mesh = armMesh_ >= 0 ? armMesh_ : kCapsule;
        // The arm mesh is modelled in the capsule's space, so the capsule's extents fit both it
        // and the fallback.
        arm.half = MeshHalf(Mesh::Capsule);
        // A print on the shirt is not repeated on the sleeves. The skin set next reaches the
        // shader as uSkin and colours the forearm and the hand.
        arm.pattern = {};
        arm.skin = f.skin;
        for (int side : {-1, 1}) {
            const Limb hanging = ArmLimb(f.pose, f.hip, rig, side);
            // Hands go to the animator's goals while their weights are above 0 (RenderFigure.h).
            const HandGoal& goal = f.hands[side < 0 ? 0 : 1];
            // At weight 0 Reach gives back the hanging arm, so there is no separate path for a
            // hand without a goal.
            emit(f, arm, LimbMatrix(Reach(hanging, goal.target, goal.weight)), false);
        }
    };
    for (Figure& f : figures_) {
        // Runs before the parts are emitted and skips figures with a shirt. Arms for those come
        // from the body case below, which uses the same height test, so a figure does not get
        // both.
        if (!f.person || f.shirted || torsoMesh_ < 0) continue;
        // In trunks: a bare torso over them, and bare arms.
        Item torso = Detail(f.skin, torsoMesh_);
        // Replaces the primitive's half-size: the kit's torso fills the unit box.
        torso.half = Vec3(0.5f);
        const Mat4 rest = BareTorsoRest(f.height, f.hip);
        emit(f, torso, BodyPartMatrix(f.pose, f.hip, rest));
        arms(f, torso, rest);
    }
    for (const Part& p : parts_) {
        Figure& f = figures_[static_cast<std::size_t>(p.figure)];
        const Mat4& rest = p.item.model;
        const Vec3 half = WorldHalf(rest, p.item.half);
        // Something else with an animator (a package, a tool) is drawn as it stands.
        if (!f.person) {
            // Its rest matrix goes through the figure's world matrix again, which undoes the
            // change of space made above and leaves it where it stood.
            emit(f, p.item, rest);
            continue;
        }
        switch (ClassifyPart(rest[3].y, f.height)) {
            case FigurePart::Legs:
                // Each side gets half of the same block, and LegMatrix swings the two halves
                // opposite ways.
                for (int side : {-1, 1}) {
                    // A plain block of legs is drawn as two trouser legs, each with its shoe, in one go.
                    Item leg = p.item;
                    // A leg piece that already has another mesh keeps it and is still drawn once
                    // per side.
                    if (leg.mesh == kCube && legMesh_ >= 0) leg.mesh = legMesh_;
                    emit(f, leg, LegMatrix(f.pose, rest, side));
                }
                break;
            case FigurePart::Body:
                emit(f, p.item, BodyPartMatrix(f.pose, f.hip, rest));
                if (2.f * half.y >= kArmMinBodyShare * f.height) arms(f, p.item, rest);
                break;
            case FigurePart::Head: {
                const Mat4 head = HeadMatrix(f.pose, f.hip, rest);
                // What else sits up there (a cap) goes with the head; the face is on the head itself, and
                // the neck under it.
                if (p.item.mesh != kSphere) {
                    emit(f, p.item, head);
                    break;
                }
                Item skull = p.item;
                // The swap is made on the copy, so the part keeps its sphere and the neck comes
                // along inside the new mesh.
                if (headMesh_ >= 0) skull.mesh = headMesh_;
                emit(f, skull, head);
                // Varied hair, by the figure's own phase.
                const bh::Color hair =
                    kHairColours[static_cast<std::size_t>(f.phase * 997.f) % kHairColours.size()];
                // The face and the hair in one mesh of the mood shown, the hair in the item's colour.
                const int mood = f.mood.happy > kMoodShown ? 1 : f.mood.angry > kMoodShown ? 2 : 0;
                if (faceMesh_[static_cast<std::size_t>(mood)] >= 0)
                    emit(f, Detail(hair, faceMesh_[static_cast<std::size_t>(mood)]), head, false);
                // An emote over the head while the reaction lasts: a star for joy, a cross for anger.
                if (f.mood.happy > 0.f || f.mood.angry > 0.f) {
                    // Also here joy wins, so a figure carries one emote at a time.
                    const bool happy = f.mood.happy > 0.f;
                    const float strength = happy ? f.mood.happy : f.mood.angry;
                    // The height is in head sizes: 1.4 above the centre at full strength, rising
                    // to 1.7 as the mood fades. Going through the head's matrix keeps the emote
                    // over a leaning figure.
                    const Vec3 at =
                        Vec3(f.world * head * glm::vec4(0.f, 1.4f + 0.3f * (1.f - strength), 0.f, 1.f));
                    Item e;
                    e.mesh = kQuad;
                    e.mode = Mode::Shape;
                    e.shape = happy ? SpriteShape::Star : SpriteShape::Cross;
                    e.model[0] = glm::vec4(camRight_ * kEmoteSize, 0.f);
                    e.model[1] = glm::vec4(camUp_ * kEmoteSize, 0.f);
                    e.model[2] = glm::vec4(glm::cross(camRight_, camUp_), 0.f);
                    e.model[3] = glm::vec4(at, 1.f);
                    // Three times the strength, capped at 1: the emote stays solid until a third
                    // of the mood is left and fades out from there.
                    e.color = happy ? bh::Color{1.f, 0.85f, 0.2f, std::min(1.f, 3.f * strength)}
                                    : bh::Color{0.95f, 0.2f, 0.15f, std::min(1.f, 3.f * strength)};
                    e.distance = glm::length(at - eye_);
                    // Above ordinary sprite orders and below the 1 << 30 of smoke and puffs.
                    e.order = 1 << 29;
                    sprites_.push_back(e);
                }
                break;
            }
        }
    }
    // The same choice between blobs and the shadow map that Collect makes for plain meshes. The
    // bounds stay inverted for a figure that emitted no body piece, and the comparison skips it.
    if (shadowStrength_ > 0.f && (!shadowMap || sunIndex_ < 0))
        for (const Figure& f : figures_)
            if (f.castsShadow && f.lo.x <= f.hi.x) AddBlob(RoundFootprint(f.lo, f.hi));
}

// Draws one Item, sending what differs from the last one this program drew. SendFrameUniforms must
// have run in this frame, since it fills the shared uniforms and clears the records. A shape takes
// precedence over a texture, a texture over a pattern.
void SceneRenderer::DrawItem(const Item& it) {
    int which = it.mode == Mode::Shape                 ? kShapeProgram
                : it.texture >= 0                      ? kTextureProgram
                : it.pattern.kind != PatternKind::None ? kPatternProgram
                                                       : kLitProgram;
    // The shadowed builds stand kShadowed places after their plain ones. Shapes are unlit and have
    // no such build.
    if (shadowPass_ && which != kShapeProgram) which += kShadowed;
    // The plain build's number, so the tests below on texture and pattern hold for both versions.
    const int kind = which >= kShadowed ? which - kShadowed : which;
    Program& p = programs_[static_cast<std::size_t>(which)];
    if (current_ != which) {
        glUseProgram(p.id);
        current_ = which;
    }
    if (boundMesh_ != it.mesh) {
        glBindVertexArray(meshes_[static_cast<std::size_t>(it.mesh)].vao);
        boundMesh_ = it.mesh;
    }
    // Uniform values belong to a program object, so the record of what was sent is kept per
    // program and survives switching between them.
    Sent& sent = p.sent;
    if (sent.highlight != it.highlight) {
        glUniform1f(p.uHighlight, it.highlight);
        sent.highlight = it.highlight;
    }
    // The shape build does not use power or skin, so it is spared both.
    if (which != kShapeProgram && sent.power != it.power) {
        glUniform1f(p.uPower, it.power);
        sent.power = it.power;
    }
    if (which != kShapeProgram && sent.skin != it.skin) {
        glUniform3f(p.uSkin, it.skin.r, it.skin.g, it.skin.b);
        sent.skin = it.skin;
    }
    glUniformMatrix4fv(p.uModel, 1, GL_FALSE, &it.model[0][0]);
    glUniform4f(p.uColor, it.color.r, it.color.g, it.color.b, it.color.a);
    if (which == kShapeProgram) {
        const int shape = static_cast<int>(it.shape);
        if (sent.shape != shape) {
            glUniform1i(p.uShape, shape);
            sent.shape = shape;
        }
        glUniform1f(p.uSeed, it.seed);
        // A stain's rim and sheen follow its own colour, so they are worked out per draw; other
        // shapes do not read them.
        if (it.shape == SpriteShape::Blot) {
            const StainShades shades = StainShadesFor(Vec3(it.color.r, it.color.g, it.color.b));
            glUniform3fv(p.uStainRim, 1, &shades.rim[0]);
            glUniform3fv(p.uStainSheen, 1, &shades.sheen[0]);
        }
    } else {
        // Models are stretched unevenly, and the plain matrix would tilt their normals. The
        // inverse transpose keeps them upright to the surface; their length is put right in the
        // vertex shader.
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(it.model)));
        glUniformMatrix3fv(p.uNormalMat, 1, GL_FALSE, &normalMat[0][0]);
        const bool emits = it.emission != Vec3(0.f);
        // Few things glow, so zero is normally not sent. It does go out once after a glowing Item,
        // or that glow would stay on the next thing drawn.
        if (emits || sent.emission) {
            glUniform3fv(p.uEmission, 1, &it.emission[0]);
            sent.emission = emits;
        }
        if (kind == kTextureProgram) {
            // Only the layer changes between textures, since they share one array; no texture is
            // bound per item.
            if (sent.texture != it.texture) {
                glUniform1f(p.uTexLayer, static_cast<float>(it.texture));
                sent.texture = it.texture;
            }
            glUniform1f(p.uTexMetres, it.texMetres);
            glUniform1f(p.uTexUnlit, it.texUnlit);
        }
        if (kind == kPatternProgram) {
            glUniform1i(p.uPattern, static_cast<int>(it.pattern.kind));
            glUniform4f(p.uPatternParams, it.pattern.frequency, it.pattern.phase, it.pattern.angle,
                        it.pattern.glow);
            glUniform3fv(p.uPatternTint, 1, &it.pattern.tint[0]);
        }
    }
    glDrawElements(GL_TRIANGLES, meshes_[static_cast<std::size_t>(it.mesh)].indexCount, GL_UNSIGNED_INT,
                   nullptr);
}

// Hands each built program the values that hold for the whole frame. It has to follow
// DrawShadowMap, which works out shadowMat_ and leaves another program and vertex array bound.
void SceneRenderer::SendFrameUniforms(const Mat4& viewProj) {
    const Vec3 ambient = Rgb(bh::RenderSettings::ambientLight);
    const Vec3 fogColor = Rgb(bh::RenderSettings::fogColor);
    // With fog off the density is 0, and the shader's exp(0) = 1 shows surfaces in full.
    const float fogDensity = bh::RenderSettings::fog ? bh::RenderSettings::fogDensity : 0.f;
    current_ = -1;
    for (std::size_t i = 0; i < programs_.size(); ++i) {
        Program& p = programs_[i];
        if (!p.id) continue;  // the shadowed ones before the shadow map is first asked for
        glUseProgram(p.id);
        current_ = static_cast<int>(i);
        p.sent = Sent{};
        glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, &viewProj[0][0]);
        glUniform3fv(p.uAmbient, 1, &ambient[0]);
        glUniform1i(p.uLightCount, static_cast<int>(lightDir_.size()));
        // With no lights there is no first element to point at; the count of 0 sent above stops
        // the shader's loop.
        if (!lightDir_.empty()) {
            glUniform3fv(p.uLightDir, static_cast<GLsizei>(lightDir_.size()), &lightDir_[0][0]);
            glUniform3fv(p.uLightColor, static_cast<GLsizei>(lightColor_.size()), &lightColor_[0][0]);
        }
        glUniform3fv(p.uEye, 1, &eye_[0]);
        glUniform3fv(p.uFogColor, 1, &fogColor[0]);
        glUniform1f(p.uFogDensity, fogDensity);
        // -1 equals no loop index, so without a shadow pass no light is singled out for the map.
        glUniform1i(p.uSunIndex, shadowPass_ ? sunIndex_ : -1);
        glUniformMatrix4fv(p.uShadowMat, 1, GL_FALSE, &shadowMat_[0][0]);
        glUniform1f(p.uShadowStrength, shadowStrength_);
    }
    boundMesh_ = -1;
}

// Drops what the camera cannot see and swaps small spheres and capsules for the coarse ones. The
// test uses a sphere round the Item's box, which for a unit cube has a radius of 0.866, so a thing
// near the edge may be kept needlessly.
void SceneRenderer::CullAndSimplify(const Mat4& viewProj) {
    const ViewVolume view = ViewVolumeOf(viewProj);
    const auto outside = [&](const Item& it) {
        return OutsideView(view, Vec3(it.model[3]), glm::length(WorldHalf(it.model, it.half)));
    };
    for (std::vector<Item>* items : {&opaque_, &blended_, &shadows_, &sprites_})
        items->erase(std::remove_if(items->begin(), items->end(), outside), items->end());
    // Shadows and sprites are quads, which have no coarser version.
    for (std::vector<Item>* items : {&opaque_, &blended_})
        for (Item& it : *items) {
            const int round = it.mesh == kSphere ? 0 : it.mesh == kCapsule ? 1 : -1;
            if (round < 0 || farMesh_[static_cast<std::size_t>(round)] < 0) continue;
            const Vec3 half = WorldHalf(it.model, it.half);
            // The largest half-extent stands for the object's size. The half was taken with the
            // fine mesh's extents, which the coarse one shares.
            if (SeenSmall(std::max({half.x, half.y, half.z}), it.distance))
                it.mesh = farMesh_[static_cast<std::size_t>(round)];
        }
}

void SceneRenderer::DrawItems(const std::vector<Item>& items) {
    for (const Item& it : items) DrawItem(it);
}

// Draws one frame into the framebuffer that is bound. Order of work: sky colours, clear, Collect,
// shadow map, culling, sorting, then opaque things, sky, shadows, blended things and sprites.
void SceneRenderer::Draw(const bh::Scene& scene, bh::Camera& camera, int width, int height) {
    glViewport(0, 0, width, height);
    skyLook_ = SkyOfTheHour(camera.backgroundColor);
    // A window's glass shows the sky of the hour, as the sky past the doors does.
    const Vec3 window = WindowSky(skyLook_);
    sky_ = {window.x, window.y, window.z, 1.f};
    // The clear first: a threaded rasteriser clears while the scene is gathered.
    glClearColor(skyLook_.horizon.x, skyLook_.horizon.y, skyLook_.horizon.z, 1.f);
    // Clearing depth needs the depth mask on, which is why this method ends by turning it back on.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A minimised window has no height to divide by; the clear above has already been done.
    if (width <= 0 || height <= 0) return;
    // Has to be set before ProjectionMatrix is read below, or the picture is stretched after a
    // resize.
    camera.aspect = static_cast<float>(width) / static_cast<float>(height);
    eye_ = camera.transform().position();
    Collect(scene, camera);
    // Tested left to right, so DrawShadowMap runs only when the setting, a strength above 0 and a
    // main light among the lights sent are all there. DrawItem and SendFrameUniforms read the
    // result.
    shadowPass_ = shadowMap && shadowStrength_ > 0.f && sunIndex_ >= 0 && DrawShadowMap();
    // The map was drawn with a viewport of its own size.
    if (shadowPass_) glViewport(0, 0, width, height);
    const Mat4 viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
    // After the shadow map, whose casters may stand outside the view.
    CullAndSimplify(viewProj);
    glActiveTexture(GL_TEXTURE0 + kTextureUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, textures_);
    glActiveTexture(GL_TEXTURE0);

    // Opaque nearest first, so hidden pixels are not shaded; the rest farthest first.
    const auto nearFirst = [](const Item& a, const Item& b) { return a.distance < b.distance; };
    const auto farFirst = [](const Item& a, const Item& b) { return a.distance > b.distance; };
    std::sort(opaque_.begin(), opaque_.end(), nearFirst);
    // The textured ones after the rest: a software renderer sets up its samplers again at every switch
    // between a textured draw and a plain one, which costs more than the pixels it saves.
    std::stable_partition(opaque_.begin(), opaque_.end(), [](const Item& it) { return it.texture < 0; });
    // Blending depends on what is already in the picture, so the see-through things go from back
    // to front.
    std::sort(blended_.begin(), blended_.end(), farFirst);
    std::sort(sprites_.begin(), sprites_.end(), [](const Item& a, const Item& b) {
        // The sorting order decides first, as the game sets it; distance settles ties, farthest
        // first.
        return a.order != b.order ? a.order < b.order : a.distance > b.distance;
    });

    SendFrameUniforms(viewProj);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides of a face are drawn: quads and mirrored meshes may show their back, and the
    // vertex shader turns the normal towards the eye.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    DrawItems(opaque_);
    // The sky where nothing opaque stands, before the see-through things lie over it.
    DrawSky(viewProj);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through things are still hidden by opaque ones but write no depth, so one does not cut a
    // hole in another drawn after it.
    glDepthMask(GL_FALSE);
    // Shadows and sprites lie on the floor: pulled towards the eye so they win against it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -2.f);
    DrawItems(shadows_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    DrawItems(blended_);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulled twice as far as the shadows, so a stain on the floor wins over both the floor and a
    // blob on it.
    glPolygonOffset(-2.f, -4.f);
    DrawItems(sprites_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Left off, the next frame's clear would not touch the depth buffer.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Leaves nothing bound for other GL code. The records in current_ and boundMesh_ are out of
    // date from here, and SendFrameUniforms resets them before the next Item is drawn.
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace brass::desktop
