#pragma once
// The game's sound set as data: every clip the venue plays has a recipe here (its length, whether it loops,
// and how to synthesise it), and RenderSound turns a recipe into samples. Nothing here touches a sound
// device, so the same samples come out on every build and in tests. A clip whose name is not in the library
// still sounds: it gets a tone, a chirp or a noise burst picked from a hash of its name.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Enums.h"
#include "platform/audio/AudioClip.h"

namespace brass::content {

/// A clip of no stated length (and not in the library) sounds for this long.
constexpr float kDefaultClipSeconds = 0.5f;

/// How a recipe uses its notes.
enum class SoundShape {
    Notes = 0,  ///< the notes one after another, each under its own envelope; a 0 note is a rest
    Chirp = 1,  ///< one tone whose pitch glides from notes[0] to notes[1]
    Noise = 2,  ///< a noise burst, low-passed at a cut-off sweeping from notes[0] to notes[1] (0: unfiltered)
    Arpeggio = 3,  ///< the notes cycled, noteSeconds each, to fill the clip; the length rounds to whole notes
    Drone = 4,     ///< every note at once, held, with a slow swell; for loops
};

/// The oscillator under a tone. Square and Saw are built from a few harmonics so they stay soft and start at
/// zero like the sine.
enum class Wave { Sine = 0, Triangle = 1, Square = 2, Saw = 3 };

struct SoundRecipe {
    std::string_view name;
    float duration = kDefaultClipSeconds;  ///< [seconds, > 0]
    bool loop = false;                     ///< played on repeat: the end joins the start without a click
    SoundShape shape = SoundShape::Notes;
    Wave wave = Wave::Sine;
    std::array<float, 16>
        notes{};              ///< [Hz] read by the shape; entries after the last non-zero one are unused
    float noteSeconds = 0.f;  ///< [seconds] each note's length; 0: Notes share the clip evenly
    float attack = 0.01f;     ///< [seconds] rise at the start of each note (or of the whole sound)
    float release = 0.1f;     ///< [seconds] fall at the end of each note (or of the whole sound)
    float decay = 0.f;        ///< [seconds] bell-like fade time constant within each note; 0: none
    float noise = 0.f;        ///< [0, 1] share of noise mixed under the tone
    float peak = 0.5f;        ///< [0, 1] the loudest sample; effects leave headroom for overlaps
};

/// The effects the game's sound desk plays by name.
inline constexpr std::array<std::string_view, 13> kEffectSounds{
    "cardSuccess", "checkout", "cashTap",   "typing",   "error", "placeItem", "scanItem",
    "points",      "levelUp",  "buttonTap", "BoxThrow", "swish", "happy"};
/// The radio's music loops, and the holiday variant of each (same order).
inline constexpr std::array<std::string_view, 3> kRadioMusic{"music/radio1", "music/radio2", "music/radio3"};
inline constexpr std::array<std::string_view, 3> kHolidayMusic{"music/radio1_holiday", "music/radio2_holiday",
                                                               "music/radio3_holiday"};
/// The hall's background loop.
inline constexpr std::string_view kAmbienceSound = "ambience/hall";
/// The tools at work, looping while the player holds the spray or repairs.
inline constexpr std::string_view kSpraySound = "tool/spray";
inline constexpr std::string_view kRepairSound = "tool/repair";
/// A customer's reactions.
inline constexpr std::string_view kCustomerHappySound = "customer/happy";
inline constexpr std::string_view kCustomerAngrySound = "customer/angry";

/// Every recipe of the game, built once.
const std::vector<SoundRecipe>& SoundLibrary();
/// The recipe called `name`, or null.
const SoundRecipe* FindSound(std::string_view name);
/// The loop a station of `type` plays while a customer uses it ("station/<type name>").
std::string StationSoundName(MachineType type);

/// Mono samples in [-peak, peak], round(duration * sampleRate) of them (Arpeggio: whole notes). The same
/// recipe always gives the same samples. One-shots start and end at silence; loops end where they start.
std::vector<float> RenderSound(const SoundRecipe& recipe, int sampleRate);
/// The samples for a clip: its library recipe (stretched to `duration` when that is > 0), otherwise the
/// sound the name's hash picks, `duration` long (kDefaultClipSeconds when <= 0). Names containing "music"
/// that are not in the library get a looping arpeggio of quarter-second notes.
std::vector<float> RenderClip(std::string_view name, float duration, int sampleRate);
/// A clip of the library sound `name` with the library's length; a name not in the library is logged and
/// gets kDefaultClipSeconds.
std::shared_ptr<bh::AudioClip> SoundClip(std::string_view name);

/// FNV-1a of the name: seeds the noise and picks the fallback sound.
std::uint32_t HashName(std::string_view name);
/// True when the name contains "music" in any case.
bool IsMusicName(std::string_view name);

}  // namespace brass::content
