/*
 * Builds the pause, settings, language, rename and customisation panels from settings.json,
 * together with the sign, the roof and the cameras that go with them. The builders store pointers
 * to their widgets in UIManager and add listeners that call back into it, so state and behaviour
 * live there and this code does the wiring. BuildSettings runs them in a set order, because panels
 * added later to the main canvas lie over earlier ones. The walls, the floor and the hall's root
 * are found by object name and the venue screen through the tablet, so these must exist before the
 * call.
 */
#include "content/hud/Settings.h"

#include <memory>
#include <string>
#include <vector>

#include "content/data/ContentData.h"
#include "content/hud/PanelParts.h"
#include "content/hud/Tablet.h"
#include "content/scene/Builders.h"
#include "content/sound/SoundDesk.h"
#include "game/business/TabletHandler.h"
#include "game/ui/UIManager.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/Translations.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"

namespace brass::content {
namespace {

using bh::Vec2;
using bh::Vec3;
using nlohmann::json;
using namespace parts;

constexpr Vec2 kWide{1200.f, 700.f};   // a panel in the middle of the screen
constexpr Vec2 kStrip{1700.f, 480.f};  // a panel along the foot of the screen, the view above it
constexpr Vec2 kRowButton{520.f, kTouch};
// The pause screen hides the hall and the HUD under it: nothing of either shows through its words.
const bh::Color kPauseBackdrop{0.05f, 0.06f, 0.09f, 1.f};
// Marks the current choice, both for languages and for logos.
const bh::Color kMarker{0.3f, 0.85f, 0.4f, 1.f};

// Makes a titled panel and returns it already hidden; callers go on adding children to it, and it
// appears when UIManager opens it. The title is 300 narrower than the panel, 900 on a 1200 one,
// which leaves 150 free on either side for a button in the corner.
bh::GameObject& PanelBox(bh::GameObject& parent, std::string name, Vec2 anchor, Vec2 pos, Vec2 size,
                         std::string_view title) {
    bh::GameObject& panel = Anchored(parent, name, anchor, pos, size);
    panel.AddComponent<bh::Image>().color = kPanel;
    Caption(Anchored(panel, name + "Title", kTop, {0.f, -30.f}, {size.x - 300.f, 90.f}), title, 60);
    panel.SetActive(false);
    return panel;
}

/// A labelled slider row: the label on the left, the slider on the right.
bh::Slider& SliderRow(bh::GameObject& panel, std::string name, std::string_view label, float y,
                      const json& range) {
    Caption(Anchored(panel, name + "Label", kTopLeft, {60.f, y}, {520.f, 100.f}), label, 48).alignment =
        bh::Text::Align::Left;
    // The label is 100 high and the track 40, so starting the track 30 lower puts both centres at
    // y - 50.
    bh::GameObject& track = Anchored(panel, name, kTopLeft, {600.f, y - 30.f}, {540.f, 40.f});
    track.AddComponent<bh::Image>().color = kTrack;
    auto& slider = track.AddComponent<bh::Slider>();
    // An empty range object gives a slider from 0 to 1, which is what the two volume rows rely on.
    slider.minValue = Num(range, "min", 0.f);
    slider.maxValue = Num(range, "max", 1.f);
    return slider;
}

/// A camera that frames part of the hall while a panel is open; switched off with its object until then.
bh::GameObject& FramingCamera(bh::Scene& s, std::string name, const json& d) {
    bh::GameObject& o = s.CreateObject(std::move(name));
    // The position has to be set before LookAt, because the direction is worked out from where the
    // object stands.
    o.transform().position(V3(At(d, "position")));
    o.transform().LookAt(V3(At(d, "lookAt"), {0.f, 0.f, 1.f}));
    o.AddComponent<bh::Camera>().depth = 5;
    o.SetActive(false);
    return o;
}

/// The style materials of a floor or roof: one per entry, with its preview picture.
/// Each style is its colour over its own texture (the floor's wood, tiles or carpet), when it names one.
void Styles(const json& list, const std::string& name, std::vector<std::shared_ptr<bh::Material>>& mats,
            std::vector<std::string>& sprites) {
    // Numbers the materials by place in the list: FloorStyle0, FloorStyle1 and so on. An entry
    // adds one item to mats and one to sprites, even when its sprite is missing, so the same index
    // always picks a material and its own preview.
    int i = 0;
    for (const auto& d : list) {
        auto mat = Paint(name + std::to_string(i++), Html(At(d, "color"), bh::Color::Gray()));
        if (const std::string texture = Str(d, "texture"); !texture.empty())
            mat->SetTexture("_MainTex", texture);
        mats.push_back(std::move(mat));
        sprites.push_back(Str(d, "sprite"));
    }
}

// The pause panel is the parent of both the menu and the settings screen, so switching it off
// hides everything under it. The menu sits in a container of its own so that it can be hidden
// apart from the settings.
void BuildPause(bh::GameObject& canvas, UIManager& ui, const json& data) {
    // The listeners run long after this function has returned, so they hold a copy of this
    // pointer. The UIManager has to outlive the buttons and sliders made here; the same goes for
    // the other builders.
    UIManager* m = &ui;
    bh::GameObject& pause = bh::MakePanel(canvas, "PausePanel", kPauseBackdrop).gameObject();
    // A CanvasGroup acts on the whole subtree, so the backdrop, menu and settings can be faded
    // together through this one component.
    ui.PauseGroup = &pause.AddComponent<bh::CanvasGroup>();
    ui.PausePanel = &pause;
    Caption(Anchored(pause, "PauseTitle", kTop, {0.f, -40.f}, {900.f, 120.f}), "PAUSED", 100);
    // Two columns under the title, so they fit a short landscape screen at a large UI scale: play and its
    // settings on the left, leaving and the links on the right.
    bh::GameObject& menu = bh::MakePanel(pause, "PauseMenu", bh::Color{0.f, 0.f, 0.f, 0.f}).gameObject();
    // The container is a fully transparent picture over the pause screen; left as a raycast target
    // it could swallow taps although nothing is seen there.
    menu.GetComponent<bh::Image>()->raycastTarget = false;
    ui.PauseMenu = &menu;
    constexpr float kColumn = 290.f, kTopRow = 100.f, kRowStep = 150.f;
    // The three arrays are read with the same index, so an entry has to be added, removed or moved
    // in all of them together, and the loop's count of 4 changed to match.
    const char* terms[] = {"RESUME", "SETTINGS", "LANGUAGE", "MAIN MENU"};
    const char* names[] = {"ResumeButton", "SettingsButton", "LanguageButton", "MainMenuButton"};
    std::function<void()> actions[] = {[m] { m->ResumeGame(); }, [m] { m->SetSettingsPanel(true); },
                                       [m] { m->SetLanguagePanel(true); }, [m] { m->MainMenu(); }};
    for (int i = 0; i < 4; ++i) {
        // The first three buttons go down the left column at y 100, -50 and -200. The fourth, MAIN
        // MENU, starts the right column at y 100.
        const Vec2 at =
            i < 3 ? Vec2(-kColumn, kTopRow - kRowStep * static_cast<float>(i)) : Vec2(kColumn, kTopRow);
        Key(menu, names[i], kCentre, at, kRowButton, terms[i]).AddListener(actions[i]);
    }
    // Counts the links. It is raised before it is used for the height, so the first link lands at
    // 100 - 150 = -50, just under MAIN MENU, and the second at -200. The object names use i - 1
    // and so start at Link0.
    int i = 0;
    for (const auto& link : At(data, "links")) {
        // Copied into a string that the listener then captures by value, as the JSON is gone once
        // BuildSettings returns.
        const std::string url = Str(link, "url");
        const Vec2 at{kColumn, kTopRow - kRowStep * static_cast<float>(++i)};
        Key(menu, "Link" + std::to_string(i - 1), kCentre, at, kRowButton, Str(link, "label"))
            .AddListener([m, url] { m->OpenURL(url); });
    }

    // The settings screen lies over the pause screen and closes back to it.
    bh::GameObject& settings = PanelBox(pause, "SettingsPanel", kCentre, {0.f, 0.f}, kWide, "SETTINGS");
    ui.SettingsPanel = &settings;
    // Five rows start at -140, -240, -340, -440 and -540. The last one ends 640 down in a panel
    // 700 high, which leaves just enough for the version line at the foot; a sixth row would need
    // a smaller gap or a taller panel.
    constexpr float kFirstRow = -140.f, kRowGap = 100.f;
    ui.FrameRateSlider =
        &SliderRow(settings, "FrameRateSlider", "FRAME RATE", kFirstRow, At(data, "frameRate"));
    ui.ShadowsSlider =
        &SliderRow(settings, "ShadowsSlider", "SHADOWS", kFirstRow - kRowGap, At(data, "shadows"));
    ui.CamSensSlider = &SliderRow(settings, "CamSensSlider", "LOOK SENSITIVITY", kFirstRow - 2.f * kRowGap,
                                  At(data, "camSensitivity"));
    // The volumes sit with the other settings; the sound desk binds them (kMusicSliderName,
    // kSoundSliderName).
    SliderRow(settings, kMusicSliderName, "MUSIC", kFirstRow - 3.f * kRowGap, json::object());
    // The reference to this slider is not kept: the object's name is the link to the code that
    // binds it, so the name constant must be used here as it is.
    SliderRow(settings, kSoundSliderName, "EFFECTS", kFirstRow - 4.f * kRowGap, json::object());
    // Frame rate and shadows move in whole steps, while look sensitivity stays continuous.
    ui.FrameRateSlider->wholeNumbers = ui.ShadowsSlider->wholeNumbers = true;
    ui.FrameRateSlider->AddListener([m](float v) { m->SetFrameRate(v); });
    ui.ShadowsSlider->AddListener([m](float v) { m->SetShadows(v); });
    ui.CamSensSlider->AddListener([m](float v) { m->SetCamSensitivity(v); });
    // Left empty here; the version string read on the next line is stored apart from the text that
    // shows it.
    ui.versionText = &Plain(Anchored(settings, "versionText", kBottom, {0.f, 8.f}, {600.f, 44.f}), "", 32);
    ui.versionName = Str(data, "version", "0");
    Key(settings, "CloseSettings", kTopRight, {-20.f, -20.f}, {kTouch, kTouch}, {}, "X").AddListener([m] {
        m->SetSettingsPanel(false);
    });
    // Hidden last, with its children in place, so the game does not start on the pause screen.
    pause.SetActive(false);
}

// Adds a button and a check mark for each language in the translation table. The position in the
// table ties them together: it is the index passed to SelectLanguage and also the index of the
// mark in ui.Toggle, so nothing else should be pushed there in between.
void BuildLanguages(bh::GameObject& canvas, UIManager& ui) {
    UIManager* m = &ui;
    bh::GameObject& panel = PanelBox(canvas, "LanguagePanel", kCentre, {0.f, 0.f}, kWide, "LANGUAGE");
    ui.LanguagePanel = &panel;
    const bh::Translations* table = bh::Translations::Current();
    if (!table) bh::Log::Error("no translation table: the language panel offers no language");
    // Stands in for the table's list when there is no table, so the loop runs zero times and the
    // panel still gets its DONE button. It is declared out here because the reference below may
    // refer to it until the function ends.
    const std::vector<bh::Language> none;
    const std::vector<bh::Language>& languages = table ? table->languages() : none;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        // Rows start 170 apart, at -170, -340, -510. The panel is 700 high with DONE at its foot
        // and does not scroll, so a longer list of languages needs another layout.
        const float y = -170.f - 170.f * static_cast<float>(i);
        const int index = static_cast<int>(i);
        // Each language is offered under its own name.
        Key(panel, "Language" + languages[i].code, kTop, {0.f, y}, kRowButton, {}, languages[i].name)
            .AddListener([m, index] { m->SelectLanguage(index); });
        // The button reaches 260 to the right of the centre and the mark is 50 wide around 330,
        // from 305 to 355, so it stands clear of the button.
        bh::GameObject& marker =
            Anchored(panel, "Selected" + languages[i].code, kTop, {330.f, y - 45.f}, {50.f, 50.f});
        Picture(marker, kMarker, "icon/check");
        marker.SetActive(false);
        ui.Toggle.push_back(&marker);
    }
    Key(panel, "CloseLanguage", kBottom, {0.f, 40.f}, {400.f, kTouch}, "DONE").AddListener([m] {
        m->SetLanguagePanel(false);
    });
}

// Builds the sign in the scene first, then the panel that edits it. The logos must be loaded into
// ui.logoSprites before the panel's loop, which makes one choice per logo.
void BuildRename(bh::Scene& s, bh::GameObject& canvas, UIManager& ui, const json& data) {
    UIManager* m = &ui;
    // The venue's sign over the entrance, with its name and logo.
    const json& sign = At(data, "sign");
    const Vec3 size = V3(At(sign, "size"), {3.f, 0.7f, 0.1f});
    bh::GameObject& board = s.CreateObject("GymSign");
    board.transform().position(V3(At(sign, "position")));
    // The slab is a child with its own size, while the board's transform is left unscaled. The
    // name and logo hang on the board and so are not stretched with the slab.
    Solid(s, "SignBoard", &board.transform(), Vec3(0.f), size, Paint("SignBoard", Html(At(sign, "color"))));
    bh::GameObject& name = s.CreateObject("gymNameText", &board.transform());
    // Shifted right by half the sign's height to leave room for the logo, and set in front of the
    // slab, whose face towards -z is only half its depth from the centre.
    name.transform().localPosition({size.y * 0.5f, 0.f, -size.z});
    ui.gymNameText = &Plain(name, UIManager::kDefaultGymName, 64);
    bh::GameObject& logo = s.CreateObject("SignLogo", &board.transform());
    // Puts the logo in a square at the left end, as wide as the sign is high. With the default 3 x
    // 0.7 x 0.1 its centre is at x = -1.5 + 0.35 = -1.15 and z = -0.05 - 0.02 = -0.07, just off
    // the face so that the two surfaces do not fight.
    logo.transform().localPosition({-size.x * 0.5f + size.y * 0.5f, 0.f, -size.z * 0.5f - 0.02f});
    // Upright on the sign's face, beside the name.
    logo.transform().localScale({size.y * 0.8f, size.y * 0.8f, 1.f});
    ui.gymLogoSign = &logo.AddComponent<bh::SpriteRenderer>();
    ui.gymLogoSign->sortingOrder = 1;
    ui.RenameCam = &FramingCamera(s, "RenameCam", At(data, "renameCam"));

    // Entries that are not strings are dropped before they get an index, so logo numbers count the
    // list in ui.logoSprites and not the JSON array.
    for (const auto& l : At(data, "logos"))
        if (l.is_string()) ui.logoSprites.push_back(l.get<std::string>());
    bh::GameObject& panel = PanelBox(canvas, "ChangePanel", kBottom, {0.f, 20.f}, kStrip, "NAME YOUR VENUE");
    ui.ChangePanel = &panel;
    KeepWhole(panel);
    bh::GameObject& field = Anchored(panel, "NameField", kTopLeft, {60.f, -130.f}, {700.f, 110.f});
    field.AddComponent<bh::Image>().color = bh::Color::White();
    ui.nameField = &field.AddComponent<bh::InputField>();
    ui.nameField->characterLimit = Num(data, "nameLimit", 16);
    // Both listeners call changeName, so the name follows the typing and is handed over once more
    // when editing ends; it has to accept the same text twice.
    ui.nameField->AddValueChangedListener([m](const std::string& n) { m->changeName(n); });
    ui.nameField->AddEndEditListener([m](const std::string& n) { m->changeName(n); });
    for (std::size_t i = 0; i < ui.logoSprites.size(); ++i) {
        const int index = static_cast<int>(i);
        // Choices go from left to right in steps of 170: 820, 990, 1160. The preview sits at the
        // right end of the same strip, which limits how many logos fit.
        const Vec2 at{820.f + 170.f * static_cast<float>(i), -130.f};
        bh::GameObject& choice = Anchored(panel, "Logo" + std::to_string(i), kTopLeft, at, {kTouch, kTouch});
        choice.AddComponent<bh::Image>().color = kCard;
        choice.AddComponent<bh::Button>().AddListener([m, index] { m->selectLogo(index); });
        Picture(Filling(choice, "Picture"), bh::Color::White(), ui.logoSprites[i]);
        bh::GameObject& marker = Anchored(choice, "Selected", kBottom, {0.f, -20.f}, {kTouch, 12.f});
        Picture(marker, kMarker);
        marker.SetActive(false);
        // Pushed in the same order as the logos, so a logo's index also finds its marker.
        ui.logoSelections.push_back(&marker);
    }
    ui.gymLogoImg = &Picture(Anchored(panel, "gymLogoImg", kTopRight, {-60.f, -130.f}, {kTouch, kTouch}),
                             bh::Color::White());
    Key(panel, "RenameDone", kBottom, {0.f, 30.f}, {400.f, kTouch}, "DONE").AddListener([m] {
        m->SetRenamePanel(false);
    });
}

/// One row of the customisation panel: a left arrow, the style's preview, a right arrow.
bh::Image& StyleRow(bh::GameObject& panel, std::string name, std::string_view label, float x,
                    std::function<void(bool)> toggle) {
    // The label spans the row below it: arrow at x, preview at x + 170, second arrow at x + 340.
    // The left arrow calls toggle with true and the right one with false; both listeners keep
    // their own copy of it.
    Caption(Anchored(panel, name + "Label", kTopLeft, {x, -120.f}, {480.f, 70.f}), label, 44);
    Key(panel, name + "Left", kTopLeft, {x, -200.f}, {kTouch, kTouch}, {}, "<").AddListener([toggle] {
        toggle(true);
    });
    bh::Image& preview = Picture(
        Anchored(panel, name + "Image", kTopLeft, {x + 170.f, -200.f}, {kTouch, kTouch}), bh::Color::White());
    Key(panel, name + "Right", kTopLeft, {x + 340.f, -200.f}, {kTouch, kTouch}, {}, ">")
        .AddListener([toggle] { toggle(false); });
    return preview;
}

// Collects the surfaces to be restyled, loads the styles for them and builds the two strips. The
// starting style indexes are stored but no style is put on a surface here: the roof begins with
// its plain white paint and the floor as it was found.
void BuildCustomisation(bh::Scene& s, bh::GameObject& canvas, UIManager& ui, const json& data) {
    UIManager* m = &ui;
    // The hall's walls share one material; the floor and the roof each have a renderer of their own.
    if (bh::GameObject* wall = s.FindAny("WallNorth"))
        if (auto* r = wall->GetComponent<bh::MeshRenderer>()) ui.WallMat = r->material();
    if (bh::GameObject* floor = s.FindAny("Floor")) ui.FloorMat = floor->GetComponent<bh::MeshRenderer>();
    // Taken as a copy, because the loaded document is a temporary that is gone at the end of this
    // line.
    const json hall = At(LoadJson("brasshall.json"), "hall");
    // The roof is 0.1 thick and centred 0.05 above the hall's height, so its underside meets the
    // top of the walls: a hall 4 high gets a roof from 4.0 to 4.1.
    const Vec3 size = V3(At(hall, "size"), {24.f, 4.f, 20.f});
    bh::GameObject* hallRoot = s.FindAny("Hall");
    // The roof lets the sun through: it casts no shadow over the hall.
    bh::GameObject& roof =
        Solid(s, "Roof", hallRoot ? &hallRoot->transform() : nullptr, {0.f, size.y + 0.05f, 0.f},
              {size.x, 0.1f, size.z}, Paint("Roof", bh::Color::White()));
    ui.RoofMat = roof.GetComponent<bh::MeshRenderer>();
    ui.RoofMat->castShadows = false;
    Styles(At(data, "floors"), "FloorStyle", ui.FloorMats, ui.FloorSprites);
    Styles(At(data, "roofs"), "RoofStyle", ui.RoofMats, ui.RoofSprites);
    ui.FloorIndex = Num(data, "FloorIndex", 0);
    ui.RoofIndex = Num(data, "RoofIndex", 0);
    ui.WallCam = &FramingCamera(s, "WallCam", At(data, "wallCam"));

    bh::GameObject& panel = PanelBox(canvas, "CustomizationPanel", kBottom, {0.f, 20.f}, kStrip, "CUSTOMISE");
    ui.CustomizationPanel = &panel;
    KeepWhole(panel);
    Key(panel, "WallColorButton", kTopLeft, {60.f, -200.f}, {420.f, kTouch}, "WALL COLOUR").AddListener([m] {
        m->SetWallColorPanel(true);
    });
    // The arrow's direction goes straight through as left: true from "<", false from ">".
    ui.FloorImage = &StyleRow(panel, "Floor", "FLOOR", 560.f, [m](bool left) { m->ToggleFloor(left); });
    ui.RoofImage = &StyleRow(panel, "Roof", "ROOF", 1100.f, [m](bool left) { m->ToggleRoof(left); });
    ui.CustomDoneBtn =
        &Key(panel, "CustomDoneBtn", kBottom, {0.f, 20.f}, {400.f, kTouch - 20.f}, "DONE").gameObject();
    ui.CustomDoneBtn->GetComponent<bh::Button>()->AddListener([m] { m->SetCustomizationPanel(false); });

    // Takes the same place and size as the customisation strip and is added after it, so it covers
    // that strip when both are open.
    bh::GameObject& colours =
        PanelBox(canvas, "ChangeColorPanel", kBottom, {0.f, 20.f}, kStrip, "WALL COLOUR");
    ui.ChangeColorPanel = &colours;
    bh::GameObject& picker = Anchored(colours, "FCP", kTop, {0.f, -130.f}, {1200.f, 90.f});
    ui.FCP = &picker.AddComponent<bh::ColorPicker>();
    // Shows the walls' present colour in the picker without running the listener, so building the
    // panel does not count as a colour change. With no wall material the picker keeps its own
    // colour.
    if (ui.WallMat) ui.FCP->SetColorWithoutNotify(ui.WallMat->color);
    ui.FCP->AddListener([m](bh::Color c) { m->changeWallColor(c); });
    Key(colours, "ColorDone", kBottom, {0.f, 20.f}, {400.f, kTouch - 20.f}, "OK").AddListener([m] {
        m->SetWallColorPanel(false);
    });
}

/// The tablet's venue screen: the way to the name-and-logo and customisation panels.
void BuildVenueScreen(TabletHandler& tablet, UIManager& ui) {
    // If the tablet has no such screen, the two panels are still built and just these two ways
    // into them are left out, with no log entry.
    const int index = TabletScreenFor("venue");
    if (index < 0 || static_cast<std::size_t>(index) >= tablet.Screens.size()) return;
    bh::GameObject& screen = *tablet.Screens[static_cast<std::size_t>(index)];
    UIManager* m = &ui;
    // Centred at -320 and 320 with a width of 560, the two buttons leave a gap of 80 in the middle
    // of the screen.
    Key(screen, "RenameButton", kCentre, {-320.f, 0.f}, {560.f, 160.f}, "NAME AND LOGO").AddListener([m] {
        m->SetRenamePanel(true);
    });
    Key(screen, "CustomizeButton", kCentre, {320.f, 0.f}, {560.f, 160.f}, "CUSTOMISE").AddListener([m] {
        m->SetCustomizationPanel(true);
    });
}

}  // namespace

