// Every screen the game shows, laid out at every window and UI scale a player may have: no two visible
// interactive widgets overlap, and every text fits its box at its designed size. New screens join the table.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameSession.h"
#include "content/hud/FrontEnd.h"
#include "frontend/hud/Hud.h"
#include "frontend/hud/HudInput.h"
#include "frontend/hud/HudLayout.h"
#include "frontend/input/Controls.h"
#include "frontend/render/RenderLook.h"
#include "game/business/BillsHandler.h"
#include "game/business/LicenseManager.h"
#include "game/business/MarketingManager.h"
#include "game/business/TabletHandler.h"
#include "game/core/Show.h"
#include "game/counters/CashCounterManager.h"
#include "game/counters/GymShopManager.h"
#include "game/customers/Customer.h"
#include "game/customers/GymMachine.h"
#include "game/progression/TutorialManager.h"
#include "game/ui/MainMenu.h"
#include "game/ui/Radio.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/LevelUpManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/services/Translations.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace brass::desktop {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// A text may be drawn a little smaller than designed to fit; below this share it reads as squeezed.
constexpr float kMinFit = 0.9f;
// Widgets may touch; they overlap when they share more than this many pixels each way.
constexpr float kTouchPixels = 1.f;

// The desktop's window, the larger screens, and a phone turned on its side in the browser.
const Vec2 kWindows[] = {{1280.f, 720.f}, {1920.f, 1080.f}, {2400.f, 1080.f}, {915.f, 412.f}};
const float kScales[] = {0.75f, 1.f, 1.5f};

struct ScreenState {
    const char* name;
    std::function<void(content::GameSession&)> enter;
    bool worldOverlay = false;  // seen through the counter's camera, its world canvas flat over the view
    bool storeLicence = false;  // the store counter bought before the venue loads
    bool newPlayer = false;     // a new player's save: the tutorial runs
    // The panel that asks for an answer on this screen: it draws over everything of the HUD but the notices,
    // and everything of it lies inside it (its lists scroll).
    const char* panel = nullptr;
    const char* language = nullptr;  // the player's language; null: English
    bool menu = false;               // the main menu, reached through the splash screen
    const char* absent = nullptr;    // a text that would mislead on this screen
    bool frontEnd = false;           // the session starts on the splash screen, before the hall
    // What the row proves besides the layout, seen at kCheckWindow and UI scale 1 once the layout is checked.
    std::function<void(content::GameSession&)> check = {};
};

// What may lie over a panel: the notices and the cash bar's motion.
bool IsNotice(const bh::GameObject& o) {
    for (const bh::Transform* t = &o.transform(); t; t = t->parent()) {
        const std::string& n = t->gameObject().name;
        if (n == "ErrorText" || n == "NotEnoughCashError" || n == "NotificationBanner" ||
            n == "CashTransectionText" || n.rfind("Coin", 0) == 0 || n.rfind("Sparkle", 0) == 0)
            return true;
    }
    return false;
}

// English words that must not be left on screen once the player chose German (words of the HUD made up of
// a word and a number, and labels that once had no translation).
const char* const kEnglishOnly[] = {"Day ",          "Level ",        "SOUND",      "PLAY",    "QUIT",
                                    "LOADING",       "BOUGHT",        "LEVEL ",     "ECONOMY", "NO CUSTOMER",
                                    "OWNED",         "NEXT CUSTOMER", "ULTIMATE",   "Economy", "Ultimate",
                                    "ArcadeMachine", "ClawMachine",   "MotoGp",     "WATER",   "Water",
                                    "NEXT",          "DONE",          "arcade hall"};

const Vec2 kCheckWindow{1280.f, 720.f};

void StepSeconds(content::GameSession& s, float seconds) { s.engine().StepSeconds(seconds); }
bool Tap(bh::GameObject* o) {
    auto* b = o ? o->GetComponent<bh::Button>() : nullptr;
    return b && b->Click();
}

// The tablet's screens, in content/data/tablet.json's order (stations, licences, staff, marketing, bills,
// venue, products).
constexpr int kTabletScreens = 7;
constexpr int kLicencesScreen = 1;
constexpr int kBillsScreen = 4;

void OpenTabletOn(content::GameSession& s, int screen) {
    TabletHandler::Instance->OpenTablet();
    StepSeconds(s, 0.6f);
    TabletHandler::Instance->ShowScreen(screen);
    s.engine().StepFrames(2);
}

// Where the player would click `o`: the middle of its box as laid out now.
std::optional<Vec2> MiddleOf(const bh::Scene& scene, const bh::GameObject* o, bool overlay = false) {
    for (const HudNode& n : LayOutHud(scene, kCheckWindow, overlay))
        if (n.object == o) return (n.rect.min + n.rect.max) * 0.5f;
    return std::nullopt;
}

// A left click at `at`, as the window's event loop hands it to the desktop's controls.
void ClickAt(Controls& controls, const bh::Scene& scene, Vec2 at) {
    for (const bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
        controls.Handle(e, &scene, kCheckWindow, false);
    }
}

const bh::Scene& Active(content::GameSession& s) { return *s.engine().scenes().activeScene(); }

// The pointer as the desktop's controls leave it for the screen now: free for buttons, or captured.
bool PointerCaptured(Controls& controls, content::GameSession& s) {
    controls.Update(&Active(s), false);
    return controls.captured();
}

// A logo stands upright, facing `viewer`: its quad's top points up and its face is turned towards it.
void ExpectUpright(const bh::GameObject& logo, bh::Vec3 viewer, const std::string& what) {
    const bh::Mat4 m = SpriteMatrix(logo.transform().localToWorldMatrix(), false, false);
    const bh::Vec3 top = glm::normalize(bh::Vec3(m * glm::vec4(0.f, 1.f, 0.f, 0.f)));
    const bh::Vec3 face = glm::normalize(bh::Vec3(m * glm::vec4(0.f, 0.f, -1.f, 0.f)));
    EXPECT_GT(top.y, 0.99f) << what << " does not stand upright (its top points " << top.x << "," << top.y
                            << "," << top.z << ")";
    EXPECT_GT(glm::dot(face, glm::normalize(viewer - bh::Vec3(m[3]))), 0.5f)
        << what << " does not face " << viewer.x << "," << viewer.y << "," << viewer.z;
}

