// The way into the hall: the scene order from a fresh and a returning start, the main menu's play and quit,
// the rate-us stars and the review, the daily reminder, and the components that survive scene changes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/hud/FrontEnd.h"
#include "content/scene/BrasshallScene.h"
#include "content/sound/SoundDesk.h"
#include "game/GameFixture.h"
#include "game/services/AdsManagerWrapper.h"
#include "game/services/SessionTime.h"
#include "game/ui/DailyNotification.h"
#include "game/ui/LowMemory.h"
#include "game/ui/MainMenu.h"
#include "game/ui/RateUsScript.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/Calendar.h"

namespace brass::testing {
namespace {

class FrontEndTest : public GameTest {
protected:
    /// Starts on the splash screen, as a player's game does.
    void BootFrontEnd(const std::function<void(bh::Store&)>& beforeLoad = {}) {
        bh::Log::SetMinLevel(bh::LogLevel::Warning);
        content::SessionOptions o;
        o.frontEnd = true;
        session = std::make_unique<content::GameSession>(o);
        // The store is filled after the session exists but before Start, so the first scene
        // already finds these values when it loads.
        if (beforeLoad) beforeLoad(session->store());
        ASSERT_TRUE(session->Start());
    }
    std::string Active() { return session->engine().scenes().activeScene()->name(); }
    // Looks the menu up in the active scene on every call and gives null outside the main menu.
    // Call it again after a scene change, since a pointer from before belongs to the scene that
    // was left.
    MainMenu* Menu() {
        auto menus = session->engine().scenes().activeScene()->FindObjectsOfType<MainMenu>();
        return menus.empty() ? nullptr : menus.front();
    }
};

TEST_F(FrontEndTest, TheScenesComeInOrderAndTheSplashLastsLongerOnceTheGameWasOpened) {
    struct Start {
        const char* name;
        int firstTimeOpen;
        float seconds;
    };
    // The stored FirstTimeOpen decides the splash time: 5 seconds without it, 10 with it. The
    // fresh case leaves the key out instead of storing 0, as on a new install.
    for (const Start& c : {Start{"a fresh start", 0, 5.f}, Start{"a returning start", 1, 10.f}}) {
        SCOPED_TRACE(c.name);
        BootFrontEnd([&](bh::Store& s) {
            if (c.firstTimeOpen) s.SetInt("FirstTimeOpen", 1);
        });
        const bh::SceneManager& scenes = session->engine().scenes();
        EXPECT_EQ(scenes.NameAt(0), content::kSplashScene);
        EXPECT_EQ(scenes.NameAt(1), content::kMainMenuScene);
        EXPECT_EQ(scenes.NameAt(2), content::kBrasshallScene);
        EXPECT_EQ(Active(), content::kSplashScene);
        bh::GameObject* privacy = session->engine().scenes().activeScene()->FindAny("PrivacyLink");
        ASSERT_TRUE(Tap(privacy));
        EXPECT_EQ(session->headlessSystem()->openedUrls(),
                  std::vector<std::string>{"https://brasshall.example/privacy"});
        // Stops 0.2 seconds short of the change, then steps 0.4 to land 0.2 past it: 4.8 and 5.2
        // seconds for a fresh start, 9.8 and 10.2 for a returning one.
        StepSeconds(c.seconds - 0.2f);
        EXPECT_EQ(Active(), content::kSplashScene);
        ASSERT_NE(AdsManagerWrapper::Instance, nullptr);
        EXPECT_TRUE(AdsManagerWrapper::Instance->InitSucceded) << "the splash screen starts the ad service";
        StepSeconds(0.4f);
        ASSERT_EQ(Active(), content::kMainMenuScene);
        // Set by now in both cases, so the next start of a fresh install counts as a returning
        // one.
        EXPECT_EQ(session->store().GetInt("FirstTimeOpen"), 1);
        EXPECT_EQ(GymManager::instance, nullptr);

        // Play: one load however often it is tapped, then the hall.
        MainMenu* menu = Menu();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(Tap(&menu->PlayBtn->gameObject()));
        EXPECT_TRUE(menu->Loading->activeSelf());
        const auto load = menu->load();
        ASSERT_NE(load, nullptr);
        // The result of this tap is left unchecked, because it does not matter whether the button
        // still accepts it; only the load must stay the same object.
        Tap(&menu->PlayBtn->gameObject());
        EXPECT_EQ(menu->load(), load) << "a second tap on play starts no second load";
        StepSeconds(1.f);
        EXPECT_EQ(Active(), content::kBrasshallScene);
        EXPECT_NE(GymManager::instance, nullptr);

        // Leaving to the menu (the pause screen does it by name) and playing again.
        const SessionTime* clock = SessionTime::instance;
        // The clock's address is taken in the hall before leaving and compared after coming back,
        // which shows that the same component outlived two scene loads and was not replaced by a
        // new one.
        ASSERT_TRUE(session->engine().scenes().LoadScene(content::kMainMenuScene));
        Frames(2);
        ASSERT_EQ(Active(), content::kMainMenuScene);
        ASSERT_TRUE(Tap(&Menu()->PlayBtn->gameObject()));
        StepSeconds(1.f);
        EXPECT_EQ(Active(), content::kBrasshallScene);
        EXPECT_EQ(SessionTime::instance, clock) << "play time is counted by the one clock of the run";
        session.reset();
    }
}

TEST_F(FrontEndTest, TheMenuShowsTheStoredCashAndQuitsThroughTheDevice) {
    // The amount is shown without padding zeros: 1234.5 becomes "1234.5$", not "1234.50$". For
    // zero the GymCash key is never written, so that case also covers a store with no cash in it.
    for (const auto& [cash, shown] : {std::pair{1234.5f, "1234.5$"}, std::pair{0.f, "0$"}}) {
        BootFrontEnd([cash = cash](bh::Store& s) {
            s.SetInt("FirstTimeOpen", 1);
            if (cash > 0.f) s.SetFloat("GymCash", cash);
        });
        // FirstTimeOpen is set, so the splash takes its longer 10 seconds; 0.2 more brings up the
        // menu.
        StepSeconds(10.2f);
        ASSERT_NE(Menu(), nullptr);
        EXPECT_EQ(Menu()->CashText->text, shown);
        ASSERT_NE(session->headlessSystem(), nullptr);
        // The headless system counts the quit instead of ending the process, so the loop can go on
        // to the next case.
        ASSERT_TRUE(Tap(&Menu()->ExitBtn->gameObject()));
        EXPECT_EQ(session->headlessSystem()->quits(), 1);
        session.reset();
    }
}

TEST_F(FrontEndTest, TheReminderIsScheduledOncePerRunWithItsTexts) {
    BootFrontEnd();
    StepSeconds(5.2f);
    ASSERT_EQ(Active(), content::kMainMenuScene);
    // Read before the menu is loaded again, so the 24 hours are measured from the first arrival at
    // the menu.
    const bh::LocalDateTime now = bh::LocalNow();
    // Back to the menu and in again: still the one reminder, and the menu's copy of the component goes.
    ASSERT_TRUE(session->engine().scenes().LoadSceneNow(content::kMainMenuScene));
    Frames(2);
    const auto pending = session->reminders().Pending();
    ASSERT_EQ(pending.size(), 1u);
    const bh::LocalNotification& r = pending.front();
    EXPECT_EQ(r.id, 1234);
    EXPECT_EQ(r.channel, "DailyNotification");
    EXPECT_EQ(r.title, "Brasshall");
    EXPECT_FALSE(r.body.empty());
    EXPECT_EQ(r.repeatHours, 24);
    EXPECT_EQ(bh::SecondsFromEpoch(r.fireAt) - bh::SecondsFromEpoch(now), 24 * 3600);
    EXPECT_EQ(session->reminders().channels(), std::vector<std::string>{"DailyNotification"});
    EXPECT_EQ(session->reminders().permissionsAsked().size(), 1u);
    EXPECT_EQ(session->engine().scenes().persistentScene().FindObjectsOfType<DailyNotification>().size(), 1u);
}

TEST_F(FrontEndTest, AnHourIsTheShortestReminderAndADueOneShowsOnTheBanner) {
    bh::ManualCalendar calendar({2026, 3, 1, 12, 0, 0});
    Boot();
    bh::CalendarService::SetCurrent(&calendar);
    auto& reminder = session->engine()
                         .scenes()
                         .activeScene()
                         ->CreateObject("DailyNotification")
                         .AddComponent<DailyNotification>();
    // The fields must be set before the next frames run, since the component schedules its
    // reminder from them then. Zero hours is raised to one, the shortest repeat.
    reminder.Hours = 0;
    reminder.MessageText = "Come back!";
    Frames(2);
    ASSERT_EQ(session->reminders().Pending().size(), 1u);
    EXPECT_EQ(session->reminders().Pending().front().repeatHours, 1);
    // The reminder set at 12:00 is due at 13:00. Once it has shown on the banner it stays pending
    // and moves on by its one-hour repeat, to 14:00.
    calendar.Set({2026, 3, 1, 13, 0, 0});
    StepSeconds(1.5f);
    EXPECT_EQ(ui().NotificationText->text, "Come back!");
    EXPECT_EQ(session->reminders().Pending().front().fireAt, (bh::LocalDateTime{2026, 3, 1, 14, 0, 0}));
    bh::CalendarService::SetCurrent(nullptr);
}

TEST_F(FrontEndTest, StarsFillUpToTheTapAndHighRatingsAskTheStoreForAReview) {
    struct Rating {
        int star;
        bool reviewAvailable;
        int lit, requests, launches;
    };
    // Stars are numbered from 0, so tapping star 2 lights 0, 1 and 2, three in all. Star 3 is the
    // lowest here that asks for a review. A request is counted even if the store is unavailable,
    // but a launch is not.
    const Rating cases[] = {
        {2, true, 3, 0, 0},   // the third star: no review
        {4, true, 5, 1, 1},   // the fifth: the store's review
        {3, false, 4, 1, 0},  // the fourth without a store: logged, and still closes
    };
    for (const Rating& c : cases) {
        SCOPED_TRACE(c.star);
        Boot();
        session->review().available = c.reviewAvailable;
        // Capturing has to begin before the tap, as the failed request is logged in answer to it.
        // A new capture in each pass keeps the counts of the cases apart.
        bh::LogCapture log;
        ui().RateUsPanel->SetActive(true);
        bh::Transform* star =
            ui().RateUsPanel->transform().Find(content::kRateStarName + std::to_string(c.star));
        ASSERT_NE(star, nullptr);
        ASSERT_TRUE(Tap(&star->gameObject()));
        int lit = 0;
        for (int i = 0; i < 5; ++i)
            lit += ui().RateUsPanel->transform()
                       .Find(content::kRateStarName + std::to_string(i))
                       ->Find("Lit")
                       ->gameObject()
                       .activeSelf();
        EXPECT_EQ(lit, c.lit);
        EXPECT_EQ(session->review().requests(), c.requests);
        EXPECT_EQ(session->review().launches(), c.launches);
        EXPECT_EQ(log.Count("review request failed: unavailable"), c.reviewAvailable ? 0 : 1);
        // Checks both sides of the one-second delay: still open at 0.9 seconds, closed at 1.1.
        StepSeconds(0.9f);
        EXPECT_TRUE(ui().RateUsPanel->activeSelf());
        StepSeconds(0.2f);
        EXPECT_FALSE(ui().RateUsPanel->activeSelf()) << "the panel closes a second after the rating";
        session.reset();
    }
}

TEST_F(FrontEndTest, TheAdBrokerKeepsTheScreenOnAtTheDisplaysRate) {
    Boot();
    ASSERT_NE(session->headlessSystem(), nullptr);
    EXPECT_TRUE(session->headlessSystem()->screenKeptOn());
    EXPECT_EQ(session->headlessSystem()->targetFrameRate(), bh::HeadlessSystem::kDefaultRefreshRate);
}

TEST_F(FrontEndTest, ASecondCopyOfASurvivingComponentRemovesItself) {
    Boot();
    bh::Scene& kept = session->engine().scenes().persistentScene();
    // These two are made by hand in the persistent scene, while the clock and the ad wrapper are
    // already there after Boot. The frame that follows lets them register as the instances that
    // the copies must not replace.
    auto& silencer = kept.CreateObject("LowMemory").AddComponent<LowMemory>();
    auto& reminder = kept.CreateObject("DailyNotification").AddComponent<DailyNotification>();
    Frames(1);
    bh::Log::SetEnabled(true);
    struct Survivor {
        const char* object;
        std::function<void(bh::GameObject&)> add;
        std::function<const void*()> instance;
    };
    // Each component type keeps its own static instance, so the table wraps adding and reading in
    // functions and compares plain addresses.
    const Survivor survivors[] = {
        {"SessionTime", [](bh::GameObject& o) { o.AddComponent<SessionTime>(); },
         [] { return static_cast<const void*>(SessionTime::instance); }},
        {"AdsManagerWrapper", [](bh::GameObject& o) { o.AddComponent<AdsManagerWrapper>(); },
         [] { return static_cast<const void*>(AdsManagerWrapper::Instance); }},
        {"LowMemory", [](bh::GameObject& o) { o.AddComponent<LowMemory>(); },
         [] { return static_cast<const void*>(LowMemory::instance); }},
        {"DailyNotification", [](bh::GameObject& o) { o.AddComponent<DailyNotification>(); },
         [] { return static_cast<const void*>(DailyNotification::instance); }},
    };
    for (const Survivor& s : survivors) {
        SCOPED_TRACE(s.object);
        const void* first = s.instance();
        ASSERT_NE(first, nullptr);
        // The copy goes into the active scene, away from the first one. After one frame its whole
        // object must be gone, not just the component, so the reference may not be used past that
        // frame.
        bh::GameObject& copy =
            session->engine().scenes().activeScene()->CreateObject(std::string("Copy") + s.object);
        s.add(copy);
        Frames(1);
        EXPECT_EQ(s.instance(), first);
        EXPECT_EQ(session->engine().scenes().activeScene()->FindAny(std::string("Copy") + s.object), nullptr);
    }
    // The first copies live on in the hall loaded again.
    ASSERT_TRUE(session->engine().scenes().LoadSceneNow(content::kBrasshallScene));
    Frames(1);
    EXPECT_EQ(LowMemory::instance, &silencer);
    EXPECT_EQ(DailyNotification::instance, &reminder);
    EXPECT_NE(SessionTime::instance, nullptr);
    bh::Log::SetEnabled(true);
}

}  // namespace
}  // namespace brass::testing
