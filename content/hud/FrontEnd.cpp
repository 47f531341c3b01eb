/*
 * Builds the splash and main menu scenes in code, taking texts, the privacy link and reminder
 * settings from frontend.json. Both start from the same camera, canvas and backdrop, then add a
 * Splash or MainMenu component and hand it pointers to the widgets it drives. Missing or mistyped
 * data falls back to defaults, so either screen can be built without the file.
 */
#include "content/hud/FrontEnd.h"

#include <string>

#include "content/data/ContentData.h"
#include "content/hud/PanelParts.h"
#include "game/ui/DailyNotification.h"
#include "game/ui/LowMemory.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Splash.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace brass::content {
namespace {

using bh::Vec2;
using nlohmann::json;
using parts::kButton;
using parts::kTrack;

bool g_silenceLog = false;

const bh::Color kBackdrop{0.05f, 0.05f, 0.08f, 1.f};
const bh::Color kFill{0.3f, 0.75f, 1.f, 1.f};
constexpr float kTouch = 140.f;

// The order of the checks matters: a failed load gives a null document, and indexing a const
// document by an absent key is not allowed. A value of another type, such as a number, also yields
// the default.
std::string Text(const json& data, const char* key, const char* def) {
    return data.is_object() && data.contains(key) && data[key].is_string() ? data[key].get<std::string>()
                                                                           : def;
}

/// A full-screen canvas on a dark backdrop, with a camera so the renderer has a view to clear.
bh::GameObject& Screen(bh::Scene& s, const char* name) {
    s.CreateObject("Camera").AddComponent<bh::Camera>().gameObject().tag = "MainCamera";
    bh::Canvas& c = bh::MakeCanvas(name, 1);
    c.renderMode = bh::Canvas::RenderMode::ScreenSpaceOverlay;
    c.GetComponent<bh::RectTransform>()->Stretch();
    bh::MakePanel(c.gameObject(), "Backdrop", kBackdrop);
    return c.gameObject();
}

/// A loading bar at `y`: its track and the filled image inside it.
bh::Image& LoadingBar(bh::GameObject& parent, float y) {
    bh::GameObject& track =
        bh::MakeUiObject(parent, "LoadingBar", Vec2(0.5f), Vec2(0.5f), {0.f, y}, {900.f, 50.f});
    track.AddComponent<bh::Image>().color = kTrack;
    bh::Image& fill = bh::MakePanel(track, "loadingFill", kFill);
    // Filled type makes fillAmount decide how much of the image shows; it starts empty, and the
    // caller passes the returned image to the component that owns the loading.
    fill.type = bh::Image::Type::Filled;
    fill.fillAmount = 0.f;
    return fill;
}

bh::Button& MenuButton(bh::GameObject& parent, const char* name, const char* label, Vec2 pos) {
    bh::Button& b = bh::MakeButton(parent, name, label, pos, {520.f, kTouch});
    b.GetComponent<bh::Image>()->color = kButton;
    // Depends on MakeButton naming its caption child "Label".
    auto* text = b.transform().Find("Label")->gameObject().GetComponent<bh::Text>();
    text->fontSize = 56;
    // The English caption doubles as the translation term, so changing a label also changes the
    // key looked up.
    text->SetTerm(label);
    return b;
}

}  // namespace

// Call this before BuildSplash, which reads the flag once while building.
void SilenceLogFromSplash(bool on) { g_silenceLog = on; }

void BuildSplash(bh::Scene& s) {
    const json data = LoadJson("frontend.json");
    bh::GameObject& canvas = Screen(s, "SplashCanvas");
    bh::MakeText(canvas, "Title", Text(data, "splashTitle", "BRASSHALL"), {0.f, 120.f}, {1400.f, 200.f}, 140);
    auto& splash = canvas.AddComponent<Splash>();
    splash.loadingFill = &LoadingBar(canvas, -200.f);
    if (data.is_object() && data.contains("links") && data["links"].is_object()) {
        const std::string privacy = Text(data["links"], "privacy", "");
        if (!privacy.empty()) {
            Splash* sp = &splash;
            // The handler outlives this function, so it holds its own copy of the address and a
            // pointer to the component. Without an address in the data, no button is made.
            bh::Button& link = bh::MakeButton(canvas, "PrivacyLink", "Privacy", {0.f, -420.f}, {360.f, 90.f},
                                              [sp, privacy] { sp->OpenURL(privacy); });
            link.GetComponent<bh::Image>()->color = kTrack;
            auto* label = link.transform().Find("Label")->gameObject().GetComponent<bh::Text>();
            label->color = bh::Color::White();
            label->SetTerm("Privacy");
        }
    }
    if (g_silenceLog) s.CreateObject("LowMemory").AddComponent<LowMemory>();
}

void BuildMainMenu(bh::Scene& s) {
    const json data = LoadJson("frontend.json");
    bh::GameObject& canvas = Screen(s, "MenuCanvas");
    bh::MakeText(canvas, "Title", Text(data, "menuTitle", "BRASSHALL"), {0.f, 330.f}, {1400.f, 180.f}, 130);
    auto& menu = canvas.AddComponent<MainMenu>();
    menu.CashText = &bh::MakeText(canvas, "CashText", "0$", {0.f, 170.f}, {800.f, 110.f}, 80);
    menu.PlayBtn = &MenuButton(canvas, kPlayButtonName, "PLAY", {0.f, -20.f});
    menu.ExitBtn = &MenuButton(canvas, kExitButtonName, "QUIT", {0.f, -200.f});
    // Created after the title and buttons, so as a later sibling it covers them when shown. Its
    // text and bar are its children and appear and vanish with it.
    bh::GameObject& loading = bh::MakePanel(canvas, "Loading", kBackdrop).gameObject();
    bh::MakeText(loading, "LoadingText", "LOADING...", {0.f, 100.f}, {900.f, 140.f}, 90)
        .SetTerm("LOADING...");
    menu.loadingFill = &LoadingBar(loading, -100.f);
    menu.Loading = &loading;
    // Hidden only after its contents are built; MainMenu holds the pointer needed to show it.
    loading.SetActive(false);

    auto& reminder = s.CreateObject("DailyNotification").AddComponent<DailyNotification>();
    reminder.Title = Text(data, "productName", "Brasshall");
    reminder.MessageText = Text(data, "reminderText", "");
    // Only a JSON integer replaces the component's own default: 12 is taken, while 12.5 or "12"
    // leaves Hours as it was.
    if (data.is_object() && data.contains("reminderHours") && data["reminderHours"].is_number_integer())
        reminder.Hours = data["reminderHours"].get<int>();
}

}  // namespace brass::content
