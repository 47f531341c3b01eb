#pragma once
// Where audio sources send their sounds. The desktop app installs a mixer that plays them; tests and headless
// runs install a HeadlessMixer that records them; with none installed, sources keep their state and nothing
// sounds. Each source has one main voice (Play replaces what it plays) plus any number of one-shots; Stop
// silences all of a source's sounds. Volumes are effective: 0 for a muted source.
namespace bh {

class AudioSource;
struct AudioClip;

class AudioMixer {
public:
    virtual ~AudioMixer();
    virtual void Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) = 0;
    virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) = 0;
    virtual void Stop(const AudioSource& source) = 0;
    virtual void SetVolume(const AudioSource& source, float effectiveVolume) = 0;

    /// The installed mixer, or null. A mixer that is destroyed while installed uninstalls itself.
    static AudioMixer* Current();
    static void SetCurrent(AudioMixer* mixer);
};

}  // namespace bh
