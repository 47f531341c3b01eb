#pragma once
// Draws the active scene's mesh renderers with one lit, fogged shader through OpenGL 3.3 core. Needs a
// current GL context for its whole life.
#include <array>
#include <string>

#include "platform/render/MeshRenderer.h"

namespace bh {
class Camera;
class Scene;
}  // namespace bh

namespace brass::desktop {

class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    /// Compiles the shader and uploads the meshes. False, with `error`, when the GL driver refuses.
    bool Init(std::string* error);
    /// Clears to the sky and draws `scene` as seen by `camera` into a viewport of `width` x `height` pixels.
    void Draw(const bh::Scene& scene, bh::Camera& camera, int width, int height);

    /// The camera to draw with: another enabled camera on an active object (the counter's views) when there
    /// is one, the highest depth first; else the main camera.
    static bh::Camera* PickCamera(const bh::Scene& scene);

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    static constexpr int kMeshCount = 6;
    std::array<GpuMesh, kMeshCount> meshes_{};
    unsigned program_ = 0;
    int uModel_ = -1, uViewProj_ = -1, uNormalMat_ = -1, uColor_ = -1, uAmbient_ = -1, uLightCount_ = -1,
        uLightDir_ = -1, uLightColor_ = -1, uEye_ = -1, uFogColor_ = -1, uFogDensity_ = -1;
};

}  // namespace brass::desktop
