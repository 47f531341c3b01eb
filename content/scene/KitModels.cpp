// The models of the venue's kit, one function each, built in metres for the box they fill (centred on the
// origin, Y up, the front towards -Z, where the customer stands) and squeezed into the unit box after.
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <utility>

#include "content/scene/ModelKit.h"

namespace brass::content {

using bh::Color;
using bh::Mat4;
using bh::Vec2;
using bh::Vec3;

namespace {

constexpr float kTau = 6.28318530718f;

const Finish kBlack = Fixed({0.07f, 0.07f, 0.08f, 1.f});
const Finish kDarkGrey = Fixed({0.18f, 0.18f, 0.2f, 1.f});
const Finish kChrome = Fixed({0.78f, 0.8f, 0.84f, 1.f});
const Finish kWhite = Fixed({0.93f, 0.93f, 0.9f, 1.f});
const Finish kRubber = Fixed({0.1f, 0.1f, 0.1f, 1.f});
const Finish kWood = Fixed({0.62f, 0.42f, 0.24f, 1.f});
const Finish kDarkWood = Fixed({0.38f, 0.24f, 0.13f, 1.f});

// The arcade's button colours, in turn.
Finish Button(int i) {
    static const Color kColours[] = {{0.95f, 0.2f, 0.2f, 1.f},
                                     {0.2f, 0.55f, 0.95f, 1.f},
                                     {0.98f, 0.85f, 0.15f, 1.f},
                                     {0.25f, 0.85f, 0.35f, 1.f}};
    return Glowing(kColours[i % 4], 0.35f);
}

Mat4 Rotated(Vec3 at, float angle, Vec3 axis) {
    return glm::rotate(glm::translate(Mat4(1.f), at), angle, axis);
}

// A stick with a ball on top and a row of round buttons, on a deck whose top is at `deckTop`.
void Controls(KitBuilder& k, Vec3 centre, float width, int buttons) {
    k.Cylinder(centre + Vec3(-width * 0.3f, 0.f, 0.f), 0.012f, 0.08f, kChrome, 8);
    k.Sphere(centre + Vec3(-width * 0.3f, 0.09f, 0.f), Vec3(0.03f), Button(0), 10, 6);
    for (int i = 0; i < buttons; ++i)
        k.Cylinder(centre + Vec3(width * (0.0f + 0.12f * static_cast<float>(i)), 0.f, 0.f), 0.022f, 0.02f,
                   Button(i + 1), 10, 0.006f);
}

// An upright cabinet: painted sides, a dark front, a lit marquee, the screen's bezel leaning back and a
// control deck sticking out towards the player.
void Cabinet(KitBuilder& k, Vec3 s, int buttons, bool guns) {
    const float y0 = -s.y * 0.5f, z0 = -s.z * 0.5f;
    const float deck = y0 + 0.95f;
    // The body: a back block and the lower front.
    k.Box({0.f, 0.f, 0.05f * s.z}, {s.x, s.y, s.z * 0.9f}, 0.03f, Painted());
    k.Box({0.f, y0 + 0.45f, z0 + 0.06f}, {s.x * 0.92f, 0.9f, 0.12f}, 0.02f, Painted(0.7f));
    // The coin door.
    k.Box({0.f, y0 + 0.5f, z0 - 0.005f}, {0.26f, 0.3f, 0.03f}, 0.01f, kDarkGrey);
    k.Box({-0.05f, y0 + 0.55f, z0 - 0.02f}, {0.03f, 0.06f, 0.01f}, 0.003f,
          Glowing({1.f, 0.6f, 0.1f, 1.f}, 0.9f));
    k.Box({0.05f, y0 + 0.55f, z0 - 0.02f}, {0.03f, 0.06f, 0.01f}, 0.003f,
          Glowing({1.f, 0.6f, 0.1f, 1.f}, 0.9f));
    // The control deck, tilted towards the player.
    k.Push(Rotated({0.f, deck, z0 - 0.06f}, 0.2f, {1.f, 0.f, 0.f}));
    k.Box({0.f, 0.f, 0.f}, {s.x * 0.96f, 0.08f, 0.3f}, 0.02f, kBlack);
    k.Pop();
    if (guns) {
        for (float side : {-1.f, 1.f}) {
            k.Push(Rotated({side * s.x * 0.25f, deck + 0.09f, z0 - 0.1f}, 0.f, {0.f, 1.f, 0.f}));
            // A pistol lying on the deck, muzzle towards the screen.
            k.Box({0.f, 0.f, 0.05f}, {0.07f, 0.07f, 0.26f}, 0.02f, Fixed({0.15f, 0.75f, 0.3f, 1.f}));
            k.Push(Rotated({0.f, -0.05f, -0.06f}, -0.3f, {1.f, 0.f, 0.f}));
            k.Box({0.f, 0.f, 0.f}, {0.06f, 0.14f, 0.07f}, 0.02f, kBlack);
            k.Pop();
            k.Cylinder({0.f, -0.02f, 0.2f}, 0.015f, 0.05f, kChrome, 8);
            k.Pop();
        }
    } else {
        Controls(k, {0.f, deck + 0.05f, z0 - 0.1f}, s.x, buttons);
    }
    // The screen's bezel, leaning back; the screen itself is the station's own quad in front of it.
    k.Box({0.f, y0 + 1.33f, z0 + 0.04f}, {s.x * 0.86f, 0.62f, 0.06f}, 0.02f, kBlack);
    // The hood over the screen and the marquee on it, lit.
    k.Box({0.f, y0 + 1.7f, z0 + 0.02f}, {s.x * 1.0f, 0.09f, 0.16f}, 0.02f, Painted(0.8f));
    k.Box({0.f, s.y * 0.5f - 0.1f, z0 - 0.03f}, {s.x * 0.94f, 0.16f, 0.06f}, 0.015f,
          Glowing({1.f, 0.92f, 0.6f, 1.f}, 0.8f));
    // Side art: a stripe of lighter paint down each side.
    for (float side : {-1.f, 1.f})
        k.Box({side * (s.x * 0.5f + 0.002f), 0.f, 0.f}, {0.01f, s.y * 0.7f, s.z * 0.2f}, 0.f, Painted(1.5f));
}

// Builds a model drawn for the box `nominal` and stretches it to `s`, for shapes whose parts sit at heights
// that must keep to the station's own screen (placed in its unit box).
template <class F>
void Stretched(KitBuilder& k, Vec3 s, Vec3 nominal, F&& build) {
    k.Push(glm::scale(Mat4(1.f), s / nominal));
    build(nominal);
    k.Pop();
}

constexpr Vec3 kCabinetBox{1.f, 1.9f, 0.9f};
constexpr Vec3 kShooterBox{1.4f, 1.9f, 1.2f};
constexpr Vec3 kBikeBox{1.2f, 1.4f, 2.f};

void ArcadeMachine(KitBuilder& k, Vec3 s) {
    Stretched(k, s, kCabinetBox, [&](Vec3 n) { Cabinet(k, n, 3, false); });
}
void ArcadeShooter(KitBuilder& k, Vec3 s) {
    Stretched(k, s, kShooterBox, [&](Vec3 n) { Cabinet(k, n, 0, true); });
}

void Bike(KitBuilder& k, Vec3 s) {
    // A low platform, the screen's tall housing at the front, the bike behind it facing the screen.
    const float y0 = -s.y * 0.5f, z0 = -s.z * 0.5f;
    k.Box({0.f, y0 + 0.06f, 0.f}, {s.x, 0.12f, s.z}, 0.03f, kDarkGrey);
    k.Box({0.f, y0 + 0.7f, z0 + 0.12f}, {s.x * 0.9f, 1.3f, 0.24f}, 0.04f, Painted());
    k.Box({0.f, y0 + 0.98f, z0 + 0.02f}, {s.x * 0.8f, 0.62f, 0.04f}, 0.015f, kBlack);
    k.Box({0.f, y0 + 1.34f, z0 - 0.02f}, {s.x * 0.86f, 0.12f, 0.06f}, 0.015f,
          Glowing({1.f, 0.3f, 0.2f, 1.f}, 0.8f));
    const float bz = 0.25f;  // the bike's middle
    // Wheels.
    for (float wz : {bz - 0.5f, bz + 0.5f}) {
        k.Push(Rotated({0.f, y0 + 0.12f + 0.28f, wz}, kTau * 0.25f, {0.f, 0.f, 1.f}));
        k.Cylinder({0.f, -0.06f, 0.f}, 0.28f, 0.12f, kRubber, 16, 0.04f);
        k.Cylinder({0.f, -0.065f, 0.f}, 0.14f, 0.13f, kChrome, 12);
        k.Pop();
    }
    // The bike's body: a fairing from its side outline.
    k.Push(Rotated({0.f, y0 + 0.62f, bz}, kTau * 0.25f, {0.f, 1.f, 0.f}));
    k.Extrude({{-0.55f, -0.1f},
               {0.5f, -0.12f},
               {0.62f, 0.1f},
               {0.35f, 0.28f},
               {0.05f, 0.2f},
               {-0.35f, 0.22f},
               {-0.6f, 0.12f}},
              0.32f, Painted(1.2f));
    k.Pop();
    // The seat, the tank's stripe, the handlebars towards the screen.
    k.Box({0.f, y0 + 0.86f, bz + 0.15f}, {0.28f, 0.06f, 0.4f}, 0.025f, kBlack);
    k.Box({0.f, y0 + 0.9f, bz - 0.2f}, {0.05f, 0.03f, 0.3f}, 0.01f, kWhite);
    k.Box({0.f, y0 + 1.0f, bz - 0.52f}, {0.7f, 0.04f, 0.04f}, 0.015f, kChrome);
    for (float side : {-1.f, 1.f})
        k.Box({side * 0.33f, y0 + 1.0f, bz - 0.52f}, {0.07f, 0.05f, 0.05f}, 0.02f, kRubber);
    k.Box({0.f, y0 + 0.96f, bz - 0.6f}, {0.22f, 0.12f, 0.04f}, 0.02f, Glowing({0.8f, 0.9f, 1.f, 1.f}, 0.9f));
}

void MotoGp(KitBuilder& k, Vec3 s) {
    Stretched(k, s, kBikeBox, [&](Vec3 n) { Bike(k, n); });
}

void WhatAMole(KitBuilder& k, Vec3 s) {
    // A table with six holes in its top, moles peeking out at different heights, a mallet on its edge.
    const float y0 = -s.y * 0.5f, top = s.y * 0.5f;
    k.Box({0.f, y0 + (s.y - 0.12f) * 0.5f, 0.f}, {s.x * 0.94f, s.y - 0.12f, s.z * 0.94f}, 0.03f, Painted());
    k.Box({0.f, top - 0.06f, 0.f}, {s.x, 0.12f, s.z}, 0.04f, Painted(1.3f));
    k.Box({0.f, y0 + 0.5f * (s.y - 0.12f), -s.z * 0.47f - 0.01f}, {s.x * 0.6f, 0.2f, 0.02f}, 0.01f,
          Glowing({1.f, 0.85f, 0.2f, 1.f}, 0.8f));
    const float heights[] = {0.12f, 0.0f, 0.06f, 0.02f, 0.14f, 0.0f};
    for (int i = 0; i < 6; ++i) {
        const float x = (static_cast<float>(i % 3) - 1.f) * s.x * 0.3f;
        const float z = (i < 3 ? -1.f : 1.f) * s.z * 0.2f;
        k.Cylinder({x, top - 0.005f, z}, 0.13f, 0.01f, kBlack, 14);
        const float up = heights[i];
        if (up <= 0.f) continue;
        const Finish fur = Fixed({0.5f, 0.33f, 0.2f, 1.f});
        k.Cylinder({x, top - 0.05f, z}, 0.09f, up + 0.02f, fur, 12);
        k.Sphere({x, top + up - 0.03f, z}, {0.09f, 0.08f, 0.09f}, fur, 12, 6);
        for (float side : {-1.f, 1.f})
            k.Sphere({x + side * 0.035f, top + up - 0.0f, z - 0.075f}, Vec3(0.018f), kBlack, 6, 4);
        k.Sphere({x, top + up - 0.035f, z - 0.09f}, Vec3(0.022f), Fixed({0.95f, 0.5f, 0.6f, 1.f}), 6, 4);
    }
    // The mallet.
    k.Push(Rotated({s.x * 0.38f, top + 0.05f, -s.z * 0.38f}, kTau * 0.25f, {0.f, 0.f, 1.f}));
    k.Cylinder({0.f, -0.2f, 0.f}, 0.02f, 0.3f, kWood, 8);
    k.Cylinder({0.f, 0.08f, 0.f}, 0.07f, 0.16f, Fixed({0.9f, 0.15f, 0.15f, 1.f}), 12, 0.02f);
    k.Pop();
}

void ClawMachine(KitBuilder& k, KitBuilder& glass, Vec3 s) {
    // A painted base with the prize chute, a glass case on four posts with prizes heaped inside and the claw
    // hanging from its gantry, a lit top.
    const float y0 = -s.y * 0.5f, top = s.y * 0.5f;
    const float baseTop = y0 + 0.85f;
    k.Box({0.f, y0 + 0.425f, 0.f}, {s.x, 0.85f, s.z}, 0.03f, Painted());
    k.Box({s.x * 0.25f, y0 + 0.45f, -s.z * 0.5f - 0.005f}, {0.28f, 0.24f, 0.02f}, 0.02f, kBlack);
    Controls(k, {-0.05f, baseTop - 0.02f, -s.z * 0.5f + 0.12f}, s.x * 0.6f, 1);
    const float caseTop = top - 0.22f;
    for (float x : {-1.f, 1.f})
        for (float z : {-1.f, 1.f})
            k.Box({x * (s.x * 0.5f - 0.03f), (baseTop + caseTop) * 0.5f, z * (s.z * 0.5f - 0.03f)},
                  {0.06f, caseTop - baseTop, 0.06f}, 0.015f, Painted(0.75f));
    k.Box({0.f, caseTop + 0.11f, 0.f}, {s.x, 0.22f, s.z}, 0.03f, Painted());
    k.Box({0.f, caseTop + 0.11f, -s.z * 0.5f - 0.005f}, {s.x * 0.8f, 0.14f, 0.02f}, 0.01f,
          Glowing({1.f, 0.95f, 0.7f, 1.f}, 0.9f));
    // Prizes: plush balls in bright colours.
    const Color prize[] = {{1.f, 0.45f, 0.6f, 1.f},
                           {0.4f, 0.8f, 1.f, 1.f},
                           {1.f, 0.85f, 0.3f, 1.f},
                           {0.55f, 0.95f, 0.5f, 1.f},
                           {0.8f, 0.55f, 1.f, 1.f}};
    int n = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j) {
            const float x = (static_cast<float>(i) - 1.5f) * s.x * 0.2f;
            const float z = (static_cast<float>(j) - 1.f) * s.z * 0.25f;
            const float r = 0.07f + 0.02f * static_cast<float>((i + j) % 2);
            k.Sphere({x, baseTop + r, z}, Vec3(r), Fixed(prize[n++ % 5]), 8, 4);
        }
    // The gantry and the claw.
    k.Box({0.f, caseTop - 0.03f, 0.f}, {s.x * 0.9f, 0.03f, 0.04f}, 0.01f, kChrome);
    k.Cylinder({0.08f, caseTop - 0.35f, 0.f}, 0.005f, 0.33f, kChrome, 6);
    k.Sphere({0.08f, caseTop - 0.37f, 0.f}, Vec3(0.04f), kChrome, 8, 5);
    for (int f = 0; f < 3; ++f) {
        const float a = kTau * static_cast<float>(f) / 3.f;
        k.Push(Rotated({0.08f, caseTop - 0.38f, 0.f}, a, {0.f, 1.f, 0.f}));
        k.Push(Rotated({0.f, 0.f, 0.f}, 0.45f, {0.f, 0.f, 1.f}));
        k.Box({0.f, -0.06f, 0.f}, {0.015f, 0.12f, 0.015f}, 0.004f, kChrome);
        k.Pop();
        k.Pop();
    }
    // The glass.
    glass.Box({0.f, (baseTop + caseTop) * 0.5f, 0.f}, {s.x * 0.98f, caseTop - baseTop, s.z * 0.98f}, 0.f,
              Fixed({0.75f, 0.9f, 1.f, 1.f}));
}

void PunchingMachine(KitBuilder& k, Vec3 s) {
    // A tall back with the score display at the top, an arm holding the bag out in front.
    const float y0 = -s.y * 0.5f, top = s.y * 0.5f;
    k.Box({0.f, y0 + 0.05f, 0.f}, {s.x, 0.1f, s.z}, 0.03f, kDarkGrey);
    k.Box({0.f, 0.f, s.z * 0.3f}, {s.x * 0.8f, s.y, s.z * 0.35f}, 0.04f, Painted());
    k.Box({0.f, top - 0.3f, s.z * 0.1f}, {s.x * 0.9f, 0.4f, 0.16f}, 0.03f, kBlack);
    for (int d = 0; d < 3; ++d)
        k.Box({(static_cast<float>(d) - 1.f) * 0.18f, top - 0.3f, s.z * 0.1f - 0.085f}, {0.14f, 0.24f, 0.01f},
              0.f, Glowing({1.f, 0.2f, 0.15f, 1.f}, 1.f));
    // The arm and the bag on it.
    k.Box({0.f, y0 + 1.55f, -0.02f}, {0.08f, 0.08f, s.z * 0.62f}, 0.02f, kChrome);
    k.Cylinder({0.f, y0 + 1.35f, -s.z * 0.3f}, 0.02f, 0.2f, kChrome, 8);
    k.Lathe({{0.f, 0.f},
             {0.1f, 0.01f},
             {0.14f, 0.06f},
             {0.15f, 0.2f},
             {0.14f, 0.34f},
             {0.1f, 0.38f},
             {0.f, 0.39f}},
            {0.f, y0 + 0.98f, -s.z * 0.3f}, Fixed({0.85f, 0.12f, 0.12f, 1.f}), 16);
    k.Box({0.f, y0 + 1.15f, -s.z * 0.3f - 0.14f}, {0.14f, 0.05f, 0.02f}, 0.01f, kWhite);
}

void ArcadeDancing(KitBuilder& k, Vec3 s) {
    // A platform of nine pads: the four with arrows lit, the rest dark; a bar behind to hold on to.
    const float y0 = -s.y * 0.5f, top = s.y * 0.5f;
    k.Box({0.f, 0.f, 0.f}, s, 0.03f, Painted(0.6f));
    const float pad = std::min(s.x, s.z) / 3.f;
    const Color lit[] = {
        {1.f, 0.2f, 0.5f, 1.f}, {0.2f, 0.8f, 1.f, 1.f}, {0.3f, 1.f, 0.4f, 1.f}, {1.f, 0.9f, 0.2f, 1.f}};
    const std::vector<Vec2> arrow{{0.f, 0.4f},      {0.35f, 0.f},  {0.14f, 0.f}, {0.14f, -0.38f},
                                  {-0.14f, -0.38f}, {-0.14f, 0.f}, {-0.35f, 0.f}};
    int n = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const float x = (static_cast<float>(i) - 1.f) * pad, z = (static_cast<float>(j) - 1.f) * pad;
            const bool arrowPad = (i == 1) != (j == 1);
            k.Box({x, top + 0.005f, z}, {pad * 0.9f, 0.02f, pad * 0.9f}, 0.01f,
                  arrowPad ? kDarkGrey : kBlack);
            if (!arrowPad) continue;
            // Up the pad is +Z (away from the player): the arrow points out from the middle.
            const float angle = std::atan2(x, z);
            Mat4 m = glm::translate(Mat4(1.f), {x, top + 0.02f, z});
            m = glm::rotate(m, angle, {0.f, 1.f, 0.f});
            m = glm::rotate(m, -kTau * 0.25f, {1.f, 0.f, 0.f});
            m = glm::scale(m, Vec3(pad * 0.8f));
            k.Push(m);
            k.Extrude(arrow, 0.02f, Glowing(lit[n++ % 4], 0.9f));
            k.Pop();
        }
    // The safety bar behind, at hip height.
    for (float side : {-1.f, 1.f})
        k.Cylinder({side * s.x * 0.45f, y0, s.z * 0.46f}, 0.025f, 1.0f, kChrome, 8);
    k.Push(Rotated({0.f, y0 + 1.0f, s.z * 0.46f}, kTau * 0.25f, {0.f, 0.f, 1.f}));
    k.Cylinder({0.f, -s.x * 0.45f, 0.f}, 0.025f, s.x * 0.9f, kChrome, 8);
    k.Pop();
}

