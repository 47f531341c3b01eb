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
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameSession.h"
#include "frontend/hud/Hud.h"
#include "frontend/hud/HudLayout.h"
#include "game/business/BillsHandler.h"
#include "game/business/LicenseManager.h"
#include "game/business/TabletHandler.h"
#include "game/counters/CashCounterManager.h"
#include "game/counters/GymShopManager.h"
#include "game/customers/Customer.h"
#include "game/customers/GymMachine.h"
#include "game/progression/TutorialManager.h"
#include "game/ui/Radio.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/LevelUpManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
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

const Vec2 kWindows[] = {{1280.f, 720.f}, {1920.f, 1080.f}, {2400.f, 1080.f}};
const float kScales[] = {0.75f, 1.f, 1.5f};

struct ScreenState {
    const char* name;
    std::function<void(content::GameSession&)> enter;
    bool worldOverlay = false;  // seen through the counter's camera, its world canvas flat over the view
    bool storeLicence = false;  // the store counter bought before the venue loads
    bool newPlayer = false;     // a new player's save: the tutorial runs
};

void StepSeconds(content::GameSession& s, float seconds) { s.engine().StepSeconds(seconds); }
bool Tap(bh::GameObject* o) {
    auto* b = o ? o->GetComponent<bh::Button>() : nullptr;
    return b && b->Click();
}

// The tablet's screens, in content/data/tablet.json's order (stations, licences, staff, marketing, bills,
// venue, products).
constexpr int kTabletScreens = 7;
constexpr int kBillsScreen = 4;

void OpenTabletOn(content::GameSession& s, int screen) {
    TabletHandler::Instance->OpenTablet();
    StepSeconds(s, 0.6f);
    TabletHandler::Instance->ShowScreen(screen);
    s.engine().StepFrames(2);
}

// The pause screen, once its fade (on real time) is over.
void PauseAndWait(content::GameSession& s) {
    UIManager::instance->PauseGame();
    StepSeconds(s, 0.5f);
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
        {"counter view with a customer",
         [](content::GameSession& s) {
             GymManager::instance->GenerateCustomerNow();
             StepSeconds(s, 20.f);
             CashCounterManager::Instance->StartRegister();
             StepSeconds(s, 1.f);
             UIManager::instance->interactButton->SetActive(true);
         },
         true},
        {"purchase panel",
         [](content::GameSession& s) {
             for (GymMachine* m : GymManager::instance->Machines)
                 if (!m->isPurchased) {
                     UIManager::instance->OpenPurchasePanel(*m);
                     break;
                 }
             s.engine().StepFrames(2);
         }},
        {"day end",
         [](content::GameSession& s) {
             TimeManager::instance->TimeOfDay(17.7f);
             StepSeconds(s, 1.6f);
             Tap(UIManager::instance->EndDayBtn);
             s.engine().StepFrames(2);
         }},
        {"level up",
         [](content::GameSession& s) {
             auto& levels = *LevelUpManager::instance;
             levels.Xp(levels.Threshold(0) / 2);
             StepSeconds(s, 3.1f);
         }},
        {"daily tasks",
         [](content::GameSession& s) {
             UIManager::instance->openDailyMissions(true);
             s.engine().StepFrames(2);
         }},
        {"achievements",
         [](content::GameSession& s) {
             UIManager::instance->openAchievements(true);
             s.engine().StepFrames(2);
         }},
        {"holiday panel",
         [](content::GameSession& s) {
             UIManager::instance->SetChristmasPanel(true);
             s.engine().StepFrames(2);
         }},
        {"store counter view",
         [](content::GameSession& s) {
             GymShopManager::Instance->StartRegister();
             s.engine().StepFrames(2);
             UIManager::instance->interactButton->SetActive(true);
         },
         true, true},
        {"store counter view with a wish",
         [](content::GameSession& s) {
             // A customer from the membership queue stood at the store's, as one sent on is.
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
             UIManager::instance->interactButton->SetActive(true);
         },
         true, true},
        {"bills with bills due",
         [](content::GameSession& s) {
             for (int day = 1; day <= 4; ++day) BillsHandler::instance->GenerateBill(day);
             // The player closes the notice of the new bills and opens the tablet to pay them.
             Tap(UIManager::instance->UnPaidBill->transform().Find("CloseUnPaidBill")
                     ? &UIManager::instance->UnPaidBill->transform().Find("CloseUnPaidBill")->gameObject()
                     : nullptr);
             OpenTabletOn(s, kBillsScreen);
         }},
        {"pause", [](content::GameSession& s) { PauseAndWait(s); }},
        {"settings over the pause",
         [](content::GameSession& s) {
             PauseAndWait(s);
             UIManager::instance->SetSettingsPanel(true);
             s.engine().StepFrames(2);
         }},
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
         }},
        {"tutorial banner",
         [](content::GameSession& s) {
             // Past the language panel and the first lessons, to the step with the sale board's banner.
             UIManager::instance->SetLanguagePanel(false);  // the player's choice of language
             TutorialManager& t = *TutorialManager::instance;
             for (int guard = 0; t.step < 3 && guard < 10; ++guard) t.Continue();
             StepSeconds(s, 2.f);
         },
         false, false, true},
        {"licence lesson", [](content::GameSession& s) { EnterLicenceLesson(s); }},
    };
    for (int i = 0; i < kTabletScreens; ++i)
        out.push_back({nullptr, [i](content::GameSession& s) { OpenTabletOn(s, i); }});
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
};

