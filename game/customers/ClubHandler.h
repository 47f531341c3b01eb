#pragma once
// The night club: while it runs its dancers dance and its light colour cycles red, green, blue. Started and
// closed by the content's timed events; nothing in the game's rules depends on it.
#include <memory>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace brass {

class ClubHandler : public bh::Component {
public:
    /// The light material's glow; set to the light's colour so the club lights shine in the dark.
    static constexpr const char* kEmissionProperty = "_EmissionColor";

    std::shared_ptr<bh::Material> mat;  // the club light material whose colour cycles
    float colorChangeSpeed = 1.f;       // [per game second] change of a colour channel
    float r = 1.f, g = 0.f, b = 0.f;    // the colour now
    bool increasingR = false, increasingG = true, increasingB = false;  // which channel rises
    bool isNight = false;                                               // the club runs
    std::vector<bh::Animator*> MaleDancerNPC;    // bools "DanceM" and a "Blend" of 0 or 1
    std::vector<bh::Animator*> FemaleDancerNPC;  // bools "DanceF" and a "Blend" of 0 or 1
    bh::GameObject* DancingNPCs = nullptr;       // the dancers, shown while the club runs
    bh::AudioSource* DiscoMusic = nullptr;       // played while the club runs, when the content has one

    static inline ClubHandler* instance = nullptr;
    /// The light's colour while the club is shut.
    static constexpr bh::Color kRestColor{0.5f, 0.5f, 0.5f, 1.f};

    void StartClub();
    void CloseClub();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Paint(bh::Color c);
    void Dance(const std::vector<bh::Animator*>& dancers, const char* parameter);
};

}  // namespace brass