// Loads the JSON once and passes it to the builders, which copy whatever their listeners need
// later.
void BuildSettings(bh::Scene& s, UIManager& ui, TabletHandler& tablet) {
    const json data = LoadJson("settings.json");
    // These two values do not depend on a canvas, so they are read before the check below and take
    // effect even when the panels cannot be built.
    ui.lookSensitivityScale = Num(data, "lookSensitivityScale", ui.lookSensitivityScale);
    ui.pauseFadeSeconds = Num(data, "pauseFadeSeconds", ui.pauseFadeSeconds);
    // Returning here skips the sign, the roof and the cameras too, as they are made by the same
    // builders as the panels.
    if (!ui.MainCanvas) {
        bh::Log::Error("the HUD has no main canvas for the settings");
        return;
    }
    bh::GameObject& canvas = *ui.MainCanvas;
    BuildRename(s, canvas, ui, data);
    BuildCustomisation(s, canvas, ui, data);
    BuildVenueScreen(tablet, ui);
    // The pause screen and the language panel lie over everything else of the HUD.
    BuildPause(canvas, ui, data);
    BuildLanguages(canvas, ui);
    // The pause button belongs to the HUD built earlier; without it, or without a Button on it,
    // the pause screen exists but is not opened from here.
    if (ui.pauseButton)
        if (auto* b = ui.pauseButton->GetComponent<bh::Button>()) {
            UIManager* m = &ui;
            b->AddListener([m] { m->PauseGame(); });
        }
}

}  // namespace brass::content
