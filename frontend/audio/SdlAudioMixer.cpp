/*
 * Plays audio sources through an SDL device whose callback mixes a shared list of voices. Starting
 * a sound fetches or renders its samples, works out its gains and then adds the voice under the
 * device lock; SetListener later moves the gains of the placed sources. The callback runs on SDL's
 * audio thread, so slow work such as synthesis and reading positions is done before the lock is
 * taken. Without a device the playing calls return early.
 */
#include "frontend/audio/SdlAudioMixer.h"

#include <algorithm>
#include <cstdint>

#include "content/sound/Sounds.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/scene/Transform.h"

namespace brass::desktop {
namespace {

std::uintptr_t OwnerOf(const bh::AudioSource& source) { return reinterpret_cast<std::uintptr_t>(&source); }

}  // namespace

SdlAudioMixer::SdlAudioMixer() {
    if (!OpenDevice()) {
        // No sound card: the dummy driver keeps the timing without a sound.
        if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // SDL chooses its audio driver when the subsystem starts, so the first attempt is shut
        // down before the hint is set and OpenDevice tries again.
        ownsSubsystem_ = false;
        const std::string why = SDL_GetError();
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!OpenDevice()) {
            if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            ownsSubsystem_ = false;
            driver_.clear();
            bh::Log::Warning("audio: no device ({}); playing silent", why);
        } else {
            bh::Log::Warning("audio: no device ({}); using the dummy driver", why);
        }
    }
    SetCurrent(this);
}

