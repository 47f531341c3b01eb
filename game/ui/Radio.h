#pragma once
// The hall's radio and the sound panel it sits on: three stations and silence, cycled by the radio button,
// played on the sound desk's music source; the panel also holds the sound desk's two volume sliders.
#include <array>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace brass {

class Radio : public bh::Component {
public:
    static constexpr const char* kMusicOptionKey = "musicOption";
    static constexpr int kStations = 3;  // 0, 1, 2 play a track
    static constexpr int kSilence = 3;   // the radio is off

    std::array<bh::Image*, kStations> musicOptions{};  // one button image per station
    bh::GameObject* mute = nullptr;                    // shown while the radio is silent
    bh::Button* RadioButton = nullptr;                 // next station
    bh::GameObject* SoundPanel = nullptr;              // the radio and the volume sliders
    bh::Button* SoundButton = nullptr;                 // opens the panel from the HUD
    bh::Button* CloseSoundButton = nullptr;

    static inline Radio* instance = nullptr;

    /// The stored station; a stored index outside 0 to 3 reads as 0.
    int music() const;
    void music(int value);
    /// The next station: 0, 1, 2, silence, 0 again.
    void ChangeRadio();
    /// Marks the station's button and plays it from the start, or mutes the music for silence.
    void setMusicUI();
    void SetSoundPanel(bool status);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace brass
