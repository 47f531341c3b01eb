/*
 * Turns a scene into OpenGL draw calls. Init builds the program, looks up its uniforms and uploads
 * one vertex array per mesh kind, and must succeed before Draw runs. Draw clears the target, sends
 * the camera, light and fog values once, then sorts the renderers into opaque and see-through
 * lists and draws each item with its own matrices and colour. The depth-write and binding state it
 * changes is put back at the end, because the next clear and other drawing in the same context
 * rely on it.
 */
#include "apps/desktop/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "apps/desktop/Meshes.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace brass::desktop {

using bh::Mat4;
using bh::Vec3;
namespace {

// Must equal the array sizes and the loop bound written as 4 in the fragment shader; raising it
// alone would send lights the shader has no room for.
constexpr int kMaxLights = 4;

// Written to the common ground of GLSL 330 core and GLSL ES 3.00; only the version line differs.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMat * aNormal;
    gl_Position = uViewProj * world;
}
)";

// Fog keeps exp(-distance * density) of the surface colour: at 50 m with density 0.02 that is
// exp(-1), about 37%, and the rest is fog colour. Density 0 gives exp(0) = 1, so no fog. Back
// faces flip their normal because Draw leaves culling off and both sides can be seen.
constexpr const char* kFragmentBody = R"(
precision mediump float;
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = uAmbient;
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) break;
        light += uLightColor[i] * max(dot(n, -uLightDir[i]), 0.0);
    }
    vec3 rgb = uColor.rgb * light;
    float d = length(vWorld - uEye) * uFogDensity;
    float fog = exp(-d);
    fragColor = vec4(mix(uFogColor, rgb, fog), uColor.a);
}
)";

// Returns 0 on failure, which GL never uses for a real shader; the caller owns the shader
// otherwise. The source string only has to live until glShaderSource returns, since GL copies it.
unsigned Compile(unsigned type, const char* body, std::string* error) {
    const std::string source = std::string("#version 330 core\n") + body;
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

// A component counts only while it is switched on, its object and parents are active, and it is
// not already being destroyed.
bool Drawable(const bh::Component& c) {
    return c.enabled() && c.gameObject().activeInHierarchy() && !c.destroying();
}

}  // namespace

// Handles still at 0 are skipped, so a renderer whose Init never ran or stopped early is cleaned
// up without touching names it did not create.
SceneRenderer::~SceneRenderer() {
    for (GpuMesh& m : meshes_) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
    }
    if (program_) glDeleteProgram(program_);
}

bool SceneRenderer::Init(std::string* error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, kVertexBody, error);
    if (!vs) return false;
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, kFragmentBody, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // A shader attached to a program is only marked for deletion here; GL frees it together with
    // the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        if (error) *error = std::string("shader link: ") + log;
        // The unlinked program stays in program_ and is released by the destructor.
        return false;
    }
    uModel_ = glGetUniformLocation(program_, "uModel");
    uViewProj_ = glGetUniformLocation(program_, "uViewProj");
    uNormalMat_ = glGetUniformLocation(program_, "uNormalMat");
    uColor_ = glGetUniformLocation(program_, "uColor");
    uAmbient_ = glGetUniformLocation(program_, "uAmbient");
    uLightCount_ = glGetUniformLocation(program_, "uLightCount");
    uLightDir_ = glGetUniformLocation(program_, "uLightDir");
    uLightColor_ = glGetUniformLocation(program_, "uLightColor");
    uEye_ = glGetUniformLocation(program_, "uEye");
    uFogColor_ = glGetUniformLocation(program_, "uFogColor");
    uFogDensity_ = glGetUniformLocation(program_, "uFogDensity");

    // The array index is the mesh's enum value, and Draw looks meshes up the same way, so the enum
    // has to run from 0 without gaps and stay below kMeshCount.
    for (int i = 0; i < kMeshCount; ++i) {
        const MeshData data = BuildMesh(static_cast<bh::MeshRenderer::Mesh>(i));
        GpuMesh& m = meshes_[static_cast<std::size_t>(i)];
        glGenVertexArrays(1, &m.vao);
        glBindVertexArray(m.vao);
        glGenBuffers(1, &m.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &m.ibo);
        // The index buffer binding is stored in the bound vertex array, which is why Draw needs to
        // bind only the vertex array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex), nullptr);
        glEnableVertexAttribArray(1);
        // The normal starts after three position floats, at byte 12, so MeshData::Vertex must keep
        // position first and normal second.
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        m.indexCount = static_cast<int>(data.indices.size());
    }
    glBindVertexArray(0);
    return true;
}

bh::Camera* SceneRenderer::PickCamera(const bh::Scene& scene) {
    // Any other camera switched on (the counter's, the close-up) takes over from the player's eyes; among
    // several the highest depth wins, a later one on a tie.
    bh::Camera* main = bh::Camera::main();
    bh::Camera* other = nullptr;
    // With depths 1, 3 and 3 the third camera is chosen. The result is null when there is neither
    // a main camera nor another enabled one, so callers check it.
    for (bh::Camera* c : scene.FindObjectsOfType<bh::Camera>())
        if (c != main && c->enabled() && (!other || c->depth >= other->depth)) other = c;
    return other ? other : main;
}

