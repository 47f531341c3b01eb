/*
 * Builds the scene's audio sources and the controls that drive them, then hands their addresses to
 * the game's components. BuildSoundDesk fills SfxManager from the sound library and the venue's
 * music, adds the player for game sounds, and lays out a hidden radio panel with the button that
 * opens it. It looks up two sliders on the settings screen, so that screen has to be built before
 * it runs. BuildRateUs is independent of it and adds tappable stars to an existing panel.
 */
#include "content/sound/SoundDesk.h"

#include <string>

#include "content/hud/CounterViewHud.h"
#include "content/hud/ModalScrim.h"
#include "content/sound/Sounds.h"
#include "game/ui/GamesAudio.h"
#include "game/ui/Radio.h"
#include "game/ui/RateUsScript.h"
#include "game/ui/SfxManager.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace brass::content {
namespace {

using bh::Vec2;

constexpr float kTouch = 140.f;  // touch targets are at least 120 px
constexpr int kStars = 5;
const bh::Color kPanel{0.08f, 0.09f, 0.13f, 0.92f};
const bh::Color kButton{0.96f, 0.62f, 0.14f, 1.f};
const bh::Color kTrack{0.f, 0.f, 0.f, 0.55f};
const bh::Color kStarLit{1.f, 0.84f, 0.2f, 1.f};

bh::AudioSource& Source(bh::Scene& s, bh::Transform& parent, const char* name) {
    auto& source = s.CreateObject(name, &parent).AddComponent<bh::AudioSource>();
    source.spatialBlend = 0.f;  // heard the same everywhere
    return source;
}

/// A button anchored at `anchor` of its parent, its pivot on that anchor.
bh::Button& Anchored(bh::GameObject& parent, std::string name, std::string label, Vec2 anchor, Vec2 pos,
                     Vec2 size, int fontSize = 40) {
    bh::Button& b = bh::MakeButton(parent, std::move(name), std::move(label), pos, size);
    auto& r = *b.GetComponent<bh::RectTransform>();
    // Anchor and pivot are the same point, so pos is the gap between matching corners or edges:
    // anchor (1, 1) with pos (-20, -20) puts the button's top right corner 20 units inside its
    // parent's.
    r.anchorMin = r.anchorMax = r.pivot = anchor;
    b.GetComponent<bh::Image>()->color = kButton;
    auto* text = b.transform().Find("Label")->gameObject().GetComponent<bh::Text>();
    text->fontSize = fontSize;
    // A word goes through the translation table; a symbol ("X") stays as it is.
    if (text->text.size() > 2) text->SetTerm(text->text);
    return b;
}

/// A volume slider of the settings screen, by name; none when the HUD has no settings screen.
bh::Slider* SettingsSlider(const UIManager& ui, const char* name) {
    // A missing panel and a missing row end the same way: an error is logged and the caller gets
    // null.
    bh::Transform* row = ui.SettingsPanel ? ui.SettingsPanel->transform().Find(name) : nullptr;
    if (!row) bh::Log::Error("the settings screen has no \"{}\"", name);
    return row ? row->gameObject().GetComponent<bh::Slider>() : nullptr;
}

}  // namespace