// The pause screen, once its fade (on real time) is over.
void PauseAndWait(content::GameSession& s) {
    UIManager::instance->PauseGame();
    StepSeconds(s, 0.5f);
}

// The membership counter's view with a customer at the front, asking for a membership; with `aimed`, the
// view ray still rests on the counter and the interact button shows.
void CustomerAtTheCounter(content::GameSession& s, bool aimed = true) {
    GymManager::instance->GenerateCustomerNow();
    StepSeconds(s, 20.f);
    CashCounterManager::Instance->StartRegister();
    StepSeconds(s, 1.f);
    UIManager::instance->interactButton->SetActive(aimed);
}

// The store counter's view with a customer from the membership queue at its front, as one sent on is,
// asking for a product.
void WishAtTheStore(content::GameSession& s, bool aimed = true) {
    GymManager::instance->GenerateCustomerNow();
    StepSeconds(s, 20.f);
    CashCounterManager& members = *CashCounterManager::Instance;
    GymShopManager& store = *GymShopManager::Instance;
    for (const auto& c : members.CustomerQueue) {
        c->transform().position(store.SlotPosition(store.QueueSize()));
        store.CustomerQueue.emplace_back(c);
    }
    members.CustomerQueue.clear();
    store.StartRegister();
    StepSeconds(s, 1.f);
    UIManager::instance->interactButton->SetActive(aimed);
}

// Past the language panel and the first lessons, to the step with the sale board's banner.
void ToTheTutorialBanner(content::GameSession& s) {
    UIManager::instance->SetLanguagePanel(false);  // the player's choice of language
    TutorialManager& t = *TutorialManager::instance;
    for (int guard = 0; t.step < 3 && guard < 10; ++guard) t.Continue();
    StepSeconds(s, 2.f);
}

// The licence lesson at its last step: the tablet open on the licence list, its hand on the licence it asks
// for, with that licence's price in hand.
void EnterLicenceLesson(content::GameSession& s) {
    GymManager::instance->Cash(10000.f);
    TutorialManager& t = *TutorialManager::instance;
    t.FirstLevelUpClosed();
    UIManager::instance->RateUsPanel->SetActive(false);  // the rating request answered
    s.engine().StepFrames(1);
    Tap(UIManager::instance->TabletButton);
    StepSeconds(s, 0.6f);
    Tap(&t.LicenseButton->gameObject());
    StepSeconds(s, 2.f);
}

