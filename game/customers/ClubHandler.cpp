#include "game/customers/ClubHandler.h"

#include "game/core/Show.h"
#include "game/customers/CrowdRandom.h"
#include "platform/scene/Time.h"

namespace brass {

void ClubHandler::Awake() {
    instance = this;
    Paint(kRestColor);
}

void ClubHandler::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ClubHandler::Paint(bh::Color c) {
    if (!mat) return;
    mat->color = c;
    mat->SetColor(kEmissionProperty, c);
}

void ClubHandler::Dance(const std::vector<bh::Animator*>& dancers, const char* parameter) {
    for (bh::Animator* a : dancers) {
        if (!a) continue;
        a->SetBool(parameter, true);
        // Which of the two dances: a whole number from 0 to 2, upper end excluded, so 0 or 1.
        a->SetFloat("Blend", static_cast<float>(CrowdRandom().Range(0, 2)));
    }
}

void ClubHandler::StartClub() {
    isNight = true;
    Show(DancingNPCs, true);
    Dance(MaleDancerNPC, "DanceM");
    Dance(FemaleDancerNPC, "DanceF");
    // The cycle starts again from red; the rising channel stays where it was.
    r = 1.f, g = 0.f, b = 0.f;
    if (DiscoMusic) DiscoMusic->Play();
}

void ClubHandler::CloseClub() {
    isNight = false;
    Show(DancingNPCs, false);
    Paint(kRestColor);
    if (DiscoMusic) DiscoMusic->Stop();
}

void ClubHandler::Update() {
    if (!isNight) return;
    const float d = colorChangeSpeed * bh::Time::deltaTime();
    // The first rising channel grows; at full it hands the rise on to the next (R to G, G to B, B to R).
    if (increasingR) {
        r += d;
        if (r >= 1.f) r = 1.f, increasingR = false, increasingG = true;
    } else if (increasingG) {
        g += d;
        if (g >= 1.f) g = 1.f, increasingG = false, increasingB = true;
    } else if (increasingB) {
        b += d;
        if (b >= 1.f) b = 1.f, increasingB = false, increasingR = true;
    }
    // Every channel not rising fades (it may end a frame a little below 0).
    if (!increasingR && r > 0.f) r -= d;
    if (!increasingG && g > 0.f) g -= d;
    if (!increasingB && b > 0.f) b -= d;
    Paint(bh::Color{r, g, b, 1.f});
}

}  // namespace brass