void BuildSoundDesk(bh::Scene& s, UIManager& ui, const GymManager& venue) {
    bh::GameObject& desk = s.CreateObject("SfxManager");
    auto& sfx = desk.AddComponent<SfxManager>();
    sfx.audioSource = &Source(s, desk.transform(), kEffectsSourceName);
    sfx.GymMusicSource = &Source(s, desk.transform(), kMusicSourceName);
    sfx.AmbienceSource = &Source(s, desk.transform(), kAmbienceSourceName);
    sfx.AmbienceSource->clip = SoundClip(kAmbienceSound);
    sfx.AmbienceSource->loop = true;
    sfx.GymMusics = venue.GymMusics;
    // Matched to kEffectSounds by position. The assertion below compares only the counts, so
    // reordering one list without the other still compiles and gives the fields the wrong clips.
    SfxManager::Clip* effects[] = {&sfx.cardSuccess, &sfx.checkout,  &sfx.cashTap,  &sfx.typing,
                                   &sfx.error,       &sfx.placeItem, &sfx.scanItem, &sfx.points,
                                   &sfx.levelUp,     &sfx.buttonTap, &sfx.BoxThrow, &sfx.swish,
                                   &sfx.happy};
    static_assert(std::size(effects) == kEffectSounds.size(), "one clip field per effect of the library");
    for (std::size_t i = 0; i < kEffectSounds.size(); ++i) *effects[i] = SoundClip(kEffectSounds[i]);

    bh::GameObject& games = s.CreateObject("GamesAudio");
    games.AddComponent<GamesAudio>()._audioSource = &Source(s, games.transform(), "GameSound");

    // The sound panel, over the hall, opened from the HUD.
    auto& radio = desk.AddComponent<Radio>();
    // Radio sits on the desk object and not on this panel, so closing the panel leaves the
    // component's own object active.
    bh::GameObject& panel =
        bh::MakeUiObject(*ui.MainCanvas, "SoundPanel", Vec2(0.5f), Vec2(0.5f), {0.f, 0.f}, {1300.f, 560.f});
    panel.AddComponent<bh::Image>().color = kPanel;
    bh::MakeText(panel, "SoundPanelTitle", "SOUND", {0.f, 200.f}, {1000.f, 100.f}, 64).SetTerm("SOUND");
    sfx.MusicSlider = SettingsSlider(ui, kMusicSliderName);
    sfx.SoundSlider = SettingsSlider(ui, kSoundSliderName);
    bh::MakeText(panel, "RadioLabel", "Radio", {-330.f, 20.f}, {300.f, 80.f}, 48).SetTerm("Radio");
    for (int i = 0; i < Radio::kStations; ++i) {
        // Boxes are 100 wide at a pitch of 130, starting at x = -60, then 70, then 200. The index
        // i also selects the slot in musicOptions, while the printed number is i + 1.
        bh::Image& station = bh::MakeImage(panel, "RadioStation" + std::to_string(i), "",
                                           {-60.f + 130.f * static_cast<float>(i), 20.f}, {100.f, 100.f});
        bh::MakeText(station.gameObject(), "Number", std::to_string(i + 1), {0.f, 0.f}, {100.f, 100.f}, 48)
            .color = bh::Color::Black();
        radio.musicOptions[static_cast<std::size_t>(i)] = &station;
    }
    bh::Text& off = bh::MakeText(panel, "RadioMute", "OFF", {330.f, 20.f}, {120.f, 100.f}, 48);
    off.SetTerm("OFF");
    radio.mute = &off.gameObject();
    radio.mute->GetComponent<bh::Text>()->color = bh::Color{1.f, 0.35f, 0.3f, 1.f};
    radio.RadioButton =
        &Anchored(panel, "RadioButton", "NEXT STATION", Vec2(0.5f, 0.f), {0.f, 60.f}, {480.f, kTouch}, 44);
    radio.CloseSoundButton =
        &Anchored(panel, "CloseSoundPanel", "X", Vec2(1.f), {-20.f, -20.f}, {kTouch, kTouch});
    radio.SoundPanel = &panel;
    // Closed at the start; the radio holds the panel's address and the buttons for opening and
    // closing it.
    panel.SetActive(false);
    // Over the hall it puts the HUD's buttons away, as the other panels that wait for an answer do.
    MakeModal(panel, ui.PlayerCanvas);
    radio.SoundButton = &Anchored(*ui.PlayerCanvas, kSoundButtonName, "SOUND", Vec2(1.f), {-680.f, -200.f},
                                  {kTouch, kTouch}, 34);
    // Put away at the counters with the HUD's other buttons of the hall, clear of the wish bubble.
    if (auto* counters = s.FindObjectOfType<CounterViewHud>(true))
        counters->PutAwayAtCounters({&radio.SoundButton->gameObject()});
}

void BuildRateUs(bh::Scene& s, UIManager& ui) {
    // Without the panel no RateUs object is created either.
    if (!ui.RateUsPanel) return;
    auto& rating = s.CreateObject("RateUs").AddComponent<RateUsScript>();
    rating.rateUs = ui.RateUsPanel;
    RateUsScript* r = &rating;
    for (int i = 0; i < kStars; ++i) {
        // Centres run from x = -300 to 300 in steps of 150, leaving 10 units between stars 140
        // wide. The handler captures the component pointer and the index by value because it
        // outlives this loop.
        bh::Button& b = bh::MakeButton(*ui.RateUsPanel, kRateStarName + std::to_string(i), "",
                                       {-300.f + 150.f * static_cast<float>(i), -120.f}, {kTouch, kTouch},
                                       [r, i] { r->FillStar(i); });
        b.GetComponent<bh::Image>()->color = kTrack;
        bh::GameObject& lit =
            bh::MakeImage(b.gameObject(), "Lit", "", {0.f, 0.f}, {100.f, 100.f}, kStarLit).gameObject();
        // The lit picture covers the middle of the button, so it must let touches through to the
        // button below it.
        lit.GetComponent<bh::Image>()->raycastTarget = false;
        lit.SetActive(false);
        // Pushed in index order, so star[i] belongs to the button that calls FillStar(i).
        rating.star.push_back(&lit);
    }
}

}  // namespace brass::content