std::vector<ScreenState> States() {
    std::vector<ScreenState> out{
        {"hall", [](content::GameSession&) {}},
        {"hall with every action offered",
         [](content::GameSession& s) {
             UIManager& ui = *UIManager::instance;
             for (bh::GameObject* o : {ui.interactButton, ui.PickupButton, ui.PlaceButton, ui.GarbageButton,
                                       ui.DropButton, ui.ToolsButton})
                 if (o) o->SetActive(true);
             s.engine().StepFrames(1);
         }},
        {"counter view",
         [](content::GameSession& s) {
             CashCounterManager::Instance->StartRegister();
             s.engine().StepFrames(2);
             // The view ray still rests on the counter: the interact button shows.
             UIManager::instance->interactButton->SetActive(true);
         },
         true},
        {"counter view with a customer", [](content::GameSession& s) { CustomerAtTheCounter(s); }, true,
         false, false, nullptr, nullptr, false, "Waiting for customers"},
        {"purchase panel",
         [](content::GameSession& s) {
             for (GymMachine* m : GymManager::instance->Machines)
                 if (!m->isPurchased) {
                     UIManager::instance->OpenPurchasePanel(*m);
                     break;
                 }
             s.engine().StepFrames(2);
         },
         false, false, false, "PurchasePanel"},
        {"day end",
         [](content::GameSession& s) {
             TimeManager::instance->TimeOfDay(17.7f);
             StepSeconds(s, 1.6f);
             // The closing's events are off here: the day's summary comes as END DAY brings it.
             UIManager::instance->StartRoutine(UIManager::instance->ShowDayEndScreen(0.f));
             StepSeconds(s, 0.5f);
         },
         false, false, false, "DayEndPanel"},
        {"level up",
         [](content::GameSession& s) {
             auto& levels = *LevelUpManager::instance;
             levels.Xp(levels.Threshold(0) / 2);
             StepSeconds(s, 3.1f);
         },
         false, false, false, "levelUpPanel"},
        {"daily tasks",
         [](content::GameSession& s) {
             UIManager::instance->openDailyMissions(true);
             s.engine().StepFrames(2);
         },
         false, false, false, "DailyMissionPanel"},
        {"achievements",
         [](content::GameSession& s) {
             UIManager::instance->openAchievements(true);
             s.engine().StepFrames(2);
         },
         false, false, false, "AchievementsPanel"},
        {"holiday panel",
         [](content::GameSession& s) {
             UIManager::instance->SetChristmasPanel(true);
             s.engine().StepFrames(2);
         },
         false, false, false, "ChristmasPanel"},
        {"store counter view",
         [](content::GameSession& s) {
             GymShopManager::Instance->StartRegister();
             s.engine().StepFrames(2);
             UIManager::instance->interactButton->SetActive(true);
         },
         true, true},
        {"store counter view with a wish", [](content::GameSession& s) { WishAtTheStore(s); }, true, true},
        {"bills with bills due",
         [](content::GameSession& s) {
             for (int day = 1; day <= 4; ++day) BillsHandler::instance->GenerateBill(day);
             // The player closes the notice of the new bills and opens the tablet to pay them.
             Tap(UIManager::instance->UnPaidBill->transform().Find("CloseUnPaidBill")
                     ? &UIManager::instance->UnPaidBill->transform().Find("CloseUnPaidBill")->gameObject()
                     : nullptr);
             OpenTabletOn(s, kBillsScreen);
         },
         false, false, false, "Tablet"},
        {"pause", [](content::GameSession& s) { PauseAndWait(s); }, false, false, false, "PausePanel"},
        {"settings over the pause",
         [](content::GameSession& s) {
             PauseAndWait(s);
             UIManager::instance->SetSettingsPanel(true);
             s.engine().StepFrames(2);
         },
         false, false, false, "SettingsPanel"},
        {"language panel",
         [](content::GameSession& s) {
             UIManager::instance->SetLanguagePanel(true);
             s.engine().StepFrames(2);
         }},
        {"rename panel",
         [](content::GameSession& s) {
             UIManager::instance->SetRenamePanel(true);
             StepSeconds(s, 0.6f);
         }},
        {"customisation panel",
         [](content::GameSession& s) {
             UIManager::instance->SetCustomizationPanel(true);
             StepSeconds(s, 0.6f);
         }},
        {"sound panel",
         [](content::GameSession& s) {
             if (Radio::instance) Radio::instance->SetSoundPanel(true);
             s.engine().StepFrames(2);
         },
         false, false, false, "SoundPanel"},
        {"first lesson",
         [](content::GameSession& s) {
             UIManager::instance->SetLanguagePanel(false);  // the player's choice of language
             StepSeconds(s, 2.f);
             ASSERT_TRUE(Shown(TutorialManager::instance->ObjectiveTutorial));
         },
         false, false, true},
        {"first lesson in German",
         [](content::GameSession& s) {
             UIManager::instance->SetLanguagePanel(false);
             StepSeconds(s, 2.f);
             ASSERT_TRUE(Shown(TutorialManager::instance->ObjectiveTutorial));
         },
         false, false, true, nullptr, "de"},
        {"tutorial banner", [](content::GameSession& s) { ToTheTutorialBanner(s); }, false, false, true},
        {"day end over the tutorial banner",
         [](content::GameSession& s) {
             ToTheTutorialBanner(s);
             UIManager::instance->StartRoutine(UIManager::instance->ShowDayEndScreen(0.f));
             StepSeconds(s, 0.5f);
         },
         false, false, true, "DayEndPanel"},
        {"purchase panel over the tutorial banner",
         [](content::GameSession& s) {
             ToTheTutorialBanner(s);
             UIManager::instance->OpenPurchasePanel(
                 "Bill 1", 100.f, [] {}, nullptr);
             s.engine().StepFrames(2);
         },
         false, false, true, "PurchasePanel"},
        {"licence needed over the licences",
         [](content::GameSession& s) {
             OpenTabletOn(s, kLicencesScreen);
             UIManager::instance->StartRoutine(
                 UIManager::instance->ShowError(LicenseManager::kExpansionNeeded));
             s.engine().StepFrames(2);
         },
         false, false, false, "Tablet"},
        {"short cash over the station store",
         [](content::GameSession& s) {
             GymManager::instance->Cash(0.f);
             OpenTabletOn(s, 0);
             for (GymMachine* m : GymManager::instance->Machines)
                 if (!m->isPurchased) {
                     UIManager::instance->OpenPurchasePanel(*m);
                     break;
                 }
             s.engine().StepFrames(1);
             Tap(UIManager::instance->PurchaseBtn ? &UIManager::instance->PurchaseBtn->gameObject()
                                                  : nullptr);
             s.engine().StepFrames(2);
         },
         false, false, false, "Tablet"},
        // The player chose German: no English word is left on these screens, and every text still fits.
        {"hall in German", [](content::GameSession&) {}, false, false, false, nullptr, "de", false, nullptr,
         false,
         [](content::GameSession& s) {
             // The names over the stations for sale, in the world, too.
             int labels = 0;
             for (const bh::Text* t : Active(s).FindObjectsOfType<bh::Text>())
                 if (t->gameObject().name == "PriceLabel") {
                     ++labels;
                     for (const char* english : kEnglishOnly)
                         EXPECT_EQ(t->text.find(english), std::string::npos)
                             << "\"" << t->text << "\" over a station is left in English";
                 }
             EXPECT_GT(labels, 0) << "no station for sale shows its name";
         }},
        {"sound panel in German",
         [](content::GameSession& s) {
             if (Radio::instance) Radio::instance->SetSoundPanel(true);
             s.engine().StepFrames(2);
         },
         false, false, false, "SoundPanel", "de"},
        {"settings in German",
         [](content::GameSession& s) {
             PauseAndWait(s);
             UIManager::instance->SetSettingsPanel(true);
             s.engine().StepFrames(2);
         },
         false, false, false, "SettingsPanel", "de"},
        {"store counter view in German",
         [](content::GameSession& s) {
             GymShopManager::Instance->StartRegister();
             s.engine().StepFrames(2);
         },
         true, true, false, nullptr, "de"},
        {"counter view in German",
         [](content::GameSession& s) {
             CashCounterManager::Instance->StartRegister();
             s.engine().StepFrames(2);
         },
         true, false, false, nullptr, "de"},
        {"bill notice in German",
         [](content::GameSession& s) {
             BillsHandler::instance->GenerateBill(1);
             s.engine().StepFrames(2);
         },
         false, false, false, "UnPaidBill", "de"},
        {"station store in German with a station bought",
         [](content::GameSession& s) {
             for (GymMachine* m : GymManager::instance->Machines)
                 if (!m->isPurchased) {
                     GymManager::instance->Cash(m->PurchasePrice);
                     UIManager::instance->OpenPurchasePanel(*m);
                     UIManager::instance->BuyRack();
                     break;
                 }
             OpenTabletOn(s, 0);
         },
         false, false, false, "Tablet", "de"},
        {"licences in German", [](content::GameSession& s) { OpenTabletOn(s, kLicencesScreen); }, false,
         false, false, "Tablet", "de"},
        {"counter view with a customer in German",
         [](content::GameSession& s) { CustomerAtTheCounter(s, false); }, true, false, false, nullptr, "de"},
        {"store counter view with a wish in German",
         [](content::GameSession& s) { WishAtTheStore(s, false); }, true, true, false, nullptr, "de"},
        {"purchase panel in German",
         [](content::GameSession& s) {
             for (GymMachine* m : GymManager::instance->Machines)
                 if (!m->isPurchased) {
                     UIManager::instance->OpenPurchasePanel(*m);
                     break;
                 }
             s.engine().StepFrames(2);
         },
         false, false, false, "PurchasePanel", "de"},
        {"level up in German",
         [](content::GameSession& s) {
             auto& levels = *LevelUpManager::instance;
             levels.Xp(levels.Threshold(0) / 2);
             StepSeconds(s, 3.1f);
         },
         false, false, false, "levelUpPanel", "de"},
        {"main menu in German", [](content::GameSession&) {}, false, false, false, nullptr, "de", true},
        {"loading in German",
         [](content::GameSession& s) {
             Tap(s.engine().scenes().activeScene()->FindAny(content::kPlayButtonName));
             s.engine().StepFrames(1);
         },
         false, false, false, nullptr, "de", true},
        {"licence lesson", [](content::GameSession& s) { EnterLicenceLesson(s); }},
    };
    // Resuming returns to the panel the pause lay over; a panel the tutorial waits for tells it when it
    // closes, whoever closes it.
    out.push_back({"tutorial language panel resumed from the pause",
                   [](content::GameSession& s) {
                       PauseAndWait(s);
                       UIManager::instance->ResumeGame();
                       StepSeconds(s, 0.5f);
                   },
                   false, false, true, nullptr, nullptr, false, nullptr, false,
                   [](content::GameSession& s) {
                       UIManager& ui = *UIManager::instance;
                       TutorialManager& t = *TutorialManager::instance;
                       EXPECT_TRUE(Shown(ui.LanguagePanel))
                           << "the resume closed the tutorial's language panel";
                       EXPECT_EQ(t.step, TutorialManager::kStepLanguage);
                       EXPECT_FALSE(ui.IsPaused());
                       // Hidden by anything but its own DONE, the panel still moves the tutorial on.
                       ui.LanguagePanel->SetActive(false);
                       StepSeconds(s, 0.1f);
                       EXPECT_EQ(t.step, TutorialManager::kStepLanguage + 1)
                           << "the tutorial was not told its language panel closed";
                       EXPECT_TRUE(Shown(t.ObjectiveTutorial));
                   }});
    out.push_back({"language panel from the pause resumed",
                   [](content::GameSession& s) {
                       PauseAndWait(s);
                       UIManager::instance->SetLanguagePanel(true);
                       s.engine().StepFrames(2);
                       UIManager::instance->ResumeGame();
                       StepSeconds(s, 0.5f);
                   },
                   false, false, false, nullptr, nullptr, false, nullptr, false,
                   [](content::GameSession&) {
                       UIManager& ui = *UIManager::instance;
                       EXPECT_FALSE(Shown(ui.LanguagePanel))
                           << "the pause's language panel outlived the pause";
                       EXPECT_TRUE(Shown(ui.PlayerCanvas));
                       EXPECT_TRUE(Shown(ui.pauseButton));
                   }});
    // Where there is nothing to walk the pointer is free for the HUD's buttons.
    out.push_back({"splash screen", [](content::GameSession& s) { s.engine().StepFrames(2); }, false, false,
                   false, nullptr, nullptr, false, nullptr, true,
                   [](content::GameSession& s) {
                       Controls controls;
                       EXPECT_FALSE(PointerCaptured(controls, s)) << "the splash screen keeps the pointer";
                   }});
    out.push_back({"main menu",
                   [](content::GameSession& s) {
                       for (int guard = 0; Active(s).name() != MainMenu::kSceneName && guard < 30; ++guard)
                           StepSeconds(s, 0.5f);
                       s.engine().StepFrames(2);
                   },
                   false, false, false, nullptr, nullptr, false, nullptr, true,
                   [](content::GameSession& s) {
                       ASSERT_EQ(Active(s).name(), MainMenu::kSceneName);
                       const std::vector<MainMenu*> menus = Active(s).FindObjectsOfType<MainMenu>();
                       ASSERT_EQ(menus.size(), 1u);
                       Controls controls;
                       EXPECT_FALSE(PointerCaptured(controls, s)) << "the main menu keeps the pointer";
                       const std::optional<Vec2> play = MiddleOf(Active(s), &menus[0]->PlayBtn->gameObject());
                       ASSERT_TRUE(play);
                       ClickAt(controls, Active(s), *play);
                       EXPECT_TRUE(menus[0]->load()) << "a click on PLAY did not start the game";
                   }});
    // A click on a HUD button presses it even with the pointer captured for the walk.
    out.push_back({"hall at closing time",
                   [](content::GameSession& s) {
                       // The clock's closing event puts END DAY up; its notice has gone again.
                       TimeManager::instance->IsEventsOn = true;
                       TimeManager::instance->TimeOfDay(17.95f);
                       StepSeconds(s, 1.f + UIManager::instance->notificationSeconds);
                   },
                   false, false, false, nullptr, nullptr, false, nullptr, false,
                   [](content::GameSession& s) {
                       UIManager& ui = *UIManager::instance;
                       ASSERT_TRUE(Shown(ui.EndDayBtn));
                       Controls controls;
                       EXPECT_TRUE(PointerCaptured(controls, s)) << "the hall lets the pointer go";
                       const std::optional<Vec2> end = MiddleOf(Active(s), ui.EndDayBtn);
                       ASSERT_TRUE(end);
                       ClickAt(controls, Active(s), *end);
                       s.engine().StepFrames(2);
                       EXPECT_TRUE(Shown(ui.DayEndPanel))
                           << "a captured click on END DAY did not end the day";
                       EXPECT_FALSE(CashCounterManager::Instance->IsOpen())
                           << "the click took the counter instead";
                   }});
    // The name field shows its text, selects it on focus so typing replaces it; the sign, seen through the
    // rename camera, shows the name, and the logos stand upright facing whoever looks at them.
    out.push_back({"naming the venue",
                   [](content::GameSession& s) {
                       UIManager::instance->SetRenamePanel(true);
                       StepSeconds(s, 0.6f);
                   },
                   false, false, false, nullptr, nullptr, false, nullptr, false,
                   [](content::GameSession& s) {
                       UIManager& ui = *UIManager::instance;
                       const bh::Scene& scene = Active(s);
                       bh::InputField& field = *ui.nameField;
                       ASSERT_EQ(field.text(), UIManager::kDefaultGymName);
                       HudInput input;
                       input.SetView(&scene, kCheckWindow, false);
                       const std::optional<Vec2> at = MiddleOf(scene, &field.gameObject());
                       ASSERT_TRUE(at);
                       input.OnPointerDown(*at);
                       input.OnPointerUp(*at);
                       ASSERT_EQ(input.focusedField(), &field);
                       EXPECT_TRUE(field.selected()) << "the prefilled name is not selected on focus";

                       // The name's letters are drawn in a colour that stands out from the field's box.
                       ImGuiIO& io = ImGui::GetIO();
                       io.DisplaySize = ImVec2(kCheckWindow.x, kCheckWindow.y);
                       io.DeltaTime = 1.f / 60.f;
                       ImGui::NewFrame();
                       ImDrawList& list = *ImGui::GetBackgroundDrawList();
                       DrawHud(list, io.Fonts->Fonts.back(), scene, kCheckWindow, false, Pointer{}, &input);
                       const ImVec2 white = io.Fonts->TexUvWhitePixel;
                       ScreenRect box;
                       for (const HudNode& n : LayOutHud(scene, kCheckWindow, false))
                           if (n.object == &field.gameObject()) box = n.rect;
                       const bh::Color paper = field.GetComponent<bh::Image>()->color;
                       const float paperLight = 0.2126f * paper.r + 0.7152f * paper.g + 0.0722f * paper.b;
                       int glyphs = 0, faint = 0;
                       // Inside its edge, which is drawn in the accent colour while it is focused.
                       box.min += Vec2(8.f);
                       box.max -= Vec2(8.f);
                       for (const ImDrawVert& v : list.VtxBuffer) {
                           if (!box.Contains({v.pos.x, v.pos.y}) || (v.uv.x == white.x && v.uv.y == white.y))
                               continue;
                           ++glyphs;
                           const ImVec4 c = ImGui::ColorConvertU32ToFloat4(v.col);
                           const float light = 0.2126f * c.x + 0.7152f * c.y + 0.0722f * c.z;
                           if (std::abs(light - paperLight) < 0.5f) ++faint;
                       }
                       ImGui::EndFrame();
                       EXPECT_GE(glyphs, 4 * 6) << "the name's letters are not drawn in its field";
                       EXPECT_EQ(faint, 0) << faint << " of " << glyphs
                                           << " glyph corners are drawn in the field's own colour";

                       input.OnText("Zork Hall");
                       input.OnKey(HudKey::Enter);
                       EXPECT_EQ(ui.GymName(), "Zork Hall") << "typing did not replace the prefilled name";

                       bh::Camera* rename = ui.RenameCam->GetComponent<bh::Camera>();
                       ASSERT_TRUE(rename && rename->isActiveAndEnabled());
                       EXPECT_FALSE(ShowsWorldCanvasFlat(scene, rename))
                           << "the rename camera is taken for a counter's screen: the world's labels go";
                       bool named = false;
                       for (const WorldLabel& l : WorldLabels(scene, *rename, kCheckWindow))
                           named = named || (l.text == ui.gymNameText && l.text->text == "Zork Hall");
                       EXPECT_TRUE(named) << "the sign shows no name through the rename camera";
                       const bh::Vec3 eye = rename->transform().position();
                       ExpectUpright(ui.gymLogoSign->gameObject(), eye, "the sign's logo");
                       // A bought billboard's advertisement shows the logo, read from the road it faces.
                       ASSERT_TRUE(MarketingManager::instance);
                       EXPECT_FALSE(MarketingManager::instance->billBoardAd.empty());
                       for (bh::GameObject* ad : MarketingManager::instance->billBoardAd) {
                           ASSERT_TRUE(ad && ad->transform().childCount() > 0);
                           const bh::GameObject& logo = ad->transform().GetChild(0)->gameObject();
                           ASSERT_TRUE(logo.GetComponent<bh::SpriteRenderer>());
                           ExpectUpright(logo, ad->transform().TransformPoint(bh::Vec3(0.f, 0.f, -5.f)),
                                         "a billboard's logo");
                       }
                   }});
    // Opened from the tablet, the rename and customisation views keep the HUD's buttons away once the
    // tablet has slid out, and closing them brings the tablet back.
    for (const bool rename : {true, false})
        out.push_back({rename ? "rename view from the tablet" : "customisation view from the tablet",
                       [rename](content::GameSession& s) {
                           OpenTabletOn(s, 0);
                           if (rename)
                               UIManager::instance->SetRenamePanel(true);
                           else
                               UIManager::instance->SetCustomizationPanel(true);
                           StepSeconds(s, 1.f);  // past the tablet's closing slide
                       },
                       false, false, false, nullptr, nullptr, false, nullptr, false,
                       [rename](content::GameSession& s) {
                           UIManager& ui = *UIManager::instance;
                           EXPECT_FALSE(TabletHandler::Instance->IsOpen());
                           EXPECT_FALSE(Shown(ui.PlayerCanvas))
                               << "the HUD's buttons came back under the view";
                           EXPECT_FALSE(Shown(ui.TabletButton));
                           EXPECT_FALSE(Shown(ui.pauseButton));
                           if (rename)
                               UIManager::instance->SetRenamePanel(false);
                           else
                               UIManager::instance->SetCustomizationPanel(false);
                           StepSeconds(s, 1.f);
                           EXPECT_TRUE(TabletHandler::Instance->IsOpen());
                           TabletHandler::Instance->CloseTablet();
                           StepSeconds(s, 1.f);
                           EXPECT_TRUE(Shown(ui.PlayerCanvas))
                               << "the HUD did not come back after the tablet";
                           EXPECT_TRUE(Shown(ui.pauseButton));
                       }});
    // In the tutorial the naming view comes straight over play: the HUD stays away while it is up and
    // comes back when it closes.
    out.push_back({"naming view in the tutorial",
                   [](content::GameSession& s) {
                       UIManager::instance->SetLanguagePanel(false);
                       TutorialManager& t = *TutorialManager::instance;
                       for (int guard = 0; t.step < TutorialManager::kStepRename && guard < 10; ++guard)
                           t.Continue();
                       StepSeconds(s, 1.f);
                   },
                   false, false, true, nullptr, nullptr, false, nullptr, false,
                   [](content::GameSession& s) {
                       UIManager& ui = *UIManager::instance;
                       ASSERT_TRUE(Shown(ui.ChangePanel)) << "the tutorial did not bring up the naming view";
                       EXPECT_FALSE(Shown(ui.PlayerCanvas)) << "the HUD's buttons show under the naming view";
                       UIManager::instance->SetRenamePanel(false);
                       StepSeconds(s, 1.f);
                       EXPECT_TRUE(Shown(ui.PlayerCanvas))
                           << "the HUD did not come back after the naming view";
                   }});
    for (int i = 0; i < kTabletScreens; ++i)
        out.push_back(
            {nullptr, [i](content::GameSession& s) { OpenTabletOn(s, i); }, false, false, false, "Tablet"});
    return out;
}

