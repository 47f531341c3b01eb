#pragma once
// A sound emitter on an object. Its calls reach AudioMixer::Current() when one is installed; either way the
// source keeps its own state.
//   Play        starts `clip` on the main voice (restarting it); no clip: nothing plays
//   PlayOneShot adds an overlapping sound; several can play at once
//   isPlaying   a looping main clip until Stop; otherwise until the clip's (or the longest one-shot's)
//   duration
//               has passed on real (unscaled) time, so pausing the game does not cut sounds short; false
//               after Stop; the main voice reads as silent while `clip` is null (one-shots still count)
//   mute        plays silently: the mixer gets volume 0, and the source still counts as playing
// `loop` is read when Play starts. SetVolume/SetMute reach the mixer at once; writing the `volume` and `mute`
// fields directly reaches it at the next Update. With playOnAwake the clip plays at the first Start and each
// time the object is shown again; hiding the object or disabling the source stops it.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

namespace bh {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;  ///< [0, 1]
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;
    /// [0, 1] How much the sound comes from the object: 0 is heard the same everywhere (music, the
    /// interface); 1 fades with the object's distance from the listener and pans to its side; between blends
    /// the two.
    float spatialBlend = 0.f;

    void Play();
    void PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale = 1.f);
    void Stop();
    bool isPlaying() const;
    void SetMute(bool m);
    /// Clamped to [0, 1].
    void SetVolume(float v);
    /// What the mixer hears: 0 when muted, else the volume clamped to [0, 1].
    float EffectiveVolume() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void Update() override;

private:
    void PushVolume();
    bool MainSounding() const;
    bool Sounding() const;

    std::shared_ptr<AudioClip> playing_;  // the main voice's clip, until Stop
    bool playingLoop_ = false;
    double mainEnds_ = 0.0;      // [unscaled seconds] when a non-looping main clip ends
    double oneShotsEnd_ = -1.0;  // [unscaled seconds] when the last one-shot ends
    float sentVolume_ = -1.f;    // the effective volume the mixer last heard
    bool started_ = false;
};

}  // namespace bh
