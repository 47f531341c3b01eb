/*
 * Holds the one process-wide mixer pointer without owning it; SetCurrent replaces whatever was
 * there.
 */
#include "platform/audio/AudioMixer.h"

namespace bh {
namespace {
AudioMixer* g_current = nullptr;
}

AudioMixer::~AudioMixer() {
    if (g_current == this) g_current = nullptr;
}

AudioMixer* AudioMixer::Current() { return g_current; }
void AudioMixer::SetCurrent(AudioMixer* mixer) { g_current = mixer; }

}  // namespace bh
