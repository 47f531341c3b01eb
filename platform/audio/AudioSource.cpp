/*
 * Works out whether a source is sounding by comparing stored end times with the unscaled clock,
 * and passes calls on to the installed mixer. The main voice keeps the clip and loop flag it
 * started with. The last volume sent is remembered, so Update can poll the public fields and call
 * the mixer only on a change.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"
#include "platform/base/Math.h"
#include "platform/scene/Time.h"

namespace bh {

float AudioSource::EffectiveVolume() const { return mute ? 0.f : Clamp01(volume); }

void AudioSource::Play() {
    if (!clip) return;
    const double now = Time::unscaledTime();
    playing_ = clip;
    playingLoop_ = loop;
    mainEnds_ = now + static_cast<double>(std::max(clip->duration, 0.f));
    sentVolume_ = EffectiveVolume();
    if (AudioMixer* m = AudioMixer::Current()) m->Play(*this, *clip, sentVolume_, playingLoop_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> c, float volumeScale) {
    if (!c) return;
    const double now = Time::unscaledTime();
    // The latest end wins: a 3 s sound followed 1 s later by a 0.5 s one still ends at 3 s.
    oneShotsEnd_ = std::max(oneShotsEnd_, now + static_cast<double>(std::max(c->duration, 0.f)));
    sentVolume_ = EffectiveVolume();
    // The scale has no upper limit, so volume 0.8 at scale 2 is sent as 1.6; sentVolume_ leaves
    // the scale out.
    const float v = sentVolume_ * std::max(volumeScale, 0.f);
    if (AudioMixer* m = AudioMixer::Current()) m->PlayOneShot(*this, *c, v);
}

void AudioSource::Stop() {
    // Asked before the fields it reads are cleared; a silent source sends no Stop.
    const bool wasPlaying = Sounding();
    playing_.reset();
    oneShotsEnd_ = -1.0;
    if (!wasPlaying) return;
    if (AudioMixer* m = AudioMixer::Current()) m->Stop(*this);
}

bool AudioSource::MainSounding() const {
    return playing_ && (playingLoop_ || Time::unscaledTime() < mainEnds_);
}

bool AudioSource::Sounding() const { return MainSounding() || Time::unscaledTime() < oneShotsEnd_; }

bool AudioSource::isPlaying() const {
    return (clip && MainSounding()) || Time::unscaledTime() < oneShotsEnd_;
}

void AudioSource::SetMute(bool m) {
    mute = m;
    PushVolume();
}

void AudioSource::SetVolume(float v) {
    volume = Clamp01(v);
    PushVolume();
}

void AudioSource::PushVolume() {
    const float v = EffectiveVolume();
    if (v == sentVolume_ || !Sounding()) return;
    sentVolume_ = v;
    if (AudioMixer* m = AudioMixer::Current()) m->SetVolume(*this, v);
}

void AudioSource::Start() {
    started_ = true;
    if (playOnAwake) Play();
}

void AudioSource::OnEnable() {
    // The first showing plays from Start, so a source set up just after AddComponent still plays.
    if (started_ && playOnAwake) Play();
}

void AudioSource::Update() { PushVolume(); }

}  // namespace bh
