#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "content/data/ContentData.h"
#include "content/scene/Builders.h"
#include "frontend/render/RenderLook.h"

namespace brass::desktop {
namespace {

using bh::Mat4;
using bh::Vec3;

Mat4 Box(Vec3 centre, Vec3 size, float yawDegrees = 0.f) {
    Mat4 m = glm::translate(Mat4(1.f), centre);
    m = glm::rotate(m, glm::radians(yawDegrees), Vec3(0.f, 1.f, 0.f));
    return glm::scale(m, size);
}

TEST(DesktopLook, TextureIdsGiveStablePatternsThatFramesMoveOn) {
    const Pattern a = PatternFor("screen/Pacman/0"), again = PatternFor("screen/Pacman/0");
    const Pattern next = PatternFor("screen/Pacman/1");
    EXPECT_EQ(a.kind, again.kind);
    EXPECT_EQ(a.phase, again.phase);
    EXPECT_NE(a.kind, PatternKind::None);
    // Frames of one family keep its look and move it on.
    EXPECT_EQ(next.kind, a.kind);
    EXPECT_EQ(next.tint, a.tint);
    EXPECT_EQ(next.frequency, a.frequency);
    EXPECT_NE(next.phase, a.phase);
    EXPECT_GT(a.glow, 0.f);  // screens shine

    EXPECT_EQ(PatternFor("").kind, PatternKind::None);
    EXPECT_EQ(PatternFor("screen/black").kind, PatternKind::Dark);
    EXPECT_LT(PatternFor("screen/black").tint.r, 0.1f);
    EXPECT_EQ(PatternFor("wood").glow, 0.f);

    // Different families spread over the kinds and colours.
    std::set<int> kinds;
    std::set<float> hues;
    for (const char* family : {"ArcadeMachine", "MotoGp", "ArcadeShooter", "ClawMachine", "ArcadeDancing",
                               "Pacman", "WhatAMole", "PunchingMachine", "poster", "carpet"}) {
        const Pattern p = PatternFor(std::string("screen/") + family + "/0");
        kinds.insert(static_cast<int>(p.kind));
        hues.insert(p.tint.r * 3.f + p.tint.g * 5.f + p.tint.b * 7.f);
        EXPECT_GE(p.frequency, 3.f);
        EXPECT_GE(p.phase, 0.f);
        EXPECT_LT(p.phase, 1.f);
    }
    EXPECT_GE(kinds.size(), 3u);
    EXPECT_GE(hues.size(), 8u);
}

TEST(DesktopLook, SpriteIdsPickTheirShape) {
    EXPECT_EQ(SpriteShapeFor(""), SpriteShape::Plain);
    for (const char* stain : {"dirt", "Dirt_2", "floor/stain", "SPILL", "mud"})
        EXPECT_EQ(SpriteShapeFor(stain), SpriteShape::Blot) << stain;
    for (const char* other : {"coin", "arrow", "star", "x"}) {
        const SpriteShape s = SpriteShapeFor(other);
        EXPECT_NE(s, SpriteShape::Plain) << other;
        EXPECT_NE(s, SpriteShape::Blot) << other;
        EXPECT_EQ(s, SpriteShapeFor(other));
    }
}

TEST(DesktopLook, BlobShadowsSitUnderThingsOnTheFloorOnly) {
    const auto blob = [](const Mat4& model, float strength = 1.f) {
        return BlobShadowFor(FootprintOf(model, Vec3(0.f), Vec3(0.5f)), strength);
    };
    // A station on the floor: a blob at the floor under it, a little larger than it, darkest at full
    // strength.
    const auto station = blob(Box({2.f, 0.9f, -3.f}, {1.f, 1.8f, 0.6f}));
    ASSERT_TRUE(station);
    EXPECT_FLOAT_EQ(station->centre.x, 2.f);
    EXPECT_FLOAT_EQ(station->centre.y, kBlobHeight);
    EXPECT_FLOAT_EQ(station->centre.z, -3.f);
    const float longSide = std::max(glm::length(station->halfU), glm::length(station->halfV));
    const float shortSide = std::min(glm::length(station->halfU), glm::length(station->halfV));
    EXPECT_GT(longSide, 0.5f);
    EXPECT_LT(longSide, 0.8f);
    EXPECT_GT(shortSide, 0.3f);
    EXPECT_LT(shortSide, 0.5f);
    // The strength scales the darkness; none, no blob.
    const auto faint = blob(Box({2.f, 0.9f, -3.f}, {1.f, 1.8f, 0.6f}), 0.5f);
    ASSERT_TRUE(faint);
    EXPECT_NEAR(faint->darkness, 0.5f * station->darkness, 1e-5f);
    EXPECT_FALSE(blob(Box({2.f, 0.9f, -3.f}, {1.f, 1.8f, 0.6f}), 0.f));

    // Turned with the thing.
    const auto turned = blob(Box({0.f, 0.5f, 0.f}, {2.f, 1.f, 0.5f}, 90.f));
    ASSERT_TRUE(turned);
    const bh::Vec2 along =
        glm::length(turned->halfU) > glm::length(turned->halfV) ? turned->halfU : turned->halfV;
    EXPECT_NEAR(std::abs(along.y), glm::length(along), 1e-4f);  // the long side runs along Z

    // Higher up, fainter; too high, none.
    const auto shelf = blob(Box({0.f, 1.5f, 0.f}, {1.f, 0.2f, 1.f}));
    ASSERT_TRUE(shelf);
    EXPECT_LT(shelf->darkness, station->darkness);
    EXPECT_FALSE(blob(Box({0.f, 30.f, 0.f}, {1.f, 1.f, 1.f})));

    // The floor, a wall, a sheet on edge and a stain lying on the floor cast none.
    EXPECT_FALSE(blob(Box({0.f, -0.05f, 0.f}, {24.f, 0.1f, 20.f})));
    EXPECT_FALSE(blob(Box({0.f, 2.f, 10.f}, {24.f, 4.f, 0.2f})));
    EXPECT_FALSE(blob(Box({0.f, 1.f, 0.f}, {0.7f, 0.4f, 0.f})));
    EXPECT_FALSE(blob(Box({0.f, 0.f, 0.f}, {0.5f, 0.f, 0.5f})));

    // Round footprints for figures: the longer side on both axes.
    const auto figure = BlobShadowFor(RoundFootprint({-0.2f, 0.f, -0.1f}, {0.2f, 1.7f, 0.1f}), 1.f);
    ASSERT_TRUE(figure);
    EXPECT_FLOAT_EQ(glm::length(figure->halfU), glm::length(figure->halfV));

    // The quad laid over a blob covers its ellipse.
    const Mat4 m = BlobMatrix(*station);
    const Vec3 corner(m * glm::vec4(0.5f, 0.5f, 0.f, 1.f));
    EXPECT_NEAR(corner.y, kBlobHeight, 1e-6f);
    EXPECT_NEAR(glm::distance(corner, station->centre), glm::length(station->halfU + station->halfV), 1e-4f);
}

TEST(DesktopLook, ParticleCloudsGrowWithTheirParticles) {
    const Cloud none = CloudFor(0);
    EXPECT_EQ(none.puffs, 0);
    Cloud last = CloudFor(1);
    EXPECT_GE(last.puffs, 1);
    EXPECT_GT(last.alpha, 0.f);
    for (int n : {3, 10, 50, 1000}) {
        const Cloud c = CloudFor(n);
        EXPECT_GE(c.puffs, last.puffs) << n;
        EXPECT_GT(c.radius, last.radius - 1e-6f) << n;
        EXPECT_GE(c.alpha, last.alpha) << n;
        EXPECT_LE(c.radius, 0.9f) << n;
        EXPECT_LE(c.alpha, 0.65f) << n;
        last = c;
    }
    EXPECT_GT(CloudFor(10).radius, CloudFor(1).radius);
}

TEST(DesktopLook, SpritesLieInTheirObjectsPlane) {
    const auto normal = [](const Mat4& m) {
        return glm::normalize(Vec3(m * glm::vec4(0.f, 0.f, -1.f, 0.f)));
    };
    // An upright object (a logo on a sign or a billboard) stands its sprite upright: the face towards -Z,
    // the top up, never laid on the ground.
    const Mat4 upright = SpriteMatrix(Box({1.f, 0.f, 2.f}, Vec3(0.6f)), false, false);
    EXPECT_NEAR(normal(upright).z, -1.f, 1e-5f);
    EXPECT_NEAR(Vec3(upright * glm::vec4(0.f, 0.5f, 0.f, 1.f)).y, 0.3f, 1e-5f);
    EXPECT_NEAR(Vec3(upright[3]).z, 2.f, 1e-6f);
    // An object laid flat (a stain) lays its sprite on the floor, face up.
    const Mat4 laid = glm::rotate(Mat4(1.f), glm::radians(90.f), Vec3(1.f, 0.f, 0.f));
    EXPECT_NEAR(normal(SpriteMatrix(laid, false, false)).y, 1.f, 1e-5f);
    // Flips mirror the quad.
    const Mat4 flipped = SpriteMatrix(Mat4(1.f), true, true);
    EXPECT_NEAR(Vec3(flipped * glm::vec4(0.5f, 0.5f, 0.f, 1.f)).x, -0.5f, 1e-5f);
    EXPECT_NEAR(Vec3(flipped * glm::vec4(0.5f, 0.5f, 0.f, 1.f)).y, -0.5f, 1e-5f);
}

TEST(DesktopLook, TheSkyShowsTheSunByDayAndTheMoonAndStarsByNight) {
    const Vec3 fog{0.75f, 0.83f, 0.9f}, blue{0.45f, 0.6f, 0.85f};
    // Noon: the sun's light shines straight down, so its disc is overhead; the moon is out of the sky.
    const SkyLook noon = SkyFor(fog, blue, 0.f, {0.f, -1.f, 0.f}, Vec3(1.f), {0.f, 1.f, 0.f}, 0.f);
    EXPECT_EQ(noon.horizon, fog) << "the far ground fades into the fog: the horizon has its colour";
    EXPECT_EQ(noon.zenith, blue);
    EXPECT_NEAR(noon.toSun.y, 1.f, 1e-5f);
    EXPECT_EQ(noon.sun, 1.f);
    EXPECT_EQ(noon.moon, 0.f);
    EXPECT_EQ(noon.stars, 0.f);
    // Midnight: the sun below the ground, the moon up and shining, stars, a dark sky overhead.
    const SkyLook night =
        SkyFor({0.04f, 0.06f, 0.12f}, blue, 1.f, {0.f, 1.f, 0.f}, Vec3(0.1f), {0.3f, -0.9f, 0.2f}, 0.35f);
    EXPECT_EQ(night.sun, 0.f);
    EXPECT_GT(night.moon, 0.9f);
    EXPECT_GT(night.toMoon.y, 0.9f);
    EXPECT_NEAR(glm::length(night.toMoon), 1.f, 1e-5f);
    EXPECT_EQ(night.stars, 1.f);
    EXPECT_EQ(night.zenith, kNightZenith);
    // A moon whose light is out shows no disc; a sun low over the horizon reddens.
    EXPECT_EQ(SkyFor(fog, blue, 1.f, {0.f, 1.f, 0.f}, Vec3(1.f), {0.f, -1.f, 0.f}, 0.f).moon, 0.f);
    const SkyLook low =
        SkyFor(fog, blue, 0.3f, glm::normalize(Vec3(0.f, -0.05f, 1.f)), Vec3(1.f), {0.f, 1.f, 0.f}, 0.f);
    EXPECT_GT(low.sun, 0.f);
    EXPECT_LT(low.sunColour.b, 0.6f * low.sunColour.r);
    // The windows show the sky of the hour: darker by night.
    EXPECT_LT(glm::length(WindowSky(night)), 0.5f * glm::length(WindowSky(noon)));
}

}  // namespace
}  // namespace brass::desktop