void ChangeRoom(KitBuilder& k, Vec3 s) {
    // A booth: a frame, panelled sides and back, a curtain in folds across the front, a sign over it.
    const float y0 = -s.y * 0.5f, top = s.y * 0.5f;
    k.Box({0.f, 0.f, s.z * 0.45f}, {s.x, s.y, s.z * 0.1f}, 0.02f, Painted());
    for (float side : {-1.f, 1.f})
        k.Box({side * s.x * 0.45f, 0.f, 0.f}, {s.x * 0.1f, s.y, s.z}, 0.02f, Painted());
    k.Box({0.f, top - 0.08f, 0.f}, {s.x, 0.16f, s.z}, 0.03f, Painted(0.8f));
    k.Box({0.f, y0 + 0.02f, 0.f}, {s.x, 0.04f, s.z}, 0.01f, kDarkWood);
    // The curtain: a zig-zag outline seen from above, hung from a rail.
    std::vector<Vec2> folds;
    const int kFolds = 10;
    const float w = s.x * 0.8f;
    for (int i = 0; i <= kFolds; ++i)
        folds.push_back({-w * 0.5f + w * static_cast<float>(i) / kFolds, (i % 2 ? 0.04f : -0.04f)});
    for (int i = kFolds; i >= 0; --i)
        folds.push_back({-w * 0.5f + w * static_cast<float>(i) / kFolds, (i % 2 ? 0.04f : -0.04f) + 0.015f});
    Mat4 m = glm::translate(Mat4(1.f), {0.f, y0 + 0.08f + (s.y - 0.34f) * 0.5f, -s.z * 0.45f});
    m = glm::rotate(m, -kTau * 0.25f, {1.f, 0.f, 0.f});
    k.Push(m);
    k.Extrude(folds, s.y - 0.34f, Fixed({0.55f, 0.12f, 0.3f, 1.f}));
    k.Pop();
    k.Push(Rotated({0.f, top - 0.2f, -s.z * 0.45f}, kTau * 0.25f, {0.f, 0.f, 1.f}));
    k.Cylinder({0.f, -s.x * 0.42f, 0.f}, 0.015f, s.x * 0.84f, kChrome, 8);
    k.Pop();
    k.Box({0.f, top - 0.08f, -s.z * 0.5f - 0.01f}, {s.x * 0.5f, 0.1f, 0.02f}, 0.01f,
          Glowing({0.9f, 0.95f, 1.f, 1.f}, 0.8f));
}