void SceneRenderer::Draw(const bh::Scene& scene, bh::Camera& camera, int width, int height) {
    glViewport(0, 0, width, height);
    bh::Color sky = camera.backgroundColor;
    if (bh::RenderSettings::skybox) sky = bh::RenderSettings::skybox->color;
    glClearColor(sky.r, sky.g, sky.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Leaves after the clear but before the division below, which a height of 0 would break.
    if (width <= 0 || height <= 0) return;

    // Written into the camera itself, and before ProjectionMatrix is asked for, so the projection
    // fits this viewport: 1280 x 720 gives about 1.78.
    camera.aspect = static_cast<float>(width) / static_cast<float>(height);
    const Mat4 viewProj = camera.ProjectionMatrix() * camera.ViewMatrix();
    const Vec3 eye = camera.transform().position();

    std::vector<Vec3> lightDir, lightColor;
    for (bh::Light* l : scene.FindObjectsOfType<bh::Light>()) {
        if (!Drawable(*l) || l->type != bh::Light::Type::Directional || l->intensity <= 0.f) continue;
        // The first four usable lights in the scene's order are kept, not the brightest four;
        // later ones add nothing.
        if (static_cast<int>(lightDir.size()) == kMaxLights) break;
        // This is the way the light travels; the shader negates it to get the direction towards
        // the light.
        lightDir.push_back(glm::normalize(l->transform().forward()));
        lightColor.push_back(Rgb(l->color) * l->intensity);
    }

    glUseProgram(program_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, &viewProj[0][0]);
    const Vec3 ambient = Rgb(bh::RenderSettings::ambientLight);
    glUniform3fv(uAmbient_, 1, &ambient[0]);
    glUniform1i(uLightCount_, static_cast<int>(lightDir.size()));
    // An empty vector has no first element to point at; with a count of 0 the shader never reads
    // the arrays.
    if (!lightDir.empty()) {
        glUniform3fv(uLightDir_, static_cast<GLsizei>(lightDir.size()), &lightDir[0][0]);
        glUniform3fv(uLightColor_, static_cast<GLsizei>(lightColor.size()), &lightColor[0][0]);
    }
    glUniform3fv(uEye_, 1, &eye[0]);
    const Vec3 fogColor = Rgb(bh::RenderSettings::fogColor);
    glUniform3fv(uFogColor_, 1, &fogColor[0]);
    glUniform1f(uFogDensity_, bh::RenderSettings::fog ? bh::RenderSettings::fogDensity : 0.f);

    // Opaque first; then the see-through ones far to near, without writing depth.
    struct Item {
        const bh::MeshRenderer* renderer;
        Mat4 model;
        bh::Color color;
        float distance;
    };
    std::vector<Item> opaque, blended;
    for (bh::MeshRenderer* r : scene.FindObjectsOfType<bh::MeshRenderer>()) {
        if (!Drawable(*r)) continue;
        bh::Color color = r->material() ? r->material()->color : bh::Color::White();
        // A colour set on the renderer's property block wins over its material's, so one object
        // can be tinted without changing others that share the material.
        if (r->GetPropertyBlock().HasColor("_Color")) color = r->GetPropertyBlock().GetColor("_Color");
        if (color.a <= 0.f) continue;
        const Mat4 model = r->transform().localToWorldMatrix();
        // Column 3 of the matrix is the object's origin, so sorting goes by origins and not by the
        // nearest surface; large overlapping see-through objects can sort differently from how
        // they look.
        const float distance = glm::length(Vec3(model[3]) - eye);
        (color.a < 1.f ? blended : opaque).push_back({r, model, color, distance});
    }
    std::sort(blended.begin(), blended.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    auto drawItem = [&](const Item& it) {
        // The inverse transpose keeps normals at right angles to unevenly scaled surfaces: a scale
        // of 2 along x multiplies the normal's x by 0.5. The shader normalises the length
        // afterwards.
        const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(it.model)));
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, &it.model[0][0]);
        glUniformMatrix3fv(uNormalMat_, 1, GL_FALSE, &normalMat[0][0]);
        glUniform4f(uColor_, it.color.r, it.color.g, it.color.b, it.color.a);
        const GpuMesh& m = meshes_[static_cast<std::size_t>(it.renderer->mesh)];
        glBindVertexArray(m.vao);
        glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr);
    };
    glDisable(GL_BLEND);
    for (const Item& it : opaque) drawItem(it);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still tested against opaque depth but leave none of their own, so
    // they cannot hide one another.
    glDepthMask(GL_FALSE);
    for (const Item& it : blended) drawItem(it);
    // glClear obeys this mask too; left off, the next frame's depth buffer would not be cleared.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace brass::desktop
