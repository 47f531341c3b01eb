#pragma once
// The gameplay scene's sound desk: one source for the short effects (each played once, overlapping whatever
// plays), one for the radio's music and one for the hall's ambience, the named effect clips every part of
// the game plays, and the music and effects volume sliders with their stored values.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Component.h"
#include "platform/ui/Slider.h"

namespace brass {

class SfxManager : public bh::Component {
public:
    using Clip = std::shared_ptr<bh::AudioClip>;

    static constexpr const char* kMusicVolumeKey = "musicVolume";
    static constexpr const char* kSoundVolumeKey = "soundVolume";
    static constexpr float kDefaultMusicVolume = 0.4f;
    static constexpr float kDefaultSoundVolume = 1.f;
    /// The ambience sits this much above the music, and is silent with the music.
    static constexpr float kAmbienceLift = 0.2f;

    // Sources and sliders, set with the scene.
    bh::AudioSource* audioSource = nullptr;     // the effects, each once, overlapping
    bh::AudioSource* GymMusicSource = nullptr;  // the radio
    bh::AudioSource* AmbienceSource = nullptr;  // the hall's background loop
    bh::Slider* SoundSlider = nullptr;
    bh::Slider* MusicSlider = nullptr;
    std::vector<Clip> GymMusics;  // the radio's three tracks; the holiday switch exchanges them

    // The effects.
    Clip cardSuccess;  // every change of the cash
    Clip checkout;     // a station or a rack bought
    Clip cashTap;
    Clip typing;  // a membership or a product chosen at a counter
    Clip error;   // a wrong choice, a discarded customer, an error line, the not-enough-cash notice
    Clip placeItem;
    Clip scanItem;
    Clip points;   // a bill paid, mess cleaned, a station bought with cash, a repair finished
    Clip levelUp;  // a notification shown
    Clip buttonTap;
    Clip BoxThrow;
    Clip swish;
    Clip happy;  // a satisfied customer, a tutorial step done

    static inline SfxManager* instance = nullptr;

    /// Plays `clip` once on the effects source, over whatever plays there.
    void Play(const Clip& clip);
    /// Plays the live sound desk's `effect`; nothing when the scene has none.
    static void PlayEffect(Clip SfxManager::*effect);

    /// The stored volumes, read within [0, 1] (a value that is not a number reads as the default).
    static float MusicVolume();
    static float SoundVolume();
    /// [0, 1] what the ambience plays at for a music volume: a little above it, silent with it.
    static float AmbienceVolume(float music);
    /// The sliders' actions: store the volume and apply it.
    void SetMusicVolume(float value);
    void SetSoundVolume(float value);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace brass