void SwimmingPool(KitBuilder& k, Vec3 s) {
    // A tiled rim round a basin of water, steps at one end.
    const float top = s.y * 0.5f;
    const float rim = 0.3f;
    k.Box({0.f, top - 0.06f, -s.z * 0.5f + rim * 0.5f}, {s.x, 0.12f, rim}, 0.03f, kWhite);
    k.Box({0.f, top - 0.06f, s.z * 0.5f - rim * 0.5f}, {s.x, 0.12f, rim}, 0.03f, kWhite);
    k.Box({-s.x * 0.5f + rim * 0.5f, top - 0.06f, 0.f}, {rim, 0.12f, s.z - 2.f * rim}, 0.03f, kWhite);
    k.Box({s.x * 0.5f - rim * 0.5f, top - 0.06f, 0.f}, {rim, 0.12f, s.z - 2.f * rim}, 0.03f, kWhite);
    k.Box({0.f, -0.06f, 0.f}, {s.x, s.y - 0.12f, s.z}, 0.f, Fixed({0.55f, 0.75f, 0.8f, 1.f}));
    // The water, a little under the rim; its glow makes it read as lit from below.
    k.Box({0.f, top - 0.1f, 0.f}, {s.x - 2.f * rim, 0.02f, s.z - 2.f * rim}, 0.f,
          Glowing({0.2f, 0.6f, 0.9f, 1.f}, 0.45f));
    // Lane ropes and a ladder.
    for (float z : {-0.25f, 0.25f})
        for (int b = 0; b < 12; ++b)
            k.Sphere({-s.x * 0.5f + rim + (s.x - 2.f * rim) * (static_cast<float>(b) + 0.5f) / 12.f,
                      top - 0.085f, z * s.z},
                     Vec3(0.04f), b % 2 ? kWhite : Fixed({0.9f, 0.2f, 0.2f, 1.f}), 5, 3);
    for (float side : {-0.2f, 0.2f}) {
        k.Cylinder({s.x * 0.5f - rim - 0.05f, top - 0.1f, side}, 0.02f, 0.5f, kChrome, 8);
    }
}