namespace brass::desktop {
namespace {

// Each kind of mess stands out on each floor the customisation offers: some part of it (its rim, its
// sheen) is at least 3 to 1 apart in lightness from the floor (the floor's own colour; its texture
// averages near white). Mud on the wooden floor, drawn in its colour alone, is 2.3 to 1.
TEST(DesktopLook, EveryMessStandsOutOnEveryFloor) {
    const nlohmann::json floors = content::LoadJson("settings.json").at("floors");
    const nlohmann::json mess = content::LoadJson("upkeep.json").at("dirt");
    ASSERT_GE(floors.size(), 3u);
    ASSERT_GE(mess.size(), 3u);
    const auto rgb = [](const nlohmann::json& j) {
        const bh::Color c = content::Html(j.at("color"));
        return Vec3(c.r, c.g, c.b);
    };
    for (const auto& d : mess) {
        EXPECT_EQ(SpriteShapeFor(d.at("sprite").get<std::string>()), SpriteShape::Blot);
        const StainShades shades = StainShadesFor(rgb(d));
        for (const auto& f : floors) {
            const Vec3 floor = rgb(f);
            const float best = std::max({ContrastRatio(shades.body, floor), ContrastRatio(shades.rim, floor),
                                         ContrastRatio(shades.sheen, floor)});
            EXPECT_GE(best, 3.f) << d.at("name") << " on " << f.at("sprite") << ": " << best << " to 1";
            // Its rim is darker than the floor and its sheen lighter than itself, so the stain keeps its
            // edge wherever it lies.
            EXPECT_GT(ContrastRatio(shades.rim, floor), 2.f) << d.at("name") << " on " << f.at("sprite");
        }
    }
    EXPECT_NEAR(ContrastRatio(Vec3(0.f), Vec3(1.f)), 21.f, 0.01f);
    EXPECT_FLOAT_EQ(ContrastRatio(Vec3(0.4f), Vec3(0.4f)), 1.f);
}

}  // namespace
}  // namespace brass::desktop
