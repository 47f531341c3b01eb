#pragma once
// Named clips on an object, each a length of time that plays on scaled game time (pausing the game holds
// them). One clip plays at a time:
//   Play        restarts the clip from 0 and stops the others; false when there is no such clip, or while
//               the component is not active and enabled
//   Stop        stops the clip (or all) and rewinds it to 0
//   ends        a non-looping clip stops after its duration and keeps reading its duration as its time; a
//               looping clip wraps
//   hiding      the object (or disabling the component) stops every clip
// With `playAutomatically` the first clip plays each time the object is shown; a clip added, or the flag
// set, right after AddComponent still plays, at the first Update.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace bh {

class Animation : public Component {
public:
    bool playAutomatically = false;

    /// Adds a clip of `duration` seconds (negative is taken as 0); a clip of the same name is replaced.
    void AddClip(std::string name, float duration, bool loop = false);
    bool HasClip(std::string_view name) const { return Find(name) != nullptr; }
    bool Play(std::string_view name);
    void Stop(std::string_view name);
    void Stop();
    bool IsPlaying(std::string_view name) const;
    /// Whether any clip plays.
    bool isPlaying() const;
    /// [seconds] into the clip; 0 for an unknown clip.
    float ClipTime(std::string_view name) const;
    /// [seconds]; 0 for an unknown clip.
    float ClipDuration(std::string_view name) const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Clip {
        std::string name;
        float duration = 0.f;
        bool loop = false;
        float time = 0.f;
        bool playing = false;
    };
    Clip* Find(std::string_view name);
    const Clip* Find(std::string_view name) const;

    std::vector<Clip> clips_;
    bool autoPending_ = false;  // shown, and playAutomatically has not been acted on since
};

}  // namespace bh