void Stool(KitBuilder& k, Vec3 s) {
    // A chrome pole on a round foot with a padded seat.
    const float y0 = -s.y * 0.5f, top = s.y * 0.5f;
    const float r = std::min(s.x, s.z) * 0.5f;
    k.Cylinder({0.f, y0, 0.f}, r * 0.8f, 0.03f, kChrome, 16, 0.01f);
    k.Cylinder({0.f, y0, 0.f}, r * 0.12f, s.y - 0.08f, kChrome, 10);
    k.Cylinder({0.f, top - 0.09f, 0.f}, r, 0.09f, Fixed({0.8f, 0.12f, 0.15f, 1.f}), 18, 0.035f);
}

void Counter(KitBuilder& k, Vec3 s) {
    // A counter: a wooden top overhanging a panelled front, a kick plate at the floor.
    const float y0 = -s.y * 0.5f, top = s.y * 0.5f;
    k.Box({0.f, top - 0.03f, 0.f}, {s.x, 0.06f, s.z}, 0.015f, kWood);
    k.Box({0.f, y0 + 0.05f, 0.f}, {s.x - 0.1f, 0.1f, s.z - 0.1f}, 0.01f, kBlack);
    k.Box({0.f, (y0 + 0.1f + top - 0.06f) * 0.5f, 0.f}, {s.x - 0.06f, s.y - 0.16f, s.z - 0.06f}, 0.02f,
          Painted());
    const int panels = std::max(1, static_cast<int>(s.x / 0.8f));
    for (int i = 0; i < panels; ++i) {
        const float x = -s.x * 0.5f + s.x * (static_cast<float>(i) + 0.5f) / static_cast<float>(panels);
        for (float side : {-1.f, 1.f})
            k.Box({x, (y0 + top) * 0.5f, side * (s.z * 0.5f - 0.025f)},
                  {s.x / static_cast<float>(panels) - 0.12f, s.y * 0.6f, 0.01f}, 0.005f, Painted(1.2f));
    }
}

void Door(KitBuilder& k, Vec3 s) {
    // A glass door in a metal frame with a push bar; the glass reads as a pale, bright pane.
    const float fw = std::min(0.08f, s.x * 0.1f);
    k.Box({0.f, s.y * 0.5f - fw * 0.5f, 0.f}, {s.x, fw, s.z}, 0.01f, Painted());
    k.Box({0.f, -s.y * 0.5f + fw * 1.5f, 0.f}, {s.x, fw * 3.f, s.z}, 0.01f, Painted());
    for (float side : {-1.f, 1.f})
        k.Box({side * (s.x * 0.5f - fw * 0.5f), 0.f, 0.f}, {fw, s.y, s.z}, 0.01f, Painted());
    k.Box({0.f, 0.f, 0.f}, {s.x - 2.f * fw, s.y - 4.f * fw, s.z * 0.3f}, 0.f,
          Glowing({0.7f, 0.85f, 0.95f, 1.f}, 0.35f));
    for (float side : {-1.f, 1.f})
        k.Box({0.f, -0.1f, side * (s.z * 0.5f + 0.03f)}, {s.x * 0.7f, 0.04f, 0.04f}, 0.015f, kChrome);
}

void Plant(KitBuilder& k, Vec3 s) {
    // A pot with a few leafy balls on it.
    const float y0 = -s.y * 0.5f;
    const float r = std::min(s.x, s.z) * 0.5f;
    k.Lathe(
        {{0.f, 0.f}, {r * 0.4f, 0.f}, {r * 0.55f, 0.35f}, {r * 0.6f, 0.36f}, {r * 0.6f, 0.4f}, {0.f, 0.4f}},
        {0.f, y0, 0.f}, Fixed({0.75f, 0.4f, 0.25f, 1.f}), 14);
    const float h = s.y - 0.4f;
    k.Cylinder({0.f, y0 + 0.35f, 0.f}, 0.03f, h * 0.5f, kDarkWood, 6);
    k.Sphere({0.f, y0 + 0.4f + h * 0.55f, 0.f}, {r * 0.8f, h * 0.42f, r * 0.8f}, Painted(), 12, 8);
    k.Sphere({r * 0.35f, y0 + 0.4f + h * 0.35f, -r * 0.2f}, {r * 0.5f, h * 0.28f, r * 0.5f}, Painted(0.8f),
             10, 6);
    k.Sphere({-r * 0.3f, y0 + 0.4f + h * 0.4f, r * 0.25f}, {r * 0.5f, h * 0.3f, r * 0.5f}, Painted(1.15f), 10,
             6);
}

void Sign(KitBuilder& k, Vec3 s) {
    // A lit box sign with a dark frame.
    k.Box({0.f, 0.f, 0.f}, s, std::min(s.y, s.z) * 0.3f, kBlack);
    k.Box({0.f, 0.f, -s.z * 0.5f}, {s.x * 0.9f, s.y * 0.75f, 0.01f}, 0.f, Finish{Color::White(), 1.f, 0.85f});
    k.Box({0.f, 0.f, s.z * 0.5f}, {s.x * 0.9f, s.y * 0.75f, 0.01f}, 0.f, Finish{Color::White(), 1.f, 0.85f});
}

void BrokenSign(KitBuilder& k, Vec3 s) {
    // A warning triangle with an exclamation mark, lit so it reads across the hall.
    const std::vector<Vec2> tri{{0.f, 0.5f}, {-0.5f, -0.4f}, {0.5f, -0.4f}};
    k.Push(glm::scale(Mat4(1.f), {s.x, s.y, 1.f}));
    k.Extrude({tri[0], tri[1], tri[2]}, s.z * 0.6f, Glowing({1.f, 0.8f, 0.1f, 1.f}, 0.9f));
    k.Pop();
    k.Box({0.f, s.y * 0.02f, -s.z * 0.35f}, {s.x * 0.08f, s.y * 0.4f, s.z * 0.1f}, 0.f, kBlack);
    k.Box({0.f, -s.y * 0.28f, -s.z * 0.35f}, {s.x * 0.08f, s.y * 0.08f, s.z * 0.1f}, 0.f, kBlack);
}

void Wall(KitBuilder& k, Vec3 s) {
    // A painted wall with a dark skirting board and a band of lighter paint at rail height, both faces.
    k.Box({0.f, 0.f, 0.f}, s, 0.f, Painted());
    const bool alongX = s.x >= s.z;
    const float len = alongX ? s.x : s.z, thick = alongX ? s.z : s.x;
    for (float side : {-1.f, 1.f}) {
        const Vec3 out = alongX ? Vec3(0.f, 0.f, side * (thick * 0.5f + 0.01f))
                                : Vec3(side * (thick * 0.5f + 0.01f), 0.f, 0.f);
        const Vec3 board = alongX ? Vec3(len, 0.14f, 0.03f) : Vec3(0.03f, 0.14f, len);
        const Vec3 band = alongX ? Vec3(len, 0.06f, 0.02f) : Vec3(0.02f, 0.06f, len);
        k.Box(out + Vec3(0.f, -s.y * 0.5f + 0.07f, 0.f), board, 0.01f, kDarkWood);
        k.Box(out + Vec3(0.f, -s.y * 0.5f + 1.1f, 0.f), band, 0.01f, Painted(1.25f));
        k.Box(out + Vec3(0.f, -s.y * 0.5f + 0.55f, 0.f),
              alongX ? Vec3(len, 1.0f, 0.005f) : Vec3(0.005f, 1.0f, len), 0.f, Painted(0.82f));
    }
}

void Torso(KitBuilder& k, Vec3 s, bool sleeves) {
    // A torso turned on a lathe, wide at the shoulders, narrower at the waist, with a low collar round the
    // neck (the figure's neck comes down from its head, RenderFigure.h); squeezed to
    // the body's depth. Short sleeves stand out from the shoulders of a shirt.
    const float r = s.x * 0.5f;
    k.Push(glm::scale(Mat4(1.f), {1.f, 1.f, s.z / s.x}));
    const float y0 = -s.y * 0.5f, h = s.y;
    k.Lathe({{0.f, 0.f},
             {r * 0.82f, 0.f},
             {r * 0.86f, h * 0.12f},
             {r * 0.78f, h * 0.45f},
             {r * 0.9f, h * 0.78f},
             {r * 0.96f, h * 0.88f},
             {r * 0.72f, h * 1.01f},
             {r * 0.4f, h * 1.08f},
             {r * 0.36f, h * 1.12f},
             {0.f, h * 1.12f}},
            {0.f, y0, 0.f}, Painted(), 14);
    k.Pop();
    if (!sleeves) return;
    for (float side : {-1.f, 1.f})
        k.Sphere({side * r * 0.92f, y0 + h * 0.8f, 0.f}, {r * 0.24f, h * 0.16f, s.z * 0.32f}, Painted(0.92f),
                 10, 6);
}

