// The game's sound set: every sound the venue plays is in the library, renders the same samples every time,
// starts and ends without a click, and the venue's sources use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/GameSession.h"
#include "content/sound/Sounds.h"
#include "game/customers/GymMachine.h"
#include "game/venue/GymManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/scene/Scene.h"

namespace brass::content {
namespace {

constexpr int kRate = 44100;

float Peak(const std::vector<float>& s) {
    float p = 0.f;
    for (const float x : s) p = std::max(p, std::abs(x));
    return p;
}

/// The mean step between neighbouring samples: how fast the sound moves when nothing clicks.
float MeanStep(const std::vector<float>& s) {
    double sum = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) sum += std::abs(s[i] - s[i - 1]);
    return static_cast<float>(sum / static_cast<double>(s.size() - 1));
}

TEST(SoundLibrary, HoldsEverySoundTheGamePlays) {
    std::vector<std::string> oneShots(kEffectSounds.begin(), kEffectSounds.end());
    oneShots.emplace_back(kCustomerHappySound);
    oneShots.emplace_back(kCustomerAngrySound);
    std::vector<std::string> loops(kRadioMusic.begin(), kRadioMusic.end());
    loops.insert(loops.end(), kHolidayMusic.begin(), kHolidayMusic.end());
    loops.emplace_back(kAmbienceSound);
    loops.emplace_back(kSpraySound);
    loops.emplace_back(kRepairSound);
    for (int t = 0; t <= static_cast<int>(MachineType::SwimingPool); ++t)
        if (static_cast<MachineType>(t) != MachineType::ChangeRoom)
            loops.push_back(StationSoundName(static_cast<MachineType>(t)));

    for (const auto& [names, loop] : {std::pair{oneShots, false}, std::pair{loops, true}})
        for (const std::string& name : names) {
            SCOPED_TRACE(name);
            const SoundRecipe* r = FindSound(name);
            ASSERT_NE(r, nullptr) << "the library has no recipe for a sound the game plays";
            EXPECT_EQ(r->loop, loop);
            EXPECT_GT(r->duration, 0.f);
            EXPECT_EQ(SoundClip(name)->duration, r->duration);
        }
    std::set<std::string_view> unique;
    for (const SoundRecipe& r : SoundLibrary()) EXPECT_TRUE(unique.insert(r.name).second) << r.name;
    EXPECT_EQ(FindSound("no such sound"), nullptr);
}

TEST(SoundLibrary, TheVenuesSourcesPlayLibrarySoundsFromWhereTheyStand) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    GameSession session({});
    ASSERT_TRUE(session.Start());
    ASSERT_NE(GymManager::instance, nullptr);
    GymManager& gm = *GymManager::instance;
    ASSERT_FALSE(gm.Machines.empty());
    ASSERT_FALSE(gm.CustomersPrefabs.empty());
    bh::Scene& scene = gm.gameObject().scene();
    for (const bh::Prefab& p : gm.CustomersPrefabs) scene.Instantiate(p, bh::Vec3(0.f), bh::QuatIdentity());

    int stations = 0, customers = 0;
    for (bh::AudioSource* s : scene.FindObjectsOfType<bh::AudioSource>(/*includeInactive=*/true)) {
        const bool station = s->gameObject().GetComponent<GymMachine>() != nullptr;
        const bool customer = s->gameObject().tag == "Customer";
        stations += station;
        customers += customer;
        if (station || customer) {
            EXPECT_EQ(s->spatialBlend, 1.f) << s->gameObject().name << " should sound from where it is";
        }
        if (!s->clip) continue;
        const SoundRecipe* r = FindSound(s->clip->name);
        ASSERT_NE(r, nullptr) << s->clip->name << " is not in the sound library";
        EXPECT_EQ(s->clip->duration, r->duration) << s->clip->name;
    }
    EXPECT_GT(stations, 0);
    EXPECT_EQ(customers, static_cast<int>(gm.CustomersPrefabs.size()));
}

TEST(SoundRender, OneShotsAreDeterministicSizedAndEnveloped) {
    for (const SoundRecipe& r : SoundLibrary()) {
        if (r.loop) continue;
        SCOPED_TRACE(std::string(r.name));
        const std::vector<float> s = RenderSound(r, kRate);
        EXPECT_EQ(s, RenderSound(r, kRate));
        ASSERT_EQ(s.size(), static_cast<std::size_t>(std::lround(r.duration * kRate)));
        EXPECT_EQ(s.front(), 0.f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
        // Audible, and exactly as loud as the recipe says.
        EXPECT_NEAR(Peak(s), r.peak, 1e-4f);
    }
    // Each effect sounds like itself.
    EXPECT_NE(RenderClip("cardSuccess", 0.f, kRate), RenderClip("error", 0.35f, kRate));
    // A clip of another length stretches its recipe.
    EXPECT_EQ(RenderClip("error", 0.2f, kRate).size(), static_cast<std::size_t>(0.2f * kRate));
    // Another rate gives the clip's length in that rate's samples.
    EXPECT_EQ(RenderClip("error", 0.f, 8000).size(),
              static_cast<std::size_t>(std::lround(FindSound("error")->duration * 8000)));
}

TEST(SoundRender, LoopsJoinWithoutAClick) {
    for (const SoundRecipe& r : SoundLibrary()) {
        if (!r.loop) continue;
        SCOPED_TRACE(std::string(r.name));
        const std::vector<float> s = RenderSound(r, kRate);
        ASSERT_GT(s.size(), 1000u);
        EXPECT_NEAR(static_cast<float>(s.size()) / kRate, r.duration, 0.01f);
        EXPECT_NEAR(Peak(s), r.peak, 1e-4f);
        // Playing on from the last sample into the first moves no further than the sound itself does.
        EXPECT_LE(std::abs(s.front() - s.back()), 3.f * MeanStep(s) + 1e-6f);
    }
}

TEST(SoundRender, NamesOutsideTheLibraryStillSound) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    const std::vector<float> a = RenderClip("coin_drop", 0.3f, kRate);
    EXPECT_EQ(a, RenderClip("coin_drop", 0.3f, kRate));
    EXPECT_EQ(a.size(), static_cast<std::size_t>(std::lround(0.3f * kRate)));
    EXPECT_NE(a, RenderClip("door_bell", 0.3f, kRate));
    // No stated length: half a second.
    EXPECT_EQ(RenderClip("click", 0.f, kRate).size(), static_cast<std::size_t>(kRate / 2));
    EXPECT_EQ(SoundClip("click")->duration, kDefaultClipSeconds);
    // The envelope starts and ends at silence, and the clip is audible in between.
    for (const char* name : {"coin_drop", "door_bell", "click", "ticket_out", "alarm", "Ambient_Music"}) {
        const std::vector<float> s = RenderClip(name, 0.5f, kRate);
        SCOPED_TRACE(name);
        ASSERT_GT(s.size(), 2u);
        EXPECT_EQ(s.front(), 0.f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
        EXPECT_GT(Peak(s), 0.1f);
        EXPECT_LE(Peak(s), 1.f);
    }
    // Music is whole quarter-second notes (0.6 s rounds to two of them) and loops without a click.
    EXPECT_TRUE(IsMusicName("Hall_MUSIC_loop"));
    EXPECT_FALSE(IsMusicName("musi"));
    const std::vector<float> m = RenderClip("hall_music", 0.6f, kRate);
    EXPECT_EQ(m.size(), static_cast<std::size_t>(kRate / 2));
    EXPECT_LT(std::abs(m.back() - m.front()), 0.01f);
}

}  // namespace
}  // namespace brass::content