SdlAudioMixer::~SdlAudioMixer() {
    if (Current() == this) SetCurrent(nullptr);
    // Closing the device ends the callback, which must happen while the voices and the scratch
    // buffer still exist.
    if (device_) SDL_CloseAudioDevice(device_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioMixer::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    ownsSubsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = audio::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioMixer::Callback;
    want.userdata = this;
    // SDL converts to whatever the hardware takes, so the callback always sees 44.1 kHz stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
    if (device_ == 0) return false;
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    // Sized before the device is unpaused, since the callback may run from that moment: 1024
    // frames need 2048 floats.
    scratch_.assign(static_cast<std::size_t>(spec_.samples) * 2, 0.f);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioMixer::Callback(void* self, Uint8* stream, int len) {
    auto* m = static_cast<SdlAudioMixer*>(self);
    const std::size_t bytesPerFrame =
        m->spec_.format == AUDIO_S16SYS ? 2 * sizeof(Sint16) : 2 * sizeof(float);
    // len counts bytes. In the float format a stereo frame takes 8, so 8192 bytes are 1024 frames.
    const std::size_t frames = static_cast<std::size_t>(len) / bytesPerFrame;
    if (m->scratch_.size() < frames * 2) m->scratch_.resize(frames * 2);
    // SDL holds the device lock while it runs the callback, which keeps the main thread's locked
    // edits of voices_ out of the mix.
    audio::MixVoices(m->voices_, m->scratch_.data(), frames);
    if (m->spec_.format == AUDIO_S16SYS) {
        auto* out = reinterpret_cast<Sint16*>(static_cast<void*>(stream));
        // MixVoices has clamped the samples to [-1, 1], so the product fits in 16 bits.
        for (std::size_t i = 0; i < frames * 2; ++i) out[i] = static_cast<Sint16>(m->scratch_[i] * 32767.f);
    } else {
        SDL_memcpy(stream, m->scratch_.data(), frames * 2 * sizeof(float));
    }
}

audio::Samples SdlAudioMixer::ClipSamples(const bh::AudioClip& clip) {
    // The same clip name with another duration is rendered separately, and the line break keeps
    // the name's last digits apart from the duration.
    const std::string key = clip.name + '\n' + std::to_string(clip.duration);
    auto it = clips_.find(key);
    if (it != clips_.end()) return it->second;
    auto samples = std::make_shared<const std::vector<float>>(
        content::RenderClip(clip.name, clip.duration, audio::kSampleRate));
    clips_.emplace(key, samples);
    return samples;
}

void SdlAudioMixer::StartVoice(const bh::AudioSource& source, const bh::AudioClip& clip, float volume,
                               bool loop, bool main) {
    if (!device_) return;
    audio::Voice v;
    v.samples = ClipSamples(clip);
    v.volume = std::max(volume, 0.f);
    // A one-shot keeps its scale against the source, so a later volume change (or unmuting) applies to it.
    const float sourceVolume = source.EffectiveVolume();
    // A one-shot started at 0.3 on a source at 0.6 gets scale 0.5. With the source at 0 there is
    // no ratio to take, so the scale is 1.
    v.scale = sourceVolume > 0.f ? v.volume / sourceVolume : 1.f;
    v.loop = loop;
    v.owner = OwnerOf(source);
    v.main = main;
    v.gain = Placement(source);
    if (source.spatialBlend > 0.f) placed_[v.owner] = bh::Ref<const bh::AudioSource>(source);
    SDL_LockAudioDevice(device_);
    audio::AddVoice(voices_, std::move(v));
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioMixer::Play(const bh::AudioSource& source, const bh::AudioClip& clip, float volume, bool loop) {
    StartVoice(source, clip, volume, loop, true);
}

void SdlAudioMixer::PlayOneShot(const bh::AudioSource& source, const bh::AudioClip& clip, float volume) {
    StartVoice(source, clip, volume, false, false);
}

void SdlAudioMixer::Stop(const bh::AudioSource& source) {
    if (!device_) return;
    placed_.erase(OwnerOf(source));
    SDL_LockAudioDevice(device_);
    audio::StopOwner(voices_, OwnerOf(source));
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioMixer::SetVolume(const bh::AudioSource& source, float effectiveVolume) {
    if (!device_) return;
    // Worked out before the lock so the callback waits for as little as possible. A volume change
    // therefore also refreshes the source's placement.
    const audio::StereoGain gain = Placement(source);
    SDL_LockAudioDevice(device_);
    audio::SetOwnerVolume(voices_, OwnerOf(source), effectiveVolume);
    audio::SetOwnerGain(voices_, OwnerOf(source), gain);
    SDL_UnlockAudioDevice(device_);
}

audio::StereoGain SdlAudioMixer::Placement(const bh::AudioSource& source) const {
    if (!hasListener_ || !(source.spatialBlend > 0.f)) return {};
    return audio::Spatialize(listener_, listenerRight_, source.transform().position(), source.spatialBlend);
}

void SdlAudioMixer::SetListener(bh::Vec3 position, bh::Vec3 right) {
    hasListener_ = true;
    listener_ = position;
    listenerRight_ = right;
    if (!device_ || placed_.empty()) return;
    // Read every position here, then hand the gains over in one short lock.
    std::vector<std::pair<std::uintptr_t, audio::StereoGain>> gains;
    gains.reserve(placed_.size());
    for (auto it = placed_.begin(); it != placed_.end();) {
        if (const bh::AudioSource* s = it->second.get()) {
            gains.emplace_back(it->first, Placement(*s));
            ++it;
        } else {
            it = placed_.erase(it);  // destroyed: what it still sounds stays where it was
        }
    }
    std::vector<std::uintptr_t> silent;
    SDL_LockAudioDevice(device_);
    // An owner that has no voice left is noted here and dropped from placed_ after the unlock, so
    // finished sounds are not followed for ever.
    for (const auto& [owner, gain] : gains)
        if (!audio::SetOwnerGain(voices_, owner, gain)) silent.push_back(owner);
    SDL_UnlockAudioDevice(device_);
    for (const std::uintptr_t owner : silent) placed_.erase(owner);
}

std::optional<audio::StereoGain> SdlAudioMixer::GainOf(const bh::AudioSource& source) const {
    if (!device_) return std::nullopt;
    std::optional<audio::StereoGain> gain;
    SDL_LockAudioDevice(device_);
    // MixVoices removes one-shots that have ended, so finding no voice means the source is silent.
    for (const audio::Voice& v : voices_)
        if (v.owner == OwnerOf(source)) {
            gain = v.gain;
            break;
        }
    SDL_UnlockAudioDevice(device_);
    return gain;
}

}  // namespace brass::desktop