void Cap(KitBuilder& k, Vec3 s) {
    // A worker's peaked cap: a low dome over the crown, the peak out to the front (-Z, the way the figure
    // faces in its own space is +Z: the peak goes there).
    const float r = 0.5f * std::min(s.x, s.z * 0.85f);
    const float y0 = -s.y * 0.5f;
    k.Lathe({{r, 0.f}, {r * 0.98f, s.y * 0.45f}, {r * 0.7f, s.y * 0.92f}, {0.f, s.y}},
            {0.f, y0, -0.08f * s.z}, Painted(), 12);
    k.Box({0.f, y0 + 0.01f, 0.5f * s.z - 0.16f * s.z}, {r * 1.6f, 0.02f, s.z * 0.42f}, 0.005f, Painted(0.8f));
}

void Wrench(KitBuilder& k, Vec3 s) {
    // A flat spanner lying along Z, its faces up: a waisted handle, a ring at the near end (-Z) and an open
    // jaw at the far end, set at an angle to the handle as a real one's is.
    const float t = s.y, w = s.x;
    const float ring = w * 0.42f, jawAt = 0.5f * s.z - w * 0.5f;
    k.Box({0.f, 0.f, 0.f}, {w * 0.34f, t * 0.8f, s.z - 2.f * w}, 0.004f, kChrome);
    // The ring: a flat annulus round the bolt's hole, dark inside.
    k.Lathe({{ring * 0.55f, 0.f}, {ring, 0.f}, {ring, t}, {ring * 0.55f, t}, {ring * 0.55f, 0.f}},
            {0.f, -t * 0.5f, -0.5f * s.z + ring}, kChrome, 12);
    k.Cylinder({0.f, -t * 0.5f, -0.5f * s.z + ring}, ring * 0.55f, t * 0.9f, kDarkGrey, 6);
    // The open jaw: a round head with two prongs either side of the gap.
    k.Push(Rotated({0.f, 0.f, jawAt}, 0.26f, {0.f, 1.f, 0.f}));
    k.Cylinder({0.f, -t * 0.5f, -w * 0.1f}, w * 0.38f, t, kChrome, 10);
    for (float side : {-1.f, 1.f})
        k.Box({side * w * 0.3f, 0.f, w * 0.24f}, {w * 0.22f, t, w * 0.5f}, 0.003f, kChrome);
    k.Box({0.f, 0.f, w * 0.3f}, {w * 0.36f, t * 1.05f, w * 0.42f}, 0.f, kDarkGrey);
    k.Pop();
}

void SprayCan(KitBuilder& k, Vec3 s) {
    // A can with a printed band, a domed shoulder, the white cap and the nozzle pointing ahead (+Z).
    const float r = 0.5f * std::min(s.x, s.z);
    const float y0 = -s.y * 0.5f;
    const float body = s.y * 0.7f;
    k.Cylinder({0.f, y0, 0.f}, r, body, Painted(), 12);
    k.Cylinder({0.f, y0 + body * 0.3f, 0.f}, r * 1.02f, body * 0.4f, kWhite, 12);
    k.Cylinder({0.f, y0 + body * 0.42f, 0.f}, r * 1.03f, body * 0.16f, Painted(0.6f), 12);
    k.Lathe({{r, 0.f}, {r * 0.85f, s.y * 0.06f}, {r * 0.45f, s.y * 0.1f}, {r * 0.35f, s.y * 0.11f}},
            {0.f, y0 + body, 0.f}, kChrome, 12);
    k.Cylinder({0.f, y0 + body + s.y * 0.1f, 0.f}, r * 0.42f, s.y * 0.12f, kWhite, 8, 0.003f);
    const float top = y0 + body + s.y * 0.16f;
    k.Box({0.f, top, r * 0.45f}, {r * 0.3f, r * 0.3f, r * 0.6f}, 0.f, kWhite);
    k.Box({0.f, top, r * 0.76f}, {r * 0.16f, r * 0.16f, r * 0.04f}, 0.f, kBlack);
}

void Broom(KitBuilder& k, Vec3 s) {
    // A broom standing in its box: the painted handle up the middle with a rubber end, the wooden stock at
    // the foot and a brush of straw tufts below it, splayed a little to the sides.
    const float y0 = -s.y * 0.5f;
    const float bristles = std::min(0.16f, s.y * 0.18f), stock = 0.03f;
    const float handleFoot = y0 + bristles + stock;
    // Held low in the view, it faces away from the hall's lights: a little of its own light keeps it legible.
    Finish handle = Painted(1.3f);
    handle.glow = 0.3f;
    k.Cylinder({0.f, handleFoot, 0.f}, 0.016f, s.y - bristles - stock - 0.05f, handle, 8);
    k.Cylinder({0.f, 0.5f * s.y - 0.05f, 0.f}, 0.019f, 0.05f, kRubber, 8, 0.01f);
    k.Cylinder({0.f, handleFoot - 0.005f, 0.f}, 0.022f, 0.05f, kChrome, 8);
    k.Box({0.f, y0 + bristles + stock * 0.5f, 0.f}, {s.x * 0.9f, stock, s.z * 0.7f}, 0.01f, kDarkWood);
    const Finish straw = Glowing({0.95f, 0.83f, 0.5f, 1.f}, 0.3f);
    const Finish darkStraw = Glowing({0.8f, 0.68f, 0.38f, 1.f}, 0.3f);
    constexpr int kTufts = 7;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < kTufts; ++i) {
            const float f = (static_cast<float>(i) + 0.5f) / kTufts - 0.5f;  // -0.5..0.5 across
            const float x = f * s.x * 0.84f;
            const float z = (row == 0 ? -0.17f : 0.17f) * s.z;
            k.Push(Rotated({x, y0 + bristles, z}, f * 0.7f, {0.f, 0.f, 1.f}));
            k.Box({0.f, -bristles * 0.5f, 0.f}, {s.x * 0.84f / kTufts * 0.9f, bristles, s.z * 0.3f}, 0.f,
                  (i + row) % 2 ? straw : darkStraw);
            k.Pop();
        }
}

// The products on the racks, each standing in its box: the body takes the product's own colour.
void Bottle(KitBuilder& k, Vec3 s) {
    // A water bottle: a waisted body with a white label round it, a shoulder up to the neck and a cap.
    const float r = 0.5f * std::min(s.x, s.z), y0 = -s.y * 0.5f, h = s.y;
    k.Lathe({{r * 0.8f, 0.f},
             {r, h * 0.04f},
             {r, h * 0.3f},
             {r * 0.9f, h * 0.38f},
             {r, h * 0.46f},
             {r, h * 0.64f},
             {r * 0.45f, h * 0.8f},
             {r * 0.36f, h * 0.84f}},
            {0.f, y0, 0.f}, Painted(), 12);
    k.Cylinder({0.f, y0 + h * 0.46f, 0.f}, r * 1.03f, h * 0.16f, kWhite, 12);
    k.Cylinder({0.f, y0 + h * 0.52f, 0.f}, r * 1.04f, h * 0.04f, Painted(0.6f), 12);
    k.Cylinder({0.f, y0 + h * 0.84f, 0.f}, r * 0.42f, h * 0.16f, Painted(0.55f), 10, r * 0.08f);
}

void Tub(KitBuilder& k, Vec3 s) {
    // A tub of powder: the body in its colour, a wide white label with a stripe of the colour, a dark lid.
    const float r = 0.5f * std::min(s.x, s.z), y0 = -s.y * 0.5f, h = s.y;
    k.Cylinder({0.f, y0, 0.f}, r, h * 0.86f, Painted(), 14);
    k.Cylinder({0.f, y0 + h * 0.2f, 0.f}, r * 1.02f, h * 0.44f, kWhite, 14);
    k.Cylinder({0.f, y0 + h * 0.36f, 0.f}, r * 1.03f, h * 0.12f, Painted(0.8f), 14);
    k.Cylinder({0.f, y0 + h * 0.86f, 0.f}, r * 1.04f, h * 0.14f, kDarkGrey, 14, r * 0.1f);
}

