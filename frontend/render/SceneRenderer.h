#pragma once
// Draws the active scene through OpenGL 3.3 core with one lit, fogged shader, reading the scene and never
// writing to it. Needs a current GL context for its whole life. In order:
//   opaque mesh renderers, nearest first; figures (objects with an Animator) posed from their parameters
//   blob shadows under figures and shadow casters, while the main light casts shadows and the shadow map is
//   off; with it on, a depth pass from the main light first, and the opaque things shaded by it
//   see-through mesh renderers, farthest first
//   sprites (by sorting order, then farthest first) and particle clouds
// The object the player's view ray rests on (CameraRaycast's target) is drawn brighter with a warm rim.
// Textures are the procedural ones their ids name (ProceduralTextures.h), made at Init, or patterns
// generated from their ids (RenderLook.h); "_EmissionColor" is added unlit.
#include <array>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/scene/ModelKit.h"
#include "frontend/render/RenderFigure.h"
#include "frontend/render/RenderLook.h"
#include "frontend/render/TextureCache.h"
#include "platform/render/Color.h"
#include "platform/render/MeshRenderer.h"

namespace bh {
class Animator;
class Camera;
class GameObject;
class Light;
class ParticleSystem;
class Scene;
class SpriteRenderer;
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
    /// The sky drawn now: from the day clock's sun, moon and sky blend and the fog of the hour (the sky
    /// material's colour is the day's sky overhead); without a clock, `background` all over.
    static SkyLook SkyOfTheHour(bh::Color background);

    /// The shadows setting: a real shadow map from the main light (true), or soft blobs under things (the
    /// default, cheaper on a software renderer).
    bool shadowMap = false;
    /// Where the painted textures are kept between starts (bh::Paths::CacheDir()); empty, they are painted
    /// at every start and kept nowhere. Read by Init.
    std::filesystem::path textureCache;
    /// [ms] spent making (or reading) and uploading the textures in Init.
    double TextureMilliseconds() const { return textureMs_; }
    /// Whether Init read the textures from the cache or painted them.
    TextureSource TexturesFrom() const { return textureSource_; }

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    enum class Mode { Lit = 0, Shape = 1 };
    struct Item {
        int mesh = 0;
        Mode mode = Mode::Lit;
        bh::Mat4 model{1.f};
        bh::Color color;
        bh::Color skin;  // a figure's skin, for the parts of its kit meshes that take it
        bh::Vec3 emission{0.f};
        bh::Vec3 half{0.5f};  // half the mesh's size along its own axes
        Pattern pattern;
        SpriteShape shape = SpriteShape::Plain;
        float seed = 0.f;
        int texture = -1;       // a layer of the texture array, or -1
        float texMetres = 0.f;  // see TextureUse
        float texUnlit = 0.f;
        bool caster = false;  // drawn into the shadow map
        float power = 1.f;    // 0: a broken station's, its lit parts dark
        float highlight = 0.f;
        float distance = 0.f;
        int order = 0;
    };
    // A figure being drawn this frame, and what the renderer remembers of it between frames.
    struct Figure {
        const bh::GameObject* root = nullptr;
        bh::Mat4 world{1.f};
        FigurePose pose;
        std::array<HandGoal, 2> hands{};  // left, right, in the figure's space
        Mood mood;
        float phase = 0.f;
        bh::Color skin{0.9f, 0.7f, 0.55f, 1.f};
        float height = 0.f, hip = 0.f;
        bool castsShadow = false;
        bool person = false;   // has a head: its parts are posed as a body's; else drawn as they stand
        bool shirted = false;  // has a body piece tall enough for arms; else a bare torso is drawn
        bh::Vec3 lo{1e9f}, hi{-1e9f};  // world box of its parts
    };
    struct Part {
        int figure = 0;
        Item item;  // model holds the rest matrix in the figure's space
        bool isShadowCaster = false;
    };
    struct FigureMemory {
        float phase = 0.f;
        int happy = 0, angry = 0;
        double happyAt = -1e9, angryAt = -1e9;
        long seen = 0;
    };

    void Collect(const bh::Scene& scene, bh::Camera& camera);
    void PoseFigures();
    static Item Detail(bh::Color c, int mesh);
    void BuildFigureMeshes();
    void AddBlob(const Footprint& f);
    void DrawItems(const std::vector<Item>& items);
    void DrawItem(const Item& it);

