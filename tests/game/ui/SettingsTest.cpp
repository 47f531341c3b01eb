/*
 * Drives the settings screens of a full game session the way a player does, and checks what the
 * UI, the store and the running game show afterwards. Each test starts a session through the
 * fixture's Start, which writes to the store before the hall loads. It then taps buttons found by
 * name or calls the UI manager directly, and some tests close the session and open another on the
 * same save file. The pause tests follow the global time scale, which the day-end screen and the
 * pause both set to 0. The last tests cover links, the tutorial's language and the translation
 * table.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/hud/Tablet.h"
#include "game/GameFixture.h"
#include "game/business/TabletHandler.h"
#include "game/progression/TutorialManager.h"
#include "platform/input/FirstPersonController.h"
#include "platform/scene/Time.h"
#include "platform/services/System.h"
#include "platform/services/Translations.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace brass::testing {
namespace {

/// The venue at noon with nobody coming, past the tutorial, on a save file so a test can quit and start
/// again.
class SettingsTest : public GameTest {
protected:
    // Each test gets a directory of its own, named after the process id and the test, so test
    // processes running side by side do not open each other's save. It is emptied first because a
    // process id can come round again and leave an old save in the way.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("brasshall-settings-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    // The base class is torn down before the directory goes, so whatever it closes can still reach
    // the save file.
    void TearDown() override {
        GameTest::TearDown();
        std::filesystem::remove_all(dir);
    }
    // The store is written between building the session and starting it, because the hall reads
    // its settings as it loads. The tutorial is marked done before beforeLoad runs, so a caller
    // can still overwrite that key. A failed ASSERT here leaves only this helper, not the test
    // that called it.
    void Start(const std::function<void(bh::Store&)>& beforeLoad = {}) {
        bh::Log::SetMinLevel(bh::LogLevel::Warning);
        content::SessionOptions options;
        options.saveFile = dir / "brasshall.db";
        // The new session is built before the pointer lets go of the old one. A caller that still
        // holds a session must therefore reset it first, or two would be open on one save file.
        session = std::make_unique<content::GameSession>(options);
        session->store().SetInt("MartTutorial", 1);
        if (beforeLoad) beforeLoad(session->store());
        ASSERT_TRUE(session->Start());
        session->Step();
        // The clock and the customers are held only after the first step, once the hall has
        // loaded; until then there is no manager to set.
        HoldClockAt(12.f);
        gm().stopCustomers = true;
    }
    /// Quits (the session saves on the way out) and starts again from the save.
    void Restart() {
        // The old session has to be gone before Start opens the file, since its save is written as
        // it closes. References taken from the UI before this call do not survive it.
        session.reset();
        Start();
    }
    // Also finds objects on panels that are closed, which the language test relies on when it
    // reads the resume button's label.
    bh::GameObject* Named(std::string_view name) {
        return session->engine().scenes().activeScene()->FindAny(name);
    }
    bh::FirstPersonController& look() { return *ui().movementController; }
    // The camera the main canvas is drawn for, which tells the tests whether the player's view or
    // a panel's own camera is in use.
    bh::Camera* CanvasCamera() { return ui().MainCanvas->GetComponent<bh::Canvas>()->worldCamera; }
    // Taps the HUD's tablet button, waits out the opening plus a tenth of a second, then taps the
    // header for the role. The screen number is checked against the header list before it is used
    // as an index.
    void OpenTabletOn(const char* role) {
        TabletHandler& tablet = *TabletHandler::Instance;
        ASSERT_TRUE(Tap(ui().TabletButton));
        StepSeconds(tablet.openSeconds + 0.1f);
        const auto screen = static_cast<std::size_t>(content::TabletScreenFor(role));
        ASSERT_LT(screen, tablet.HeaderButtons.size());
        ASSERT_TRUE(Tap(&tablet.HeaderButtons[screen]->gameObject()));
    }

    std::filesystem::path dir;
};

// Nothing is stored except the finished tutorial, so each value here is a default. The version
// check asks only for a leading "v": rfind with position 0 can match nowhere but at the start.
TEST_F(SettingsTest, ANewPlayerStartsWithTheDefaults) {
    Start();
    EXPECT_EQ(ui().gymNameText->text, "ARCADE");
    EXPECT_EQ(ui().GymLogo(), 0);
    EXPECT_TRUE(ui().logoSelections[0]->activeSelf());
    EXPECT_EQ(gm().MainLight->shadows, bh::Light::Shadows::None) << "shadows are off";
    EXPECT_FLOAT_EQ(ui().FrameRateSlider->value(), 2.f);
    EXPECT_FLOAT_EQ(ui().CamSensSlider->value(), 15.f);
    EXPECT_FLOAT_EQ(look().lookSensitivityX, 0.15f) << "15 in the setting's unit, 0.15 for the controller";
    EXPECT_FLOAT_EQ(look().lookSensitivityY, 0.15f);
    EXPECT_EQ(ui().versionText->text.rfind("v", 0), 0u);
    EXPECT_EQ(bh::Translations::Current()->language(), "en");
}

// Sets everything through the controls, restarts, and reads back both the control and the thing it
// governs. A setting that was saved but not applied on load, or shown on its slider only, fails
// here.
TEST_F(SettingsTest, EverySettingIsStoredAndAppliedAfterARestart) {
    Start();
    // As the player sets them: the sliders, the name field, a logo, the style arrows, a language.
    ui().FrameRateSlider->value(3.f);
    ui().ShadowsSlider->value(1.f);
    ui().CamSensSlider->value(22.5f);
    ui().SetRenamePanel(true);
    // Emptied first so that the typed characters make up the whole name and are not added to the
    // old one.
    ui().nameField->text("");
    ASSERT_TRUE(ui().nameField->TypeText("Brass Palace"));
    ui().nameField->Submit();
    ASSERT_TRUE(Tap(Named("Logo2")));
    ASSERT_TRUE(Tap(Named("RenameDone")));
    StepSeconds(0.6f);
    ui().SetCustomizationPanel(true);
    // The styles start at 0, so one step right gives floor 1, and one step left on the roof wraps
    // round to the last roof, as the asserts below confirm.
    ASSERT_TRUE(Tap(Named("FloorRight")));
    ASSERT_TRUE(Tap(Named("RoofLeft")));
    ASSERT_TRUE(Tap(ui().CustomDoneBtn));
    ui().SetLanguagePanel(true);
    ASSERT_TRUE(Tap(Named("Languagede")));
    ASSERT_TRUE(Tap(Named("CloseLanguage")));
    EXPECT_EQ(Named("ResumeButton")->transform().Find("Label")->gameObject().GetComponent<bh::Text>()->text,
              "FORTSETZEN")
        << "a hidden panel speaks the new language too";
    // Copied as plain numbers, because the UI manager they come from goes with the old session in
    // Restart.
    const int floor = ui().FloorIndex, roof = ui().RoofIndex;
    ASSERT_EQ(floor, 1);
    ASSERT_EQ(roof, static_cast<int>(ui().RoofMats.size()) - 1);

    Restart();
    EXPECT_FLOAT_EQ(ui().FrameRateSlider->value(), 3.f);
    EXPECT_FLOAT_EQ(ui().ShadowsSlider->value(), 1.f);
    // A slider at 1 must come back as hard shadows on the light itself; a new player's light has
    // none.
    EXPECT_EQ(gm().MainLight->shadows, bh::Light::Shadows::Hard);
    EXPECT_FLOAT_EQ(ui().CamSensSlider->value(), 22.5f);
    EXPECT_FLOAT_EQ(session->store().GetFloat("CamSensitivity", 0.f), 22.5f)
        << "stored in the setting's unit";
    // The slider's unit is a hundred times the controller's, so 22.5 becomes 0.225 on both axes.
    // Storing the controller's value instead would shrink the setting at each start.
    EXPECT_FLOAT_EQ(look().lookSensitivityX, 0.225f);
    EXPECT_FLOAT_EQ(look().lookSensitivityY, 0.225f);
    EXPECT_EQ(ui().gymNameText->text, "Brass Palace");
    EXPECT_EQ(ui().GymLogo(), 2);
    EXPECT_EQ(ui().gymLogoImg->sprite, ui().logoSprites[2]);
    EXPECT_EQ(ui().gymLogoSign->sprite, ui().logoSprites[2]);
    EXPECT_TRUE(ui().logoSelections[2]->activeSelf());
    EXPECT_FALSE(ui().logoSelections[0]->activeSelf());
    EXPECT_EQ(ui().FloorIndex, floor);
    EXPECT_EQ(ui().FloorMat->material(), ui().FloorMats[static_cast<std::size_t>(floor)]);
    EXPECT_EQ(ui().FloorImage->sprite, ui().FloorSprites[static_cast<std::size_t>(floor)]);
    EXPECT_EQ(ui().RoofIndex, roof);
    EXPECT_EQ(ui().RoofMat->material(), ui().RoofMats[static_cast<std::size_t>(roof)]);
    EXPECT_EQ(bh::Translations::Current()->language(), "de");
    // Entry 1 of the toggles marks German and entry 0 English; exactly the chosen one of the two
    // may be lit.
    EXPECT_TRUE(ui().Toggle[1]->activeSelf());
    EXPECT_FALSE(ui().Toggle[0]->activeSelf());
    EXPECT_EQ(TabletHandler::Instance->HeaderButtons[0]
                  ->transform()
                  .Find("Label")
                  ->gameObject()
                  .GetComponent<bh::Text>()
                  ->text,
              "STATIONEN");
}

// Styles and logos treat a bad index differently. A floor or roof outside its list falls back to
// the design-time style, while a logo is clamped to the nearest end.
TEST_F(SettingsTest, TheStyleArrowsWrapAndOutOfRangeStoredValuesShowTheDesignTimeStyle) {
    struct Case {
        const char* name;
        int floor, roof, logo;  // stored
        int floorShown, roofShown, logoShown;
    };
    const int design = 0;  // the styles' design-time index in settings.json
    // In the second row floor 7 and roof 3 both give style 0, but logo 9 gives 3, the last logo.
    // In the third row logo -2 gives 0, the first.
    const Case cases[] = {
        {"in range", 2, 1, 3, 2, 1, 3},
        {"beyond the styles and the logos", 7, 3, 9, design, design, 3},
        {"negative", -1, -5, -2, design, design, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Capturing by reference is sound here, as Start calls the lambda before it returns and
        // does not keep it.
        Start([&](bh::Store& s) {
            s.SetInt("Floor", c.floor);
            s.SetInt("Roof", c.roof);
            s.SetInt("Logo", c.logo);
        });
        EXPECT_EQ(ui().FloorIndex, c.floorShown);
        EXPECT_EQ(ui().FloorMat->material(), ui().FloorMats[static_cast<std::size_t>(c.floorShown)]);
        EXPECT_EQ(ui().RoofIndex, c.roofShown);
        EXPECT_EQ(ui().GymLogo(), c.logoShown);
        EXPECT_EQ(ui().gymLogoImg->sprite, ui().logoSprites[static_cast<std::size_t>(c.logoShown)]);
        // Closes this case's session before the next Start opens the same file. The next case then
        // overwrites all three keys, so nothing carries over between rows.
        session.reset();
    }
    // Three styles, the stored floor 2: right shows style 0, left then style 2 again.
    Start([](bh::Store& s) { s.SetInt("Floor", 2); });
    // The wrap below is worked out for three styles: from 2 a step right is 3, which becomes 0,
    // and a step left from 0 becomes 2.
    ASSERT_EQ(ui().FloorMats.size(), 3u);
    ui().ToggleFloor(false);
    EXPECT_EQ(ui().FloorIndex, 0);
    // The fallback of -1 keeps a missing key from passing as a stored 0.
    EXPECT_EQ(session->store().GetInt("Floor", -1), 0);
    ui().ToggleFloor(true);
    EXPECT_EQ(ui().FloorIndex, 2);
    EXPECT_EQ(ui().FloorMat->material(), ui().FloorMats[2]);
}

// The pause has to hand back the time scale it found, here 0, and not simply set 1. Otherwise the
// hall would run on behind the day-end screen.
TEST_F(SettingsTest, APauseOverTheDayEndScreenDoesNotStartTimeWhenItEnds) {
    Start();
    // The day-end screen stands time still; a pause over it and out again must leave it so.
    tm().IsEventsOn = tm().IsDayCycleOn = true;
    // Set just short of closing time, with the day cycle on, so that 1.6 seconds of stepping carry
    // the clock past it.
    tm().TimeOfDay(17.7f);
    StepSeconds(1.6f);
    ASSERT_TRUE(gm().GymTimeEnded);
    ASSERT_TRUE(Tap(ui().EndDayBtn));
    Frames(2);
    ASSERT_TRUE(ui().DayEndPanel->activeSelf());
    ASSERT_FLOAT_EQ(bh::Time::timeScale(), 0.f);
    ASSERT_TRUE(Tap(ui().pauseButton)) << "the HUD's pause button";
    EXPECT_TRUE(ui().PausePanel->activeSelf());
    EXPECT_FALSE(ui().PlayerCanvas->activeSelf());
    ASSERT_TRUE(Tap(Named("ResumeButton")));
    EXPECT_FLOAT_EQ(bh::Time::timeScale(), 0.f);
    EXPECT_TRUE(ui().DayEndPanel->activeSelf());
    // Closing the day is what sets time going again, so 1 is expected only from this tap onwards.
    ASSERT_TRUE(Tap(&ui().CloseDayButton->gameObject()));
    EXPECT_FLOAT_EQ(bh::Time::timeScale(), 1.f);
}

TEST_F(SettingsTest, ThePauseStopsGameTimeWhileItsOwnFadeRuns) {
    Start();
    ui().PauseGame();
    ui().PauseGame();  // a second pause does not take the pause's own 0 for the time to go back to
    const float before = tm().TimeOfDay();
    // The clock is free to run from here, so only the stopped game time can keep it at the value
    // read above. With the cycle off, the check would pass whatever the pause did.
    tm().IsDayCycleOn = true;
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(tm().TimeOfDay(), before) << "the clock stands still";
    EXPECT_FLOAT_EQ(ui().PauseGroup->alpha, 1.f) << "the fade runs on real time";
    ui().ResumeGame();
    // This is also where the double pause shows: had the second call remembered the 0 set by the
    // first, resuming would leave the game frozen.
    EXPECT_FLOAT_EQ(bh::Time::timeScale(), 1.f);
    EXPECT_TRUE(ui().PausePanel->activeSelf()) << "fading out";
    // The panel stays active for as long as it fades and is switched off at the end, within this
    // half second.
    StepSeconds(0.5f);
    EXPECT_FALSE(ui().PausePanel->activeSelf());
    EXPECT_TRUE(ui().PlayerCanvas->activeSelf());

    // Over the open tablet, which hides the HUD, the HUD stays hidden after the pause.
    ASSERT_TRUE(Tap(ui().TabletButton));
    StepSeconds(0.6f);
    // The pause must remember whether the HUD was showing. Switching it on at every resume would
    // draw it over the tablet.
    ui().PauseGame();
    ui().ResumeGame();
    EXPECT_FALSE(ui().PlayerCanvas->activeSelf());
    EXPECT_TRUE(TabletHandler::Instance->IsOpen());
}

// Time has been stopped twice, by the day's end and by the pause, and the scale is global, so it
// would outlive the hall and freeze the menu. After the change of scene only the session may be
// used, because the hall's managers are gone.
TEST_F(SettingsTest, TheMainMenuButtonLeavesForTheMenuWithTimeRunning) {
    Start();
    // From a pause over the day-end screen, which had stopped time.
    tm().IsEventsOn = tm().IsDayCycleOn = true;
    tm().TimeOfDay(17.7f);
    StepSeconds(1.6f);
    ASSERT_TRUE(Tap(ui().EndDayBtn));
    Frames(2);
    ASSERT_FLOAT_EQ(bh::Time::timeScale(), 0.f);
    ui().PauseGame();
    ASSERT_TRUE(Tap(Named("MainMenuButton")));
    Frames(2);
    EXPECT_EQ(UIManager::instance, nullptr) << "the hall is left";
    EXPECT_EQ(session->engine().scenes().activeScene()->name(), "MainMenu");
    EXPECT_FLOAT_EQ(bh::Time::timeScale(), 1.f);
}

// Both panels close the tablet, move the canvas to a camera of their own and, when done, put the
// tablet back. The renaming half also checks that the player object and the pause button are away
// meanwhile.
TEST_F(SettingsTest, TheNameAndCustomisationPanelsTakeTheViewAndGiveTheTabletBack) {
    Start();
    OpenTabletOn("venue");
    ASSERT_TRUE(Tap(Named("RenameButton")));
    StepSeconds(0.5f);
    EXPECT_FALSE(TabletHandler::Instance->IsOpen());
    EXPECT_TRUE(ui().ChangePanel->activeSelf());
    EXPECT_FALSE(ui().FPController->activeSelf());
    EXPECT_FALSE(ui().pauseButton->activeSelf());
    EXPECT_EQ(CanvasCamera(), ui().RenameCam->GetComponent<bh::Camera>());
    ASSERT_TRUE(Tap(Named("RenameDone")));
    EXPECT_TRUE(TabletHandler::Instance->IsOpen()) << "outside the tutorial the tablet comes back";
    EXPECT_TRUE(TabletHandler::Instance->Screens[0]->activeSelf());
    EXPECT_EQ(CanvasCamera(), ui().FpsCam);
    EXPECT_TRUE(ui().FPController->activeSelf());

    // The tablet is opening again, and its headers are tapped only after it has had time to
    // finish.
    StepSeconds(0.6f);
    ASSERT_TRUE(Tap(
        &TabletHandler::Instance->HeaderButtons[static_cast<std::size_t>(content::TabletScreenFor("venue"))]
             ->gameObject()));
    ASSERT_TRUE(Tap(Named("CustomizeButton")));
    EXPECT_TRUE(ui().CustomizationPanel->activeSelf());
    EXPECT_EQ(CanvasCamera(), ui().WallCam->GetComponent<bh::Camera>());
    ASSERT_TRUE(Tap(Named("WallColorButton")));
    EXPECT_FALSE(ui().CustomDoneBtn->activeSelf());
    // Hue 0 at full saturation and value is pure red. The wall must take it as base colour and as
    // emission, with the emission keyword on so that the second one has an effect.
    ui().FCP->SetHSV(0.f, 1.f, 1.f);
    EXPECT_EQ(ui().WallMat->color, bh::Color::Red());
    EXPECT_EQ(ui().WallMat->GetColor("_EmissionColor"), bh::Color::Red());
    EXPECT_TRUE(ui().WallMat->IsKeywordEnabled("_EMISSION"));
    ASSERT_TRUE(Tap(Named("ColorDone")));
    ASSERT_TRUE(Tap(ui().CustomDoneBtn));
    EXPECT_FALSE(ui().CustomizationPanel->activeSelf());
    EXPECT_TRUE(TabletHandler::Instance->IsOpen());
}

// One tap on a real link and three direct calls leave one opened address. The third call has a web
// scheme and is turned down for the space in it, so the scheme alone is not enough.
TEST_F(SettingsTest, OnlyWebLinksReachTheBrowser) {
    Start();
    auto* device = dynamic_cast<bh::HeadlessSystem*>(bh::SystemService::Current());
    ASSERT_NE(device, nullptr) << "the session installs a headless device";
    ui().PauseGame();
    ASSERT_TRUE(Tap(Named("Link0")));
    ui().OpenURL("file:///etc/passwd");
    ui().OpenURL("javascript:alert(1)");
    ui().OpenURL("https://example.org/a b");
    ASSERT_EQ(device->openedUrls().size(), 1u);
    EXPECT_EQ(device->openedUrls()[0].rfind("https://", 0), 0u);
}

// Builds its session by hand, since Start would mark the tutorial as done and the language panel
// would not come up. The choice must reach objectives set after the panel closes.
TEST_F(SettingsTest, TheTutorialSpeaksTheLanguageChosenOnItsFirstPanel) {
    bh::Log::SetMinLevel(bh::LogLevel::Warning);
    session = std::make_unique<content::GameSession>(content::SessionOptions{});
    ASSERT_TRUE(session->Start());
    session->Step();
    ASSERT_TRUE(ui().LanguagePanel->activeSelf()) << "a new player starts on the language panel";
    ASSERT_TRUE(Tap(Named("Languagede")));
    ASSERT_TRUE(Tap(Named("CloseLanguage")));
    StepSeconds(2.f);
    EXPECT_EQ(TutorialManager::instance->Objective(), "Ziel") << "the first objective, in German";
    EXPECT_EQ(session->store().GetString("Language", ""), "de");
}

TEST_F(SettingsTest, EveryTermShownHasATextInEveryLanguage) {
    Start();
    const bh::Translations& table = *bh::Translations::Current();
    // With a single language the loops below would say nothing about translation.
    ASSERT_GE(table.languages().size(), 2u);
    for (const std::string& term : table.Terms())
        for (const bh::Language& l : table.languages()) {
            // A term fails both when it is absent for the language and when its text is there but
            // empty.
            const auto words = table.Text(term, l.code);
            EXPECT_TRUE(words && !words->empty()) << "\"" << term << "\" has no text in " << l.name;
        }
    // Every text of the venue that carries a term, shown or hidden, once the counters have set theirs.
    StepSeconds(1.f);
    // Counts the texts that were really checked, so a search that finds few or none cannot pass
    // unnoticed.
    int terms = 0;
    // The argument takes in inactive objects, so closed panels are checked without being opened.
    for (const bh::Text* t : session->engine().scenes().activeScene()->FindObjectsOfType<bh::Text>(true)) {
        if (t->term.empty()) continue;
        ++terms;
        for (const bh::Language& l : table.languages())
            EXPECT_TRUE(table.Text(t->term, l.code))
                << t->gameObject().name << ": \"" << t->term << "\" is not in the table for " << l.name;
    }
    EXPECT_GT(terms, 40);
}

}  // namespace
}  // namespace brass::testing