void Bar(KitBuilder& k, Vec3 s) {
    // A wrapped bar lying along X: the wrapper in its colour, a white band with a darker mark, crimped
    // silver ends.
    const float end = s.x * 0.08f;
    k.Box({0.f, 0.f, 0.f}, {s.x - 2.f * end, s.y, s.z}, std::min(s.y, s.z) * 0.25f, Painted());
    k.Box({0.f, 0.f, 0.f}, {s.x * 0.36f, s.y * 1.04f, s.z * 1.04f}, 0.f, kWhite);
    k.Box({0.f, 0.f, 0.f}, {s.x * 0.12f, s.y * 1.06f, s.z * 1.06f}, 0.f, Painted(0.6f));
    for (float side : {-1.f, 1.f})
        k.Box({side * (s.x * 0.5f - end * 0.5f), 0.f, 0.f}, {end, s.y * 0.6f, s.z * 0.9f}, 0.f, kChrome);
}

void Carton(KitBuilder& k, Vec3 s) {
    // A carton of milk: a white box with a blue band and a stripe of its colour, a gabled top and a cap on
    // the slope.
    const float y0 = -s.y * 0.5f, box = s.y * 0.78f;
    k.Box({0.f, y0 + box * 0.5f, 0.f}, {s.x, box, s.z}, 0.004f, kWhite);
    k.Box({0.f, y0 + box * 0.45f, 0.f}, {s.x * 1.02f, box * 0.35f, s.z * 1.02f}, 0.f,
          Fixed({0.25f, 0.5f, 0.9f, 1.f}));
    k.Box({0.f, y0 + box * 0.45f, 0.f}, {s.x * 1.03f, box * 0.08f, s.z * 1.03f}, 0.f, Painted(0.9f));
    const float gable = s.y - box;
    k.Push(glm::scale(glm::translate(Mat4(1.f), {0.f, y0 + box, 0.f}), {s.x, gable, 1.f}));
    k.Extrude({{-0.5f, 0.f}, {0.5f, 0.f}, {0.f, 0.85f}}, s.z, kWhite);
    k.Pop();
    k.Box({0.f, y0 + box + gable * 0.9f, 0.f}, {s.x * 0.08f, gable * 0.2f, s.z * 0.98f}, 0.f, kWhite);
    k.Cylinder({s.x * 0.2f, y0 + box + gable * 0.3f, -s.z * 0.3f}, s.x * 0.12f, gable * 0.25f, Painted(0.6f),
               8);
}

// The pictures of the licences that open no station of their own.
void Hall(KitBuilder& k, Vec3 s) {
    // A hall of its own: painted walls under a dark pitched roof, a lit sign over the double door and two
    // windows either side.
    const float y0 = -s.y * 0.5f, walls = s.y * 0.62f, z0 = -s.z * 0.5f;
    k.Box({0.f, y0 + walls * 0.5f, 0.f}, {s.x, walls, s.z}, 0.01f, Painted());
    k.Push(glm::scale(glm::translate(Mat4(1.f), {0.f, y0 + walls, 0.f}), {s.x * 1.08f, s.y - walls, 1.f}));
    k.Extrude({{-0.5f, 0.f}, {0.5f, 0.f}, {0.f, 1.f}}, s.z * 1.06f, Fixed({0.35f, 0.2f, 0.15f, 1.f}));
    k.Pop();
    k.Box({0.f, y0 + walls * 0.3f, z0}, {s.x * 0.3f, walls * 0.6f, 0.02f}, 0.f, kDarkWood);
    k.Box({0.f, y0 + walls * 0.3f, z0 - 0.005f}, {s.x * 0.01f, walls * 0.6f, 0.02f}, 0.f, kBlack);
    k.Box({0.f, y0 + walls * 0.78f, z0 - 0.01f}, {s.x * 0.5f, walls * 0.16f, 0.02f}, 0.f,
          Glowing({1.f, 0.8f, 0.25f, 1.f}, 0.9f));
    for (float side : {-1.f, 1.f})
        k.Box({side * s.x * 0.33f, y0 + walls * 0.45f, z0 - 0.005f}, {s.x * 0.18f, walls * 0.3f, 0.02f}, 0.f,
              Glowing({0.6f, 0.85f, 1.f, 1.f}, 0.6f));
}

void Store(KitBuilder& k, Vec3 s) {
    // A shop's shelf: a wooden frame with two shelves of bottles and tubs in bright colours.
    const float y0 = -s.y * 0.5f;
    k.Box({0.f, 0.f, s.z * 0.45f}, {s.x, s.y, s.z * 0.1f}, 0.f, kDarkWood);
    for (float side : {-1.f, 1.f}) k.Box({side * s.x * 0.47f, 0.f, 0.f}, {s.x * 0.06f, s.y, s.z}, 0.f, kWood);
    const Color goods[] = {{0.31f, 0.66f, 0.91f, 1.f},
                           {0.91f, 0.33f, 0.23f, 1.f},
                           {0.3f, 0.69f, 0.31f, 1.f},
                           {0.95f, 0.76f, 0.19f, 1.f}};
    for (int shelf = 0; shelf < 2; ++shelf) {
        const float y = y0 + s.y * (0.08f + 0.48f * static_cast<float>(shelf));
        k.Box({0.f, y, 0.f}, {s.x * 0.94f, s.y * 0.05f, s.z}, 0.f, kWood);
        for (int i = 0; i < 4; ++i) {
            const float x = (static_cast<float>(i) - 1.5f) * s.x * 0.21f;
            const float r = s.x * 0.08f;
            k.Cylinder({x, y + s.y * 0.025f, 0.f}, r, s.y * (shelf ? 0.3f : 0.36f),
                       Fixed(goods[(i + shelf) % 4]), 10);
            k.Cylinder({x, y + s.y * 0.12f, 0.f}, r * 1.04f, s.y * 0.1f, kWhite, 10);
        }
    }
}

void Certificate(KitBuilder& k, Vec3 s) {
    // A framed licence: a cream sheet in a painted frame, lines of writing and a red seal with ribbons.
    const float z0 = -s.z * 0.5f;
    k.Box({0.f, 0.f, 0.f}, s, 0.01f, Painted());
    k.Box({0.f, 0.f, z0}, {s.x * 0.86f, s.y * 0.86f, 0.01f}, 0.f, Fixed({0.96f, 0.92f, 0.8f, 1.f}));
    for (int i = 0; i < 4; ++i)
        k.Box({-s.x * 0.08f, s.y * (0.28f - 0.14f * static_cast<float>(i)), z0 - 0.004f},
              {s.x * (i == 0 ? 0.5f : 0.6f), s.y * 0.04f, 0.004f}, 0.f, kDarkGrey);
    k.Push(Rotated({s.x * 0.24f, -s.y * 0.26f, z0 - 0.01f}, kTau * 0.25f, {1.f, 0.f, 0.f}));
    k.Cylinder({0.f, 0.f, 0.f}, s.x * 0.13f, 0.012f, Fixed({0.85f, 0.15f, 0.12f, 1.f}), 12);
    k.Pop();
}

void Dumbbell(KitBuilder& k, Vec3 s) {
    // A dumbbell lying along X: a chrome grip between two painted plates either end, the plates as tall and
    // deep as its box.
    const float r = 0.5f;
    k.Push(glm::scale(Mat4(1.f), {1.f, s.y, s.z}));
    k.Push(Rotated({0.f, 0.f, 0.f}, -kTau * 0.25f, {0.f, 0.f, 1.f}));
    k.Cylinder({0.f, -s.x * 0.5f, 0.f}, r * 0.22f, s.x, kChrome, 8);
    for (float side : {-1.f, 1.f}) {
        k.Cylinder({0.f, side * s.x * 0.36f - s.x * 0.08f, 0.f}, r, s.x * 0.16f, Painted(), 12, r * 0.08f);
        k.Cylinder({0.f, side * s.x * 0.44f - s.x * 0.05f, 0.f}, r * 0.8f, s.x * 0.1f, Painted(0.7f), 12);
    }
    k.Pop();
    k.Pop();
}