TEST_P(HudScreenStates, NothingOverlapsAndEveryTextFits) {
    const std::vector<ScreenState> states = States();
    const std::size_t index = GetParam();
    const ScreenState& state = states[index];
    const std::string name = StateName(state, index);
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    content::GameSession session{content::SessionOptions{}};
    if (!state.newPlayer) {
        session.store().SetInt("MartTutorial", 1);
        session.store().SetFloat("Time", 12.f);
    }
    if (state.storeLicence) session.store().SetInt("ShopLicense", 1);
    ASSERT_TRUE(session.Start());
    ASSERT_EQ(TabletHandler::Instance->Screens.size(), static_cast<std::size_t>(kTabletScreens))
        << "a tablet screen was added or removed: the table's tablet rows follow it";
    // Past the start's loading overlay, which covers every screen while it lasts.
    session.engine().StepSeconds(1.f);
    ASSERT_FALSE(UIManager::instance->Loading && UIManager::instance->Loading->activeSelf())
        << "the loading overlay still covers the HUD";
    GymManager::instance->stopCustomers = true;
    TimeManager::instance->IsEventsOn = false;
    TimeManager::instance->TimeOfDay(12.f);
    state.enter(session);
    const bh::Scene& scene = *session.engine().scenes().activeScene();

    for (Vec2 window : kWindows)
        for (float uiScale : kScales) {
            SetUiScale(uiScale);
            std::ostringstream where;
            where << name << " at " << window.x << "x" << window.y << ", UI scale " << uiScale;
            const std::vector<HudNode> nodes = LayOutHud(scene, window, state.worldOverlay);
            std::vector<const HudNode*> live;
            for (const HudNode& n : nodes)
                if (Interactive(*n.object) && Reachable(nodes, n)) live.push_back(&n);
            if (std::getenv("HUD_STATES_LIST"))
                for (const HudNode* n : live)
                    std::printf("%s: %s %.0f,%.0f-%.0f,%.0f\n", where.str().c_str(), n->object->name.c_str(),
                                n->rect.min.x, n->rect.min.y, n->rect.max.x, n->rect.max.y);
            // Nothing a player must tap hangs off the window.
            for (const HudNode* n : live) {
                const ScreenRect r = n->rect.Intersect(n->clip);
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
            // A text of its own (a status line, a title) keeps clear of the widgets the player taps.
            for (const HudNode& n : nodes) {
                const auto* text = n.object->GetComponent<bh::Text>();
                if (!text || !text->enabled() || text->text.empty()) continue;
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