std::string StateName(const ScreenState& st, std::size_t index) {
    if (st.name) return st.name;
    return "tablet screen " + std::to_string(index - (States().size() - kTabletScreens));
}

bool IsAncestor(const bh::GameObject& a, const bh::GameObject& b) {
    for (const bh::Transform* t = b.transform().parent(); t; t = t->parent())
        if (&t->gameObject() == &a) return true;
    return false;
}

bool Interactive(const bh::GameObject& o) {
    if (const auto* b = o.GetComponent<bh::Button>(); b && b->enabled() && b->IsInteractable()) return true;
    if (const auto* t = o.GetComponent<bh::Toggle>(); t && t->enabled() && t->IsInteractable()) return true;
    if (const auto* s = o.GetComponent<bh::Slider>(); s && s->enabled() && s->interactable) return true;
    if (const auto* f = o.GetComponent<bh::InputField>(); f && f->enabled() && f->IsInteractable())
        return true;
    return false;
}

// Shown and reachable: the pointer at its middle lands on it (or on something of its own), or on another
// interactive widget lying over it, which is an overlap the pairs below report.
bool Reachable(const std::vector<HudNode>& nodes, const HudNode& n) {
    const ScreenRect r = n.rect.Intersect(n.clip);
    if (r.Empty() || bh::CanvasGroup::EffectiveAlpha(*n.object) <= 0.f) return false;
    const HudNode* top = TargetAt(nodes, (r.min + r.max) * 0.5f);
    if (!top) return false;
    if (top->object == n.object || IsAncestor(*n.object, *top->object)) return true;
    for (const bh::Transform* t = &top->object->transform(); t; t = t->parent())
        if (Interactive(t->gameObject())) return !IsAncestor(t->gameObject(), *n.object);
    return false;
}