void Toolbox(KitBuilder& k, Vec3 s) {
    // A mechanic's toolbox: the painted box with a darker lid, a chrome catch and a handle over it, a big
    // spanner leaning across its front and a screwdriver on the lid.
    const float y0 = -s.y * 0.5f, box = s.y * 0.55f, d = s.z * 0.8f, zc = s.z * 0.1f, z0 = zc - d * 0.5f;
    k.Box({0.f, y0 + box * 0.5f, zc}, {s.x, box, d}, 0.01f, Painted());
    k.Box({0.f, y0 + box + s.y * 0.05f, zc}, {s.x * 1.02f, s.y * 0.1f, d * 1.02f}, 0.01f, Painted(0.6f));
    k.Box({s.x * 0.3f, y0 + box * 0.85f, z0 - 0.005f}, {s.x * 0.1f, box * 0.16f, 0.02f}, 0.003f, kChrome);
    for (float side : {-1.f, 1.f})
        k.Box({side * s.x * 0.25f, y0 + box + s.y * 0.2f, zc}, {s.x * 0.04f, s.y * 0.2f, d * 0.1f}, 0.f,
              kBlack);
    k.Box({0.f, y0 + box + s.y * 0.3f, zc}, {s.x * 0.54f, s.y * 0.05f, d * 0.12f}, 0.005f, kBlack);
    // The spanner, standing up and slanted, in front of the box.
    k.Push(Rotated({-s.x * 0.05f, y0 + s.y * 0.46f, z0 - 0.015f}, 0.75f, {0.f, 0.f, 1.f}));
    k.Push(Rotated({0.f, 0.f, 0.f}, -kTau * 0.25f, {1.f, 0.f, 0.f}));
    Wrench(k, {s.x * 0.2f, 0.02f, s.y * 0.95f});
    k.Pop();
    k.Pop();
    // A screwdriver on the lid: a yellow handle and its steel shaft.
    k.Push(Rotated({s.x * 0.1f, y0 + box + s.y * 0.13f, zc}, -0.3f, {0.f, 1.f, 0.f}));
    k.Box({-s.x * 0.2f, 0.f, 0.f}, {s.x * 0.28f, s.y * 0.07f, s.z * 0.14f}, 0.01f,
          Fixed({0.98f, 0.8f, 0.1f, 1.f}));
    k.Box({s.x * 0.12f, 0.f, 0.f}, {s.x * 0.36f, s.y * 0.025f, s.z * 0.04f}, 0.f, kChrome);
    k.Pop();
}

// Litter, each standing in its box (its collider's): bright, so it is seen on any floor.
void Can(KitBuilder& k, Vec3 s) {
    // A drinks can: the painted body with a white band, chrome rims and a chrome lid with its tab.
    const float r = 0.5f * std::min(s.x, s.z), y0 = -s.y * 0.5f, h = s.y;
    k.Lathe({{r * 0.8f, 0.f}, {r, h * 0.06f}, {r, h * 0.9f}, {r * 0.82f, h}}, {0.f, y0, 0.f}, Painted(), 12);
    k.Cylinder({0.f, y0 + h * 0.4f, 0.f}, r * 1.02f, h * 0.18f, kWhite, 12);
    k.Cylinder({0.f, y0, 0.f}, r * 0.84f, h * 0.05f, kChrome, 12);
    k.Cylinder({0.f, y0 + h * 0.96f, 0.f}, r * 0.8f, h * 0.04f, kChrome, 12);
    k.Box({r * 0.2f, y0 + h, 0.f}, {r * 0.5f, h * 0.02f, r * 0.3f}, 0.f, kChrome);
}

void Cup(KitBuilder& k, Vec3 s) {
    // A paper cup widening to the top, a coloured band, the lid and a straw standing out of it.
    const float r = 0.5f * std::min(s.x, s.z), y0 = -s.y * 0.5f, h = s.y * 0.78f;
    k.Lathe({{r * 0.68f, 0.f}, {r * 0.92f, h}}, {0.f, y0, 0.f}, kWhite, 12);
    k.Lathe({{r * 0.76f, h * 0.35f}, {r * 0.86f, h * 0.7f}}, {0.f, y0, 0.f}, Painted(), 12);
    k.Cylinder({0.f, y0 + h, 0.f}, r, h * 0.06f, Painted(0.7f), 12, r * 0.05f);
    k.Push(Rotated({r * 0.2f, y0 + h, 0.f}, 0.2f, {0.f, 0.f, 1.f}));
    k.Cylinder({0.f, 0.f, 0.f}, r * 0.09f, s.y - h, Fixed({0.95f, 0.3f, 0.3f, 1.f}), 6);
    k.Pop();
}

// The world outside the entrance, laid in metres for kStreetBox and stretched to any other box: from the
// hall's front (kStreetFront metres on +Z of the box's middle) out, a pavement, a kerb, a road with its
// middle line, the far kerb and pavement, a row of buildings across the way with a hedge beyond them, lamps
// on the near kerb and trees on the far one, on ground that runs out to the camera's reach on every side.
// Long pieces are cut into kStreetPiece lengths: the fog is worked out at the corners of each face.
constexpr float kStreetPiece = 25.f;  // [m]

