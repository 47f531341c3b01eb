// The sound desk in the real hall: the volumes at start and after a restart, the sliders, overlapping
// effects, the game's events reaching the mixer, the radio and the holiday playlist.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "content/scene/BrasshallScene.h"
#include "content/sound/SoundDesk.h"
#include "content/sound/Sounds.h"
#include "game/GameFixture.h"
#include "game/ui/GamesAudio.h"
#include "game/ui/Radio.h"
#include "game/ui/SfxManager.h"
#include "game/ui/UIManager.h"
#include "platform/audio/HeadlessMixer.h"

namespace brass::testing {
namespace {

// Reads sound from two sides: the volumes and flags on the audio sources, and the headless mixer's
// record of what was played. The record runs on until Clear is called, so tests that count plays
// clear it first.
class SoundDeskTest : public GameTest {
protected:
    SfxManager& sfx() { return *SfxManager::instance; }
    Radio& radio() { return *Radio::instance; }
    /// Loads the hall again on the same save, as the next launch does.
    void Restart() {
        // Only the scene is loaded again; the session and its store stay, so the new hall starts
        // from whatever the old one stored. The two frames let it get going before it is read.
        ASSERT_TRUE(session->engine().scenes().LoadSceneNow(content::kBrasshallScene));
        Frames(2);
    }
    /// The last clip the main voice of the source on `object` started.
    std::string LastMainClip(const char* object) const {
        // Goes through the whole record and lets later entries win. The result is empty if that
        // source's main voice has played nothing; one-shots are left out because they overlap the
        // main voice without replacing it.
        std::string clip;
        for (const auto& p : mixer.played())
            if (p.sourceObject == object && !p.oneShot) clip = p.clip;
        return clip;
    }
    int OneShotsOn(const char* object, const std::string& clip) const {
        int n = 0;
        // The condition counts as 0 or 1. Source, kind and clip must all match.
        for (const auto& p : mixer.played()) n += p.sourceObject == object && p.oneShot && p.clip == clip;
        return n;
    }
    /// A new player first closes the tutorial's language panel, which puts the HUD away while it is up.
    void ChooseLanguage() {
        // Only closes the panel, which leaves the language as it was. The close button is looked
        // for under the language panel itself, and a missing one fails before it is tapped.
        bh::Transform* done = UIManager::instance->LanguagePanel->transform().Find("CloseLanguage");
        ASSERT_TRUE(done && Tap(&done->gameObject()));
    }
    bh::HeadlessMixer mixer;
};

struct VolumeCase {
    const char* name;
    // Writes the case's values into the store before the hall loads.
    std::function<void(bh::Store&)> stored;
    float music, ambience, effects;
};

// The ambience has no stored value of its own. It follows the music at 0.2 above it, at most 1,
// and is 0 when the music is 0.
TEST_F(SoundDeskTest, VolumesAtStartFollowTheStoredValuesWithinZeroToOne) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Music 0.5 gives ambience 0.7, and 0.9 would give 1.1, which is held at 1. A stored 7 is cut
    // to 1 and -2 to 0. A value that is not a number has no nearest end, and the effects then play
    // at 1, as for a new player.
    const VolumeCase cases[] = {
        {"a new player", [](bh::Store&) {}, 0.4f, 0.6f, 1.f},
        {"music silenced", [](bh::Store& s) { s.SetFloat("musicVolume", 0.f); }, 0.f, 0.f, 1.f},
        {"music at 0.5, effects at 0.3",
         [](bh::Store& s) {
             s.SetFloat("musicVolume", 0.5f);
             s.SetFloat("soundVolume", 0.3f);
         },
         0.5f, 0.7f, 0.3f},
        {"music at 0.9: the ambience stops at 1", [](bh::Store& s) { s.SetFloat("musicVolume", 0.9f); }, 0.9f,
         1.f, 1.f},
        {"damaged values",
         [nan](bh::Store& s) {
             s.SetFloat("musicVolume", 7.f);
             s.SetFloat("soundVolume", nan);
         },
         1.f, 1.f, 1.f},
        {"negative values", [](bh::Store& s) { s.SetFloat("soundVolume", -2.f); }, 0.4f, 0.6f, 0.f},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Boot(c.stored);
        EXPECT_FLOAT_EQ(sfx().GymMusicSource->volume, c.music);
        EXPECT_FLOAT_EQ(sfx().AmbienceSource->volume, c.ambience);
        EXPECT_FLOAT_EQ(sfx().audioSource->volume, c.effects);
        // The sliders must show the corrected volume and not the raw stored number.
        EXPECT_FLOAT_EQ(sfx().MusicSlider->value(), c.music);
        EXPECT_FLOAT_EQ(sfx().SoundSlider->value(), c.effects);
        EXPECT_TRUE(sfx().AmbienceSource->isPlaying()) << "the ambience loops from the start";
        session.reset();
    }
    // Showing the stored values on the sliders stores nothing.
    Boot();
    // Setting a slider from code could run its change handler and write the default as if the
    // player had chosen it. The missing keys show that it does not.
    EXPECT_FALSE(session->store().HasKey("musicVolume"));
    EXPECT_FALSE(session->store().HasKey("soundVolume"));
}

TEST_F(SoundDeskTest, TheSlidersSetTheVolumesAndASilencedMusicStaysSilentAfterARestart) {
    Boot();
    // Drag reports whether the slider could be reached. It must fail here, or the later drags
    // would not prove that the player can get to the settings screen.
    EXPECT_FALSE(sfx().MusicSlider->Drag(0.5f)) << "the sliders sit on the settings screen, closed at first";
    ChooseLanguage();
    // Through the HUD: the pause, then its settings screen.
    ASSERT_TRUE(Tap(ui().pauseButton));
    // Gives the pause panel time to fade in before its settings button is tapped.
    StepSeconds(0.5f);
    bh::Transform* settings = ui().PausePanel->transform().Find("PauseMenu/SettingsButton");
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(Tap(&settings->gameObject()));
    ASSERT_TRUE(ui().SettingsPanel->activeInHierarchy());
    EXPECT_TRUE(ui().SettingsPanel->transform().Find(content::kMusicSliderName) &&
                ui().SettingsPanel->transform().Find(content::kSoundSliderName))
        << "both volume sliders are rows of the settings screen";
    ASSERT_TRUE(sfx().MusicSlider->Drag(0.5f));
    EXPECT_FLOAT_EQ(sfx().GymMusicSource->volume, 0.5f);
    EXPECT_FLOAT_EQ(sfx().AmbienceSource->volume, 0.7f);
    ASSERT_TRUE(sfx().MusicSlider->Drag(0.f));
    EXPECT_FLOAT_EQ(sfx().GymMusicSource->volume, 0.f);
    EXPECT_FLOAT_EQ(sfx().AmbienceSource->volume, 0.f) << "music at 0 silences the ambience too";
    ASSERT_TRUE(sfx().SoundSlider->Drag(0.25f));
    EXPECT_FLOAT_EQ(sfx().audioSource->volume, 0.25f);
    // Taking 0.2 above the music without the rule for silence would bring the ambience back at 0.2
    // here.
    Restart();
    EXPECT_FLOAT_EQ(sfx().GymMusicSource->volume, 0.f);
    EXPECT_FLOAT_EQ(sfx().AmbienceSource->volume, 0.f) << "the ambience follows the slider's rule at start";
    EXPECT_FLOAT_EQ(sfx().audioSource->volume, 0.25f);
    EXPECT_FLOAT_EQ(sfx().SoundSlider->value(), 0.25f);
}

TEST_F(SoundDeskTest, EffectsOverlapAndEveryGameEventReachesTheMixer) {
    Boot();
    // Drops what the start of the hall played, so that the counts below belong to this test alone.
    mixer.Clear();
    sfx().Play(sfx().points);
    sfx().Play(sfx().points);
    EXPECT_EQ(OneShotsOn(content::kEffectsSourceName, "points"), 2) << "two quick plays overlap";
    EXPECT_TRUE(sfx().audioSource->isPlaying());

    struct Event {
        const char* what;
        std::function<void()> act;
        const char* clip;
    };
    // Each row causes an event through the game's own calls, not through the sound manager, so the
    // link between the two is tested as well. The two error lines are routines and have to be
    // started as such.
    const Event events[] = {
        {"a change of the cash", [this] { gm().Cash(gm().Cash() + 5.f); }, "cardSuccess"},
        {"a notification", [this] { ui().showNotification("Hello"); }, "levelUp"},
        {"an error line", [this] { ui().StartRoutine(ui().ShowError("No!")); }, "error"},
        {"a satisfied customer", [this] { ui().CustomerSatisfied(); }, "happy"},
        {"the not-enough-cash notice", [this] { ui().StartRoutine(ui().ShowCashError()); }, "error"},
    };
    for (const Event& e : events) {
        SCOPED_TRACE(e.what);
        // Two rows expect the same error clip; without clearing, the later one would count 2.
        mixer.Clear();
        e.act();
        Frames(1);
        // Exactly one, so an event that is wired up twice fails just as a silent one does.
        EXPECT_EQ(OneShotsOn(content::kEffectsSourceName, e.clip), 1);
    }
}

TEST_F(SoundDeskTest, TheRadioCyclesThroughItsStationsAndSilence) {
    Boot();
    EXPECT_EQ(LastMainClip(content::kMusicSourceName), content::kRadioMusic[0])
        << "a new player hears track 0";
    const bh::Color green{0.f, 1.f, 0.f, 1.f};
    EXPECT_EQ(radio().musicOptions[0]->color, green);
    // Through the HUD: open the sound panel, tap the radio.
    ChooseLanguage();
    ASSERT_TRUE(Tap(&radio().SoundButton->gameObject()));
    ASSERT_TRUE(radio().SoundPanel->activeInHierarchy());
    // One full turn of the radio from station 0. Each tap must be stored at once, and the last one
    // has to wrap back to 0.
    for (int expected : {1, 2, 3, 0}) {
        SCOPED_TRACE(expected);
        ASSERT_TRUE(Tap(&radio().RadioButton->gameObject()));
        EXPECT_EQ(radio().music(), expected);
        EXPECT_EQ(session->store().GetInt("musicOption"), expected);
        const bool silent = expected == Radio::kSilence;
        EXPECT_EQ(radio().mute->activeSelf(), silent);
        // Silence mutes the music source and leaves the volume alone, so the player's music
        // setting is untouched when the next station comes on.
        EXPECT_EQ(sfx().GymMusicSource->mute, silent);
        for (int i = 0; i < Radio::kStations; ++i)
            EXPECT_EQ(radio().musicOptions[static_cast<std::size_t>(i)]->color == green, i == expected);
        // The silent position has no track to compare, so the clip is checked only for the others.
        if (!silent) {
            EXPECT_EQ(LastMainClip(content::kMusicSourceName), content::kRadioMusic[expected]);
        }
    }
    // The holiday switch hands the radio its playlist, on the station it is on.
    ASSERT_TRUE(Tap(&radio().RadioButton->gameObject()));
    // The tap before this moved the radio from 0 to 1, which is why both playlists are expected at
    // entry 1. Switching the holiday on or off must keep the station.
    gm().ChristmasEvent(true);
    EXPECT_EQ(LastMainClip(content::kMusicSourceName), content::kHolidayMusic[1]);
    gm().ChristmasEvent(false);
    EXPECT_EQ(LastMainClip(content::kMusicSourceName), content::kRadioMusic[1]);
}

TEST_F(SoundDeskTest, AStoredStationOutsideTheRadioReadsAsTheFirst) {
    // The radio's positions run from 0 to 3, so 4 is the first value past the end and -1 the first
    // before the start.
    for (int stored : {4, -1, 99}) {
        SCOPED_TRACE(stored);
        Boot([stored](bh::Store& s) { s.SetInt("musicOption", stored); });
        EXPECT_EQ(radio().music(), 0);
        EXPECT_FALSE(sfx().GymMusicSource->mute);
        EXPECT_EQ(LastMainClip(content::kMusicSourceName), content::kRadioMusic[0]);
        // The next change must lead to 1. A bad number that was only displayed as 0 but still held
        // inside would lead elsewhere.
        radio().ChangeRadio();
        EXPECT_EQ(radio().music(), 1);
        session.reset();
        // The record outlives the session. Left in place, track 0 from an earlier round could
        // satisfy the check on the last clip.
        mixer.Clear();
    }
}

TEST_F(SoundDeskTest, TheGameSoundPlayerStartsAndStopsItsSound) {
    Boot();
    ASSERT_NE(GamesAudio::Instance, nullptr);
    GamesAudio& games = *GamesAudio::Instance;
    games.PlayGameSound(content::SoundClip("tool/spray"));
    // Playing must lift the mute as well as start the clip, because stopping does both the other
    // way round; a sound started on a muted source would not be heard.
    EXPECT_TRUE(games._audioSource->isPlaying());
    EXPECT_FALSE(games._audioSource->mute);
    games.StopGameSound();
    EXPECT_FALSE(games._audioSource->isPlaying());
    EXPECT_TRUE(games._audioSource->mute);
}

}  // namespace
}  // namespace brass::testing