// The part of a text's box its letters cover.
ScreenRect Inked(const bh::Text& t, const HudNode& n) {
    ImFont* f = ImGui::GetIO().Fonts->Fonts.empty() ? nullptr : ImGui::GetIO().Fonts->Fonts.back();
    const ScreenRect box = TextBoxOf(n);
    if (!f) return box;
    const float scale = TextScaleOf(n);
    const float size =
        static_cast<float>(t.fontSize) * scale * std::min(1.f, TextFit(f, t, t.text, box, scale));
    float widest = 0.f;
    int lines = 0;
    const std::string_view all = t.text;
    for (std::size_t start = 0; start <= all.size(); ++lines) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        widest =
            std::max(widest, f->CalcTextSizeA(size, FLT_MAX, 0.f, all.data() + start, all.data() + end).x);
        start = end + 1;
    }
    const float h = size * static_cast<float>(lines);
    const float cy = (box.min.y + box.max.y) * 0.5f;
    float x0 = box.min.x;
    if (t.alignment == bh::Text::Align::Center) x0 = (box.min.x + box.max.x - widest) * 0.5f;
    if (t.alignment == bh::Text::Align::Right) x0 = box.max.x - widest;
    return {{x0, cy - h * 0.5f}, {x0 + widest, cy + h * 0.5f}};
}

