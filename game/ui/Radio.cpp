/*
 * Keeps the chosen station in the preferences and derives everything else from it. Start and each
 * button press go through setMusicUI, which repaints the station images and drives the music
 * source owned by the sound desk. Volume is left to that desk; this code only mutes and unmutes.
 */
#include "game/ui/Radio.h"

#include "game/core/Show.h"
#include "game/ui/SfxManager.h"
#include "platform/render/Color.h"
#include "platform/storage/Store.h"
#include "platform/storage/StoredNumber.h"

namespace brass {
namespace {
const bh::Color kIdleStation{1.f, 1.f, 1.f, 1.f};
const bh::Color kPlayingStation{0.f, 1.f, 0.f, 1.f};
}  // namespace

void Radio::Awake() { instance = this; }

void Radio::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Radio::Start() {
    if (RadioButton) {
        // Clearing first keeps one press worth one step, even if something was attached before.
        RadioButton->RemoveAllListeners();
        RadioButton->AddListener([this] { ChangeRadio(); });
    }
    if (SoundButton) {
        SoundButton->RemoveAllListeners();
        SoundButton->AddListener([this] { SetSoundPanel(true); });
    }
    if (CloseSoundButton) {
        CloseSoundButton->RemoveAllListeners();
        CloseSoundButton->AddListener([this] { SetSoundPanel(false); });
    }
    setMusicUI();
}

int Radio::music() const { return bh::StoredInt(kMusicOptionKey, 0, 0, kSilence); }
void Radio::music(int value) { bh::Prefs::SetInt(kMusicOptionKey, value); }

void Radio::ChangeRadio() {
    // Four states wrap around: from silence, (3 + 1) % 4 gives 0, the first station.
    music((music() + 1) % (kSilence + 1));
    setMusicUI();
}

void Radio::setMusicUI() {
    for (bh::Image* option : musicOptions)
        if (option) option->color = kIdleStation;
    Show(mute, false);
    SfxManager* sfx = SfxManager::instance;
    bh::AudioSource* source = sfx ? sfx->GymMusicSource : nullptr;
    const int station = music();
    if (station < kStations) {
        if (musicOptions[static_cast<std::size_t>(station)])
            musicOptions[static_cast<std::size_t>(station)]->color = kPlayingStation;
        // Without a sound desk the image is still marked; only playback is skipped.
        if (!source) return;
        source->SetMute(false);
        // A playlist shorter than the stations leaves that station silent.
        const auto index = static_cast<std::size_t>(station);
        source->clip = index < sfx->GymMusics.size() ? sfx->GymMusics[index] : nullptr;
        source->loop = true;
        source->Play();
    } else {
        // Muted rather than stopped; leaving silence assigns a clip and plays it anew.
        if (source) source->SetMute(true);
        Show(mute, true);
    }
}

void Radio::SetSoundPanel(bool status) { Show(SoundPanel, status); }

}  // namespace brass
