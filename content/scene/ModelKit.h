#pragma once
// The venue's model kit: low-poly shapes built in code (bevelled boxes, lathes such as rounded cylinders,
// spheres, extrusions), with normals, texture coordinates and vertex colours, merged per object into one
// mesh. A model is built in metres for the size of the box it fills and then squeezed into the unit box
// (-0.5..0.5 on every axis), so an object's transform scales it back exactly: its colliders, bounds and
// everything the game reads stay those of the primitive it replaces (MeshRenderer::model).
//
// The kit knows a model by name ("station/ArcadeMachine", "prop/stool", "hall/wall", ...); KitModelNames()
// lists them. Something new adopts the kit with one line in its builder (`renderer.model = "prop/stool";`)
// and, for a shape of its own, one entry in KitModels.cpp.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Math.h"
#include "platform/render/Color.h"

namespace brass::content {

struct KitVertex {
    float px, py, pz;
    float nx, ny, nz;
    float u, v;
    float r, g, b;
    /// [0, 1] how much the object's own material colour tints this vertex (1: the painted body); [-1, 0)
    /// the share a figure's skin tints it by instead (a bare forearm under a painted sleeve)
    float paint;
    float glow;  ///< [0, 1] share drawn unlit, as a screen, a lamp or a lit sign shines
};

struct KitMesh {
    std::vector<KitVertex> vertices;
    std::vector<std::uint32_t> indices;
    bool Empty() const { return indices.empty(); }
};

/// A model: its solid parts, and the glass (drawn see-through, after everything opaque).
struct KitModel {
    KitMesh solid;
    KitMesh glass;
};

/// How a part is coloured: a fixed colour, a share of the object's paint, a glow.
struct Finish {
    bh::Color colour = bh::Color::White();
    float paint = 0.f;
    float glow = 0.f;
    float skin = 0.f;  ///< [0, 1] a figure's skin in place of the paint
};
/// The object's own paint, lightened or darkened by `shade` (1: as painted).
Finish Painted(float shade = 1.f);
Finish Fixed(bh::Color c);
/// The skin of the figure it is drawn on, lightened or darkened by `shade`.
Finish Skin(float shade = 1.f);
Finish Glowing(bh::Color c, float glow = 1.f);

/// Appends shapes to a mesh, through a stack of transforms (metres; Y up, the front towards -Z).
class KitBuilder {
public:
    explicit KitBuilder(KitMesh& out) : out_(out) {}

    void Push(const bh::Mat4& m);
    void Pop();

    /// One flat face through four corners in order round it (a window on a wall, a stretch of road): a
    /// box's sixth of the vertices where only one side is ever seen.
    void Quad(bh::Vec3 a, bh::Vec3 b, bh::Vec3 c, bh::Vec3 d, const Finish& f);
    /// A box of `size` centred at `centre` with its edges rounded over `bevel` metres.
    void Box(bh::Vec3 centre, bh::Vec3 size, float bevel, const Finish& f);
    /// A solid of revolution about the Y axis through `base`: `profile` holds (radius, height) points from
    /// bottom to top; each stretch between two points is one ring of faces, smooth around, flat along.
    void Lathe(const std::vector<bh::Vec2>& profile, bh::Vec3 base, const Finish& f, int segments = 16);
    /// A cylinder standing on `base`, its top edge rounded over `round` metres.
    void Cylinder(bh::Vec3 base, float radius, float height, const Finish& f, int segments = 16,
                  float round = 0.f);
    /// An ellipsoid.
    void Sphere(bh::Vec3 centre, bh::Vec3 radii, const Finish& f, int segments = 12, int rings = 8);
    /// A flat outline (x, y; counter-clockwise seen from the front, star-shaped about its centroid)
    /// extruded `depth` metres along Z, centred on z = 0.
    void Extrude(const std::vector<bh::Vec2>& outline, float depth, const Finish& f);

private:
    std::uint32_t Vertex(bh::Vec3 p, bh::Vec3 n, bh::Vec2 uv, const Finish& f);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);

    KitMesh& out_;
    std::vector<bh::Mat4> stack_;
};

/// "outside/street", the world past the entrance, is laid for a box of kStreetBox metres whose middle lies
/// kStreetFront metres out from the hall's front and whose ground is kStreetGround under that middle (a
/// pavement along the front, a road, houses across it, ground out to the horizon).
inline constexpr bh::Vec3 kStreetBox{400.f, 18.f, 400.f};
inline constexpr float kStreetFront = 50.f;    // [m]
inline constexpr float kStreetGround = -8.5f;  // [m]

/// The model `name` built for a box of `size` metres (the object's world scale), or null when the kit has
/// no model of that name. Built once per name and size (to the centimetre) and kept.
const KitModel* FindKitModel(std::string_view name, bh::Vec3 size);

/// Every model name the kit knows.
std::vector<std::string> KitModelNames();

/// Squeezes a model built in metres for a box of `size` into the unit box.
void FitUnitBox(KitMesh& mesh, bh::Vec3 size);

}  // namespace brass::content