// A text is shown unless an opaque image drawn after it covers its middle.
bool TextShown(const std::vector<HudNode>& nodes, const HudNode& n) {
    const Vec2 c = (n.rect.min + n.rect.max) * 0.5f;
    bool after = false;
    for (const HudNode& o : nodes) {
        if (&o == &n) {
            after = true;
            continue;
        }
        if (!after || IsAncestor(*n.object, *o.object)) continue;
        const auto* image = o.object->GetComponent<bh::Image>();
        if (image && image->enabled() && image->color.a >= 0.5f && o.rect.Contains(c) &&
            bh::CanvasGroup::EffectiveAlpha(*o.object) > 0.f && !IsAncestor(*o.object, *n.object))
            return false;
    }
    return true;
}

bool Drawn(const HudNode& n) {
    return !n.rect.Intersect(n.clip).Empty() && bh::CanvasGroup::EffectiveAlpha(*n.object) > 0.f;
}

// The panel of the screen is on top: nothing but a notice drawn after it lies over it, everything of it lies
// inside it (a list too long for it scrolls), and no notice lies over a title.
void CheckLayers(const ScreenState& state, const std::vector<HudNode>& nodes, const std::string& where) {
    std::vector<const HudNode*> titles, notices;
    for (const HudNode& n : nodes) {
        if (!Drawn(n)) continue;
        const auto* text = n.object->GetComponent<bh::Text>();
        const std::string& name = n.object->name;
        if (text && text->enabled() && !text->text.empty() && name.size() >= 5 &&
            name.compare(name.size() - 5, 5, "Title") == 0 && TextShown(nodes, n))
            titles.push_back(&n);
        if (IsNotice(*n.object) && (n.object->GetComponent<bh::Image>() || text)) notices.push_back(&n);
    }
    for (const HudNode* notice : notices)
        for (const HudNode* title : titles) {
            const ScreenRect inked = Inked(*title->object->GetComponent<bh::Text>(), *title);
            const ScreenRect over =
                notice->object->GetComponent<bh::Text>()
                    ? Inked(*notice->object->GetComponent<bh::Text>(), *notice).Intersect(inked)
                    : notice->rect.Intersect(inked);
            EXPECT_FALSE(over.Size().x > kTouchPixels && over.Size().y > kTouchPixels)
                << where << ": the notice " << notice->object->name << " lies over the title \""
                << title->object->GetComponent<bh::Text>()->text << "\" (" << title->object->name << ")";
        }
    if (!state.panel) return;
    const HudNode* panel = nullptr;
    for (const HudNode& n : nodes)
        if (n.object->name == state.panel && Drawn(n)) panel = &n;
    ASSERT_NE(panel, nullptr) << where << ": the panel " << state.panel << " is not shown";
    const ScreenRect box = panel->rect.Intersect(panel->clip);
    bool after = false;
    for (const HudNode& n : nodes) {
        if (&n == panel) {
            after = true;
            continue;
        }
        if (!Drawn(n)) continue;
        const bool own = IsAncestor(*panel->object, *n.object);
        const ScreenRect r = n.rect.Intersect(n.clip);
        if (own) {
            EXPECT_TRUE(r.min.x >= box.min.x - kTouchPixels && r.min.y >= box.min.y - kTouchPixels &&
                        r.max.x <= box.max.x + kTouchPixels && r.max.y <= box.max.y + kTouchPixels)
                << where << ": " << n.object->name << " of " << state.panel << " reaches out of it ("
                << r.min.x << "," << r.min.y << " - " << r.max.x << "," << r.max.y << ")";
            continue;
        }
        if (!after || IsNotice(*n.object) || IsAncestor(*n.object, *panel->object)) continue;
        const bool drawsSomething = n.object->GetComponent<bh::Image>() ||
                                    n.object->GetComponent<bh::Text>() || Interactive(*n.object);
        if (!drawsSomething) continue;
        const Vec2 shared = r.Intersect(box).Size();
        EXPECT_FALSE(shared.x > kTouchPixels && shared.y > kTouchPixels)
            << where << ": " << n.object->name << " is drawn over " << state.panel;
    }
}

