#pragma once
// A mixer that records what would have sounded, for tests and headless runs. Times are real (unscaled)
// seconds.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace bh {

class HeadlessMixer : public AudioMixer {
public:
    struct Played {
        std::string clip;
        std::string sourceObject;  ///< name of the source's object
        float volume;              ///< effective: 0 when muted
        bool loop;
        bool oneShot;
        double time;
    };
    struct Stopped {
        std::string sourceObject;
        double time;
    };
    struct VolumeChange {
        std::string sourceObject;
        float volume;
        double time;
    };

    /// Installs itself as the current mixer when `install`; when destroyed while installed, puts back the
    /// mixer that was current before.
    explicit HeadlessMixer(bool install = true);
    ~HeadlessMixer() override;

    void Play(const AudioSource& source, const AudioClip& clip, float volume, bool loop) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override;
    void Stop(const AudioSource& source) override;
    void SetVolume(const AudioSource& source, float effectiveVolume) override;

    const std::vector<Played>& played() const { return played_; }
    const std::vector<Stopped>& stops() const { return stops_; }
    const std::vector<VolumeChange>& volumeChanges() const { return volumes_; }
    /// How many times `clip` started, as a main sound or a one-shot.
    int CountOf(std::string_view clip) const;
    /// How many stops reached the source on the object named `sourceObject`.
    int StopCountOf(std::string_view sourceObject) const;
    void Clear();

private:
    std::vector<Played> played_;
    std::vector<Stopped> stops_;
    std::vector<VolumeChange> volumes_;
    AudioMixer* previous_ = nullptr;
};

}  // namespace bh