void Street(KitBuilder& k, Vec3 s) {
    k.Push(glm::scale(Mat4(1.f), s / kStreetBox));
    const float half = kStreetBox.x * 0.5f;
    // (u across, v out from the hall's front, y up from the ground) to the box's metres.
    const auto at = [](float u, float y, float v) { return Vec3(u, kStreetGround + y, kStreetFront - v); };
    // Flat ground at height y from u0..u1, v0..v1, cut into pieces of at most `piece` both ways: only its
    // top is ever seen.
    const auto ground = [&](float u0, float u1, float v0, float v1, float y, const Finish& f,
                            float piece = kStreetPiece) {
        const int nu = std::max(1, static_cast<int>(std::ceil((u1 - u0) / piece)));
        const int nv = std::max(1, static_cast<int>(std::ceil((v1 - v0) / piece)));
        const float du = (u1 - u0) / static_cast<float>(nu), dv = (v1 - v0) / static_cast<float>(nv);
        for (int i = 0; i < nu; ++i)
            for (int j = 0; j < nv; ++j) {
                const float a = u0 + du * static_cast<float>(i), b = v0 + dv * static_cast<float>(j);
                k.Quad(at(a, y, b), at(a + du, y, b), at(a + du, y, b + dv), at(a, y, b + dv), f);
            }
    };
    // A kerb's face towards the road along u0..u1 at v, from y0 up to y1, cut likewise.
    const auto kerbFace = [&](float v, float y0, float y1, const Finish& f) {
        for (float u = -half; u < half; u += kStreetPiece)
            k.Quad(at(u, y0, v), at(u + kStreetPiece, y0, v), at(u + kStreetPiece, y1, v), at(u, y1, v), f);
    };
    const Finish grass = Fixed({0.33f, 0.4f, 0.27f, 1.f});
    const Finish paving = Fixed({0.6f, 0.59f, 0.56f, 1.f});
    const Finish kerb = Fixed({0.72f, 0.71f, 0.68f, 1.f});
    const Finish asphalt = Fixed({0.2f, 0.2f, 0.22f, 1.f});
    const Finish paint = Fixed({0.88f, 0.88f, 0.82f, 1.f});
    // The ground, out to the box's edges on both sides of the street (under the hall too: its floor covers
    // it), in larger pieces where it lies far off.
    const float back = kStreetFront - kStreetBox.z * 0.5f, out = kStreetFront + kStreetBox.z * 0.5f;
    ground(-half, half, back, 0.f, -0.03f, grass, 2.f * kStreetPiece);
    ground(-half, half, 22.f, out, -0.03f, grass, 2.f * kStreetPiece);
    // The near pavement, the kerb, the road, the far kerb and pavement.
    ground(-half, half, 0.f, 8.f, -0.012f, paving);
    ground(-half, half, 8.f, 8.25f, 0.f, kerb);
    kerbFace(8.25f, -0.14f, 0.f, kerb);
    ground(-half, half, 8.25f, 17.75f, -0.14f, asphalt);
    kerbFace(17.75f, -0.14f, 0.f, kerb);
    ground(-half, half, 17.75f, 18.f, 0.f, kerb);
    ground(-half, half, 18.f, 22.f, -0.012f, paving);
    for (float u = -half + 2.f; u < half; u += 6.f) ground(u, u + 3.f, 12.92f, 13.08f, -0.135f, paint);
    for (float v : {8.6f, 17.4f}) ground(-half, half, v - 0.06f, v + 0.06f, -0.135f, paint);

    // The buildings across the way: their fronts on the far pavement, windows floor by floor, a shop
    // window and an awning at the street, a ledge along the roof. Heights and colours vary house by house.
    const bh::Color walls[] = {{0.62f, 0.34f, 0.27f, 1.f}, {0.82f, 0.76f, 0.62f, 1.f},
                               {0.55f, 0.6f, 0.66f, 1.f},  {0.7f, 0.5f, 0.36f, 1.f},
                               {0.86f, 0.84f, 0.8f, 1.f},  {0.45f, 0.42f, 0.4f, 1.f}};
    const bh::Color awnings[] = {
        {0.7f, 0.15f, 0.12f, 1.f}, {0.15f, 0.4f, 0.3f, 1.f}, {0.2f, 0.3f, 0.6f, 1.f}};
    const Finish glass = Fixed({0.16f, 0.2f, 0.26f, 1.f});
    const Finish lit = Glowing({0.95f, 0.78f, 0.48f, 1.f}, 0.55f);
    const float widths[] = {12.f, 9.f, 14.f, 10.f, 11.f, 16.f, 9.f, 13.f};
    const float heights[] = {9.f, 12.f, 6.5f, 15.f, 9.f, 12.f, 7.f, 10.f};
    const float front = 22.f, depth = 12.f;
    // A pane on a house's front, facing the street.
    const auto pane = [&](float u0, float u1, float y0, float y1, const Finish& f) {
        const float v = front - 0.02f;
        k.Quad(at(u0, y0, v), at(u1, y0, v), at(u1, y1, v), at(u0, y1, v), f);
    };
    int n = 0;
    for (float u = -100.f; u < 100.f; ++n) {
        const float w = widths[n % 8], h = heights[(n * 3) % 8];
        const float mid = u + 0.5f * w;
        k.Box(at(mid, 0.5f * h, front + 0.5f * depth), {w - 0.1f, h, depth}, 0.f, Fixed(walls[n % 6]));
        k.Box(at(mid, h + 0.2f, front - 0.15f), {w, 0.4f, 0.4f}, 0.f, kDarkGrey);
        // The shop at the street: a wide window, a door and an awning over both.
        pane(mid - 0.8f - w * 0.275f, mid - 0.8f + w * 0.275f, 0.6f, 2.6f, n % 3 == 1 ? lit : glass);
        pane(mid + w * 0.3f - 0.55f, mid + w * 0.3f + 0.55f, 0.f, 2.2f, kDarkWood);
        k.Push(Rotated(at(mid, 3.f, front - 0.6f), 0.35f, {1.f, 0.f, 0.f}));
        k.Box({0.f, 0.f, 0.f}, {w * 0.8f, 0.06f, 1.3f}, 0.f, Fixed(awnings[n % 3]));
        k.Pop();
        for (float y = 4.6f; y + 1.6f < h; y += 3.f)
            for (float x = u + 1.6f; x + 1.6f < u + w; x += 2.8f) {
                const bool on = ((n * 7 + static_cast<int>(x * 3.f + y)) % 5) == 0;
                pane(x + 0.05f, x + 1.35f, y - 0.8f, y + 0.8f, on ? lit : glass);
            }
        u += w;
    }
    // Past the houses, a hedge along the far pavement.
    const Finish hedge = Fixed({0.2f, 0.36f, 0.18f, 1.f});
    for (float u = -half; u < half; u += kStreetPiece)
        if (u + kStreetPiece <= -100.f || u >= 100.f)
            k.Box(at(u + 0.5f * kStreetPiece, 0.65f, front + 0.8f), {kStreetPiece, 1.3f, 1.2f}, 0.f, hedge);

    // Lamps on the near kerb, their heads lit; trees on the far pavement.
    const Finish pole = Fixed({0.25f, 0.27f, 0.3f, 1.f});
    const Finish lamp = Glowing({1.f, 0.9f, 0.65f, 1.f}, 1.f);
    for (float x = -70.f; x <= 70.f; x += 20.f) {
        k.Cylinder(at(x, 0.f, 7.7f), 0.08f, 5.f, pole, 6);
        k.Box(at(x, 5.f, 8.3f), {0.12f, 0.1f, 1.3f}, 0.f, pole);
        k.Box(at(x, 4.9f, 8.9f), {0.35f, 0.14f, 0.5f}, 0.f, lamp);
    }
    const Finish bark = Fixed({0.35f, 0.25f, 0.17f, 1.f});
    const Finish leaves = Fixed({0.22f, 0.45f, 0.22f, 1.f});
    for (float u = -75.f; u <= 75.f; u += 30.f) {
        k.Cylinder(at(u, 0.f, 20.f), 0.16f, 2.6f, bark, 6);
        k.Sphere(at(u, 3.6f, 20.f), {1.6f, 1.7f, 1.6f}, leaves, 8, 5);
    }
    k.Pop();
}

void Shirt(KitBuilder& k, Vec3 s) { Torso(k, s, true); }
void Vest(KitBuilder& k, Vec3 s) { Torso(k, s, false); }

struct Entry {
    std::function<void(KitBuilder&, KitBuilder&, Vec3)> build;
};

const std::map<std::string, Entry, std::less<>>& Catalogue() {
    const auto solid = [](void (*f)(KitBuilder&, Vec3)) {
        return Entry{[f](KitBuilder& k, KitBuilder&, Vec3 s) { f(k, s); }};
    };
    static const std::map<std::string, Entry, std::less<>> kModels{
        {"station/ArcadeMachine", solid(ArcadeMachine)},
        {"station/Pacman", solid(ArcadeMachine)},
        {"station/ArcadeShooter", solid(ArcadeShooter)},
        {"station/MotoGp", solid(MotoGp)},
        {"station/WhatAMole", solid(WhatAMole)},
        {"station/ClawMachine", Entry{ClawMachine}},
        {"station/PunchingMachine", solid(PunchingMachine)},
        {"station/ArcadeDancing", solid(ArcadeDancing)},
        {"station/ChangeRoom", solid(ChangeRoom)},
        {"station/SwimingPool", solid(SwimmingPool)},
        {"figure/shirt", solid(Shirt)},
        {"figure/vest", solid(Vest)},
        {"figure/cap", solid(Cap)},
        {"tool/wrench", solid(Wrench)},
        {"tool/spray", solid(SprayCan)},
        {"tool/broom", solid(Broom)},
        {"prop/stool", solid(Stool)},
        {"prop/counter", solid(Counter)},
        {"prop/door", solid(Door)},
        {"prop/plant", solid(Plant)},
        {"sign/lit", solid(Sign)},
        {"sign/broken", solid(BrokenSign)},
        {"hall/wall", solid(Wall)},
        {"product/bottle", solid(Bottle)},
        {"product/tub", solid(Tub)},
        {"product/bar", solid(Bar)},
        {"product/carton", solid(Carton)},
        {"emblem/hall", solid(Hall)},
        {"emblem/store", solid(Store)},
        {"emblem/certificate", solid(Certificate)},
        {"emblem/dumbbell", solid(Dumbbell)},
        {"emblem/toolbox", solid(Toolbox)},
        {"litter/can", solid(Can)},
        {"litter/cup", solid(Cup)},
        {"outside/street", solid(Street)},
    };
    return kModels;
}

}  // namespace

const KitModel* FindKitModel(std::string_view name, Vec3 size) {
    const auto& catalogue = Catalogue();
    const auto entry = catalogue.find(name);
    if (entry == catalogue.end()) return nullptr;
    const Vec3 s = glm::max(glm::abs(size), Vec3(0.01f));
    const auto cm = [](float v) { return static_cast<long>(std::lround(v * 100.f)); };
    using Key = std::pair<std::string, std::array<long, 3>>;
    static std::map<Key, std::unique_ptr<KitModel>> built;
    Key key{std::string(name), {cm(s.x), cm(s.y), cm(s.z)}};
    auto [it, fresh] = built.try_emplace(std::move(key));
    if (fresh) {
        auto model = std::make_unique<KitModel>();
        KitBuilder solid(model->solid), glass(model->glass);
        entry->second.build(solid, glass, s);
        FitUnitBox(model->solid, s);
        FitUnitBox(model->glass, s);
        it->second = std::move(model);
    }
    return it->second.get();
}

std::vector<std::string> KitModelNames() {
    std::vector<std::string> names;
    for (const auto& [name, entry] : Catalogue()) names.push_back(name);
    return names;
}

}  // namespace brass::content