// Once the player chose German, no English word is left on screen.
void CheckWords(const ScreenState&, const std::vector<HudNode>& nodes, const std::string& where) {
    const bh::Translations* table = bh::Translations::Current();
    ASSERT_NE(table, nullptr);
    for (const HudNode& n : nodes) {
        const auto* text = n.object->GetComponent<bh::Text>();
        if (!text || !text->enabled() || text->text.empty() || !Drawn(n) || !TextShown(nodes, n)) continue;
        for (const char* english : kEnglishOnly)
            EXPECT_EQ(text->text.find(english), std::string::npos)
                << where << ": \"" << text->text << "\" (" << n.object->name << ") is left in English";
        // A text with a term reads the term's words, with what follows them.
        if (const auto de = text->term.empty() ? std::nullopt : table->Text(text->term, "de")) {
            EXPECT_EQ(text->text, *de + text->afterTerm)
                << where << ": \"" << text->text << "\" (" << n.object->name << ") is not in German";
        }
        for (const std::string& term : table->Terms()) {
            const auto en = table->Text(term, "en");
            const auto de = table->Text(term, "de");
            EXPECT_FALSE(en && de && *en != *de && text->text == *en)
                << where << ": \"" << text->text << "\" (" << n.object->name << ") is left in English";
        }
    }
}

class HudScreenStates : public ::testing::TestWithParam<std::size_t> {
protected:
    static void SetUpTestSuite() {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        if (std::filesystem::exists(kFontPath)) font = io.Fonts->AddFontFromFileTTF(kFontPath, 64.f);
        if (!font) font = io.Fonts->AddFontDefault();
        unsigned char* pixels = nullptr;
        int w = 0, h = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    }
    static void TearDownTestSuite() { ImGui::DestroyContext(); }
    void TearDown() override {
        SetUiScale(1.f);
        bh::Log::SetMinLevel(bh::LogLevel::Info);
    }
    static inline ImFont* font = nullptr;
    // Past the hall's loading overlay, with no customers and the clock's events off, at noon.
    static void EnterHall(content::GameSession& session);
    // No two reachable widgets overlap, none runs off the window, every text fits: at every window and scale.
    static void CheckLayout(const std::string& name, const bh::Scene& scene, const ScreenState& state);
};

TEST_P(HudScreenStates, NothingOverlapsAndEveryTextFits) {
    const std::vector<ScreenState> states = States();
    const std::size_t index = GetParam();
    const ScreenState& state = states[index];
    const std::string name = StateName(state, index);
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    content::SessionOptions options;
    options.frontEnd = state.menu || state.frontEnd;
    content::GameSession session{options};
    if (!state.newPlayer && !state.frontEnd) {
        session.store().SetInt("MartTutorial", 1);
        session.store().SetFloat("Time", 12.f);
    }
    if (state.storeLicence) session.store().SetInt("ShopLicense", 1);
    if (state.language) session.store().SetString("Language", state.language);
    ASSERT_TRUE(session.Start());
    if (state.menu) {
        // The language chosen in an earlier game, on the menu it opens on.
        if (state.language) bh::Translations::Current()->SetLanguage(state.language);
        ASSERT_TRUE(session.engine().scenes().LoadSceneNow(content::kMainMenuScene));
        session.engine().StepFrames(2);
    } else if (!state.frontEnd) {
        ASSERT_NO_FATAL_FAILURE(EnterHall(session));
    }
    state.enter(session);
    CheckLayout(name, *session.engine().scenes().activeScene(), state);
    if (state.check) {
        SetUiScale(1.f);
        state.check(session);
    }
}

void HudScreenStates::EnterHall(content::GameSession& session) {
    ASSERT_EQ(TabletHandler::Instance->Screens.size(), static_cast<std::size_t>(kTabletScreens))
        << "a tablet screen was added or removed: the table's tablet rows follow it";
    // Past the start's loading overlay, which covers every screen while it lasts.
    session.engine().StepSeconds(1.f);
    ASSERT_FALSE(UIManager::instance->Loading && UIManager::instance->Loading->activeSelf())
        << "the loading overlay still covers the HUD";
    GymManager::instance->stopCustomers = true;
    TimeManager::instance->IsEventsOn = false;
    TimeManager::instance->TimeOfDay(12.f);
}