    // What a program was last given, so unchanged uniforms are not sent again.
    struct Sent {
        int mesh = -1, pattern = -1, shape = -1, texture = -1;
        float highlight = -1.f;
        float power = -1.f;
        bh::Color skin{-1.f, -1.f, -1.f, -1.f};
        bool emission = true;
    };
    struct Program {
        unsigned id = 0;
        int uModel = -1, uViewProj = -1, uNormalMat = -1, uColor = -1, uSkin = -1, uAmbient = -1,
            uLightCount = -1, uLightDir = -1, uLightColor = -1, uEye = -1, uFogColor = -1, uFogDensity = -1,
            uEmission = -1, uHighlight = -1, uPattern = -1, uPatternParams = -1, uPatternTint = -1,
            uShape = -1, uSeed = -1, uStainRim = -1, uStainSheen = -1, uTexMetres = -1, uPower = -1,
            uTexLayer = -1, uTexUnlit = -1, uSunIndex = -1, uShadowMat = -1, uShadowStrength = -1;
        Sent sent;
    };
    // The lit kinds come twice: without the shadow map, and kShadowed further on with it.
    enum { kLitProgram, kPatternProgram, kTextureProgram, kShapeProgram, kShadowed = 4, kProgramCount = 7 };
    bool Build(Program& p, const char* defines, std::string* error);
    bool BuildDepthProgram(std::string* error);
    bool BuildSkyProgram(std::string* error);
    void DrawSky(const bh::Mat4& viewProj);
    bool BuildShadowPrograms();
    void MakeTextures();
    /// Draws the shadow casters' depth as seen from the main light; false when there is nothing to do.
    bool DrawShadowMap();
    void SendFrameUniforms(const bh::Mat4& viewProj);
    /// Drops what lies outside the view and gives round things seen small their far mesh.
    void CullAndSimplify(const bh::Mat4& viewProj);

    static constexpr int kMeshCount = 6;
    /// The GPU mesh of one of the kit's meshes, uploaded the first time it is drawn; -1 for an empty one.
    int KitMeshIndex(const brass::content::KitMesh& mesh);

    // The primitives first (by MeshRenderer::Mesh), then the kit's meshes as they are first drawn.
    std::vector<GpuMesh> meshes_;
    std::unordered_map<const brass::content::KitMesh*, int> kitMeshes_;
    // The figures' faces (calm, happy, angry) and legs, built once.
    std::array<brass::content::KitMesh, 3> faceKit_;
    brass::content::KitMesh legKit_, headKit_, armKit_;
    std::array<int, 3> faceMesh_{{-1, -1, -1}};
    std::array<int, 2> farMesh_{{-1, -1}};  // the sphere and the capsule with fewer faces
    int legMesh_ = -1, headMesh_ = -1, armMesh_ = -1, torsoMesh_ = -1;
    // Which kit model each renderer drew last, so unchanged ones skip the catalogue.
    struct KitChoice {
        std::string name;
        bh::Vec3 size{0.f};
        const brass::content::KitModel* model = nullptr;
        long seen = 0;
    };
    std::unordered_map<const bh::MeshRenderer*, KitChoice> kitChoice_;
    std::array<Program, kProgramCount> programs_{};
    bool shadowPass_ = false;  // this frame's lit things are shaded by the shadow map
    unsigned textures_ = 0;    // the texture array
    double textureMs_ = 0.0;
    TextureSource textureSource_ = TextureSource::Painted;
    unsigned depthProgram_ = 0, shadowFbo_ = 0, shadowTex_ = 0;
    unsigned skyProgram_ = 0, skyVao_ = 0;
    std::array<int, 8> skyU_{};  // its uniforms, in the order BuildSkyProgram finds them
    SkyLook skyLook_;
    int depthModel_ = -1, depthViewProj_ = -1;
    bh::Mat4 shadowMat_{1.f};
    bh::Vec3 sunDir_{0.f, -1.f, 0.f};
    int sunIndex_ = -1;
    bh::Color sky_;
    int current_ = -1;
    int boundMesh_ = -1;

    // Kept between frames so drawing allocates only when the scene grows.
    std::vector<Item> opaque_, blended_, shadows_, sprites_;
    std::vector<Figure> figures_;
    std::vector<Part> parts_;
    std::vector<bh::Vec3> lightDir_, lightColor_;
    std::vector<const bh::Light*> frameLights_;
    std::vector<const bh::MeshRenderer*> frameMeshes_;
    std::vector<const bh::SpriteRenderer*> frameSprites_;
    std::vector<const bh::ParticleSystem*> frameParticles_;
    std::vector<const bh::GameObject*> frameBroken_;
    std::vector<bh::Mat4> frameToLocal_;
    std::unordered_map<const bh::Animator*, FigureMemory> memory_;
    long frame_ = 0;
    int figuresSeen_ = 0;
    float shadowStrength_ = 0.f;
    bh::Vec3 eye_{0.f};
    bh::Vec3 camRight_{1.f, 0.f, 0.f}, camUp_{0.f, 1.f, 0.f};
};

}  // namespace brass::desktop