void HudScreenStates::CheckLayout(const std::string& name, const bh::Scene& scene, const ScreenState& state) {
    const bool worldOverlay = state.worldOverlay;
    for (Vec2 window : kWindows)
        for (float uiScale : kScales) {
            SetUiScale(uiScale);
            std::ostringstream where;
            where << name << " at " << window.x << "x" << window.y << ", UI scale " << uiScale;
            const std::vector<HudNode> nodes = LayOutHud(scene, window, worldOverlay);
            std::vector<const HudNode*> live;
            for (const HudNode& n : nodes)
                if (Interactive(*n.object) && Reachable(nodes, n)) live.push_back(&n);
            if (std::getenv("HUD_STATES_LIST"))
                for (const HudNode* n : live)
                    std::printf("%s: %s %.0f,%.0f-%.0f,%.0f\n", where.str().c_str(), n->object->name.c_str(),
                                n->rect.min.x, n->rect.min.y, n->rect.max.x, n->rect.max.y);
            // Nothing a player must tap hangs off the window.
            for (const HudNode* n : live) {
                // Inside a scroll view what lies past its box is scrolled to; anywhere else it is lost, at
                // every UI scale.
                const bool scrolled = n->clip.min.x > 0.f || n->clip.min.y > 0.f ||
                                      n->clip.max.x < window.x || n->clip.max.y < window.y;
                const bool whole = !scrolled;
                const ScreenRect r = whole ? n->rect : n->rect.Intersect(n->clip);
                EXPECT_TRUE(r.min.x >= -kTouchPixels && r.min.y >= -kTouchPixels &&
                            r.max.x <= window.x + kTouchPixels && r.max.y <= window.y + kTouchPixels)
                    << where.str() << ": " << n->object->name << " runs off the window (" << r.min.x << ","
                    << r.min.y << " - " << r.max.x << "," << r.max.y << ")";
            }
            for (std::size_t i = 0; i < live.size(); ++i)
                for (std::size_t j = i + 1; j < live.size(); ++j) {
                    const bh::GameObject& a = *live[i]->object;
                    const bh::GameObject& b = *live[j]->object;
                    if (IsAncestor(a, b) || IsAncestor(b, a)) continue;
                    const ScreenRect x = live[i]
                                             ->rect.Intersect(live[i]->clip)
                                             .Intersect(live[j]->rect.Intersect(live[j]->clip));
                    const Vec2 shared = x.Size();
                    EXPECT_FALSE(shared.x > kTouchPixels && shared.y > kTouchPixels)
                        << where.str() << ": " << a.name << " and " << b.name << " overlap by " << shared.x
                        << " x " << shared.y << " px";
                }
            // A text of its own (a status line, a title) keeps clear of the widgets the player taps; a notice
            // lies over whatever is there for its moment.
            for (const HudNode& n : nodes) {
                const auto* text = n.object->GetComponent<bh::Text>();
                if (!text || !text->enabled() || text->text.empty() || IsNotice(*n.object)) continue;
                if (n.rect.Intersect(n.clip).Empty() || bh::CanvasGroup::EffectiveAlpha(*n.object) <= 0.f)
                    continue;
                const ScreenRect inked = Inked(*text, n);
                for (const HudNode* w : live) {
                    if (w->object == n.object || IsAncestor(*w->object, *n.object) ||
                        IsAncestor(*n.object, *w->object))
                        continue;
                    const Vec2 shared = inked.Intersect(w->rect.Intersect(w->clip)).Size();
                    EXPECT_FALSE(shared.x > kTouchPixels && shared.y > kTouchPixels && TextShown(nodes, n))
                        << where.str() << ": \"" << text->text << "\" (" << n.object->name << ") runs into "
                        << w->object->name;
                }
            }
            for (const HudNode& n : nodes) {
                const auto* text = n.object->GetComponent<bh::Text>();
                if (!text || !text->enabled() || text->text.empty()) continue;
                if (n.rect.Intersect(n.clip).Empty() || bh::CanvasGroup::EffectiveAlpha(*n.object) <= 0.f)
                    continue;
                const float fit = TextFit(font, *text, text->text, TextBoxOf(n), TextScaleOf(n));
                EXPECT_GE(fit, kMinFit) << where.str() << ": \"" << text->text << "\" (" << n.object->name
                                        << ") does not fit its box; drawn at " << fit << " of its size";
            }
            CheckLayers(state, nodes, where.str());
            // Through a counter's camera the counter stays in view: nothing opaque of its screen covers half
            // the window.
            for (const HudNode& n : nodes) {
                const auto* image = n.object->GetComponent<bh::Image>();
                if (!n.world || !image || !image->enabled() || image->color.a < 0.5f || !Drawn(n)) continue;
                const Vec2 covered = n.rect.Intersect({Vec2(0.f), window}).Size();
                EXPECT_LE(covered.x * covered.y, 0.5f * window.x * window.y)
                    << where.str() << ": " << n.object->name << " hides the counter";
            }
            if (state.absent)
                for (const HudNode& n : nodes)
                    if (const auto* text = n.object->GetComponent<bh::Text>();
                        text && text->enabled() && text->text == state.absent && Drawn(n))
                        ADD_FAILURE() << where.str() << ": \"" << text->text << "\" is shown";
            if (state.language) CheckWords(state, nodes, where.str());
        }
}

TEST_F(HudScreenStates, TheLicenceLessonsHandLiesOnTheLicenceItAsksFor) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    content::GameSession session{content::SessionOptions{}};
    session.store().SetInt("MartTutorial", 1);
    session.store().SetInt(LevelUpManager::kLevelKey, 1);
    session.store().SetFloat("Time", 12.f);
    ASSERT_TRUE(session.Start());
    session.engine().StepSeconds(1.f);
    GymManager::instance->stopCustomers = true;
    EnterLicenceLesson(session);
    const TutorialManager& t = *TutorialManager::instance;
    ASSERT_EQ(t.LicenceStep, 3) << "the lesson did not reach its licence";
    const LicenseItem* asked = LicenseManager::instance->GetLicenseItemData(TutorialManager::kLessonLicence);
    ASSERT_NE(asked, nullptr);
    const bh::Scene& scene = *session.engine().scenes().activeScene();
    for (Vec2 window : kWindows) {
        const std::vector<HudNode> nodes = LayOutHud(scene, window, false);
        const HudNode* hand = nullptr;
        const HudNode* card = nullptr;
        for (const HudNode& n : nodes) {
            if (n.object == t.LicenseItemFinger) hand = &n;
            if (n.object == &asked->gameObject()) card = &n;
        }
        ASSERT_TRUE(hand && card) << window.x << "x" << window.y << ": the hand or its licence is not drawn";
        const ScreenRect seen = hand->rect.Intersect(hand->clip);
        EXPECT_FALSE(seen.Empty()) << window.x << "x" << window.y << ": the hand is clipped away";
        const Vec2 c = (seen.min + seen.max) * 0.5f;
        const ScreenRect on = card->rect.Intersect(card->clip);
        EXPECT_TRUE(c.x >= on.min.x && c.x <= on.max.x && c.y >= on.min.y && c.y <= on.max.y)
            << window.x << "x" << window.y << ": the hand points beside " << asked->gameObject().name;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, HudScreenStates, ::testing::Range<std::size_t>(0, States().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& param) {
                             std::string n = StateName(States()[param.param], param.param);
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

}  // namespace
}  // namespace brass::desktop
