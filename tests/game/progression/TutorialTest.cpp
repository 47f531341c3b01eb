/*
 * Tests the new player's tutorial, a step machine that starts at -1 with the language panel and
 * ends by clearing IsTutorial and leaving a lasting mark in the store. Tests move it either by a
 * scripted player who does the real work or by ContinueTo(), which calls Continue() up to a given
 * step. Others boot from prepared saves, where the marks and the signs of progress decide whether
 * the tutorial starts at all. The licence lesson is a second sequence with its own counter,
 * LicenceStep, which waits until the tutorial is over.
 */
#include <map>
#include <string>
#include <vector>

#include "autopilot/DayRunner.h"
#include "content/hud/Tablet.h"
#include "game/GameFixture.h"
#include "game/business/LicenseManager.h"
#include "game/business/ShopManager.h"
#include "game/business/TabletHandler.h"
#include "game/counters/CashCounterManager.h"
#include "game/customers/GymMachine.h"
#include "game/progression/TutorialManager.h"
#include "game/upkeep/CleanerHandler.h"
#include "game/upkeep/MechanicHandler.h"
#include "game/upkeep/WorkersManager.h"
#include "game/venue/LevelUpManager.h"
#include "platform/input/FirstPersonController.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace brass::testing {
namespace {

class TutorialTest : public GameTest {
protected:
    TutorialManager& tut() { return *TutorialManager::instance; }
    /// Runs the step machine on to `to` without the player (each Continue() is what the step's completion
    /// calls).
    void ContinueTo(int to) {
        // Stops at the first step that is not below `to`, so a target the machine jumps over fails
        // the assertion below. The guard of 40 calls ends the loop if the step stops moving.
        for (int guard = 0; tut().step < to && guard < 40; ++guard) tut().Continue();
        ASSERT_EQ(tut().step, to);
    }
    // Reads the interactable flag alone; whether the tablet button is on screen is a separate
    // question, asked with activeSelf().
    bool TabletTappable() { return ui().TabletButton->GetComponent<bh::Button>()->interactable; }
};

TEST_F(TutorialTest, TheScriptedPlayerGoesThroughEveryStepAndSeesEachObjectiveAndPointer) {
    Boot();
    ASSERT_TRUE(gm().IsTutorial);
    // A new player starts with the language panel, the venue's price in cash, no experience, the clock
    // stopped at nine and nobody coming in.
    EXPECT_EQ(tut().step, -1);
    EXPECT_TRUE(tut().LanguagePanel->activeSelf());
    EXPECT_FLOAT_EQ(gm().Cash(), 10000.f);
    EXPECT_EQ(LevelUpManager::instance->Xp(), 0);
    EXPECT_FALSE(tm().IsDayCycleOn);
    EXPECT_FALSE(ui().TabletButton->activeSelf());
    // Long enough for a customer to come in or the clock to move on, if either were running.
    StepSeconds(20.f);
    EXPECT_EQ(gm().CustomerCount(), 0);
    EXPECT_NEAR(tm().TimeOfDay(), 9.f, 1e-3f);

    content::DayRunner runner(*session, /*serveCounter=*/true);
    std::vector<int> visited;
    std::map<int, std::string> banner;  // the last objective seen at each step
    std::map<int, bool> tabletTappable, saleBoardPointer, doorPointer, counterPointer, itemFinger,
        purchaseFinger;
    content::DayReport report;
    visited.push_back(tut().step);
    // Entries are overwritten at each call, so the maps hold the last sample taken at each step. A
    // pointer or banner that appears late in a step is caught, while one that is gone before the
    // step ends is not.
    auto see = [&] {
        const int s = tut().step;
        // Appends a step only when it differs from the last one, so the list gives the order of
        // arrival without a repeat for each frame.
        if (visited.empty() || visited.back() != s) visited.push_back(s);
        banner[s] = tut().Objective();
        tabletTappable[s] = ui().TabletButton->activeSelf() && TabletTappable();
        saleBoardPointer[s] = tut().SaleBoardPointer->activeSelf();
        doorPointer[s] = tut().DoorPointer->activeSelf();
        counterPointer[s] = tut().CounterPointer->activeSelf();
        itemFinger[s] = tut().itemFinger->activeSelf();
        purchaseFinger[s] = tut().PurchaseFinger->activeSelf();
    };
    // The limit of 18000 frames (60 * 300) makes a stuck tutorial fail with its step number
    // instead of running forever.
    for (long frame = 0; frame < 60L * 300 && gm().IsTutorial; ++frame) {
        session->Step();
        // Sampled after the frame and again after the player's act, since either can complete a
        // step and a single sample could miss a short one.
        see();
        runner.Act(report);
        see();
    }
    ASSERT_FALSE(gm().IsTutorial) << "stuck at step " << tut().step;
    EXPECT_EQ(visited,
              (std::vector<int>{-1, 0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 15, 16, 17, 18, 19, 21, 22, 23}))
        << "steps 8, 11, 14 and 20 are passed over";
    // The steps the player spends a while at show their objective (the scripted player's quick taps leave
    // the others before their banner has slid in).
    const std::map<int, std::string> objectives{
        {3, "Purchase Gym"},    {5, "open gym doors"}, {6, "clean trash"},   {7, "pickup mop"},
        {9, "clean mud"},       {10, "pickup spray"},  {12, "Remove Smell"}, {13, "pickup wrench"},
        {15, "repair machine"}, {16, "go to counter"}};
    // operator[] gives an empty text for a step that was not seen, so a missed step fails here
    // too.
    for (const auto& [s, text] : objectives) EXPECT_EQ(banner[s], text) << "at step " << s;
    EXPECT_TRUE(saleBoardPointer[3]);
    EXPECT_TRUE(doorPointer[5]);
    EXPECT_TRUE(counterPointer[16]);
    EXPECT_TRUE(itemFinger[21]);
    EXPECT_TRUE(purchaseFinger[22]);
    for (int s : {3, 9, 15, 18}) EXPECT_FALSE(tabletTappable[s]) << "the tablet is locked at step " << s;
    EXPECT_TRUE(tabletTappable[19]);
    // The tutorial's station is bought and the tutorial is over for good.
    EXPECT_TRUE(tut().TutorialStation->isPurchased);
    // MartTutorial is the lasting mark that later boots go by. The running key stands for an
    // unfinished tutorial, so it has to be gone by now.
    EXPECT_EQ(session->store().GetInt("MartTutorial"), 1);
    EXPECT_FALSE(session->store().HasKey(TutorialManager::kTutorialRunningKey));
    EXPECT_TRUE(tm().IsDayCycleOn);
    EXPECT_FALSE(tut().BlockCounter);
}

TEST_F(TutorialTest, EachStepShowsItsObjectiveOnceTheBannerHasSlidIn) {
    Boot();
    const std::map<int, std::string> objectives{
        {0, "Objective"},       {3, "Purchase Gym"},   {4, "Set GYM Logo & Name"}, {5, "open gym doors"},
        {6, "clean trash"},     {7, "pickup mop"},     {9, "clean mud"},           {10, "pickup spray"},
        {12, "Remove Smell"},   {13, "pickup wrench"}, {15, "repair machine"},     {16, "go to counter"},
        {18, "Close Register"}, {19, "Open Store"},    {21, "Purchase a Mat"}};
    for (const auto& [s, text] : objectives) {
        ContinueTo(s);
        // The banner slides in before it shows its text, so reading it right after the step change
        // could still give an empty string.
        StepSeconds(2.f);
        EXPECT_EQ(tut().Objective(), text) << "at step " << s;
    }
    // The venue's price is paid at the board; the steps' grants follow.
    EXPECT_FLOAT_EQ(gm().Cash(), 300.f);
}

// One sign of play in a save: `save` writes it to the store before the boot, and `name` labels the
// failures.
struct ProgressCase {
    const char* name;
    std::function<void(bh::Store&)> save;
};

// Each case writes a single value, which shows that any one of these signs is enough by itself to
// skip the tutorial.
TEST_F(TutorialTest, ASaveWithProgressIsMarkedPastTheTutorialAndKeepsWhatItHolds) {
    const std::vector<ProgressCase> cases{
        {"a later day", [](bh::Store& s) { s.SetInt("Day", 4); }},
        {"experience", [](bh::Store& s) { s.SetInt("xp", 30); }},
        {"a level", [](bh::Store& s) { s.SetInt("level", 2); }},
        {"cash", [](bh::Store& s) { s.SetFloat("GymCash", 420.f); }},
        {"a station bought", [](bh::Store& s) { s.SetInt("ClawMachine_purchased_1", 1); }},
        {"a licence bought", [](bh::Store& s) { s.SetInt("ShopLicense", 1); }},
    };
    for (const ProgressCase& c : cases) {
        float cashBefore = 0.f;
        Boot([&](bh::Store& s) {
            c.save(s);
            // Read before the game starts, with 0 for the cases that store no cash, so that a
            // starting grant written over the balance would show up below.
            cashBefore = s.GetFloat("GymCash", 0.f);
        });
        EXPECT_FALSE(gm().IsTutorial) << c.name;
        EXPECT_EQ(session->store().GetInt("MartTutorial"), 1) << c.name;
        EXPECT_FLOAT_EQ(gm().Cash(), cashBefore) << c.name << ": the tutorial's cash must not overwrite it";
        EXPECT_TRUE(tm().IsDayCycleOn) << c.name;
        session.reset();
    }
    // A save left inside the tutorial (its cash is the tutorial's) starts the tutorial again.
    Boot([](bh::Store& s) {
        // The cash and experience stored here would count as progress, as in the cases above. The
        // running mark makes them the tutorial's own, so they are thrown away and the grant of
        // 10000 is given afresh.
        s.SetInt(TutorialManager::kTutorialRunningKey, 1);
        s.SetFloat("GymCash", 300.f);
        s.SetInt("xp", 12);
    });
    EXPECT_TRUE(gm().IsTutorial);
    EXPECT_FLOAT_EQ(gm().Cash(), 10000.f);
    EXPECT_EQ(LevelUpManager::instance->Xp(), 0);
}

TEST_F(TutorialTest, ASaveLeftInsideTheTutorialButPlayedOnNeverEntersItAgain) {
    // Progress the tutorial cannot have made outweighs the mark it left: played on without the tutorial,
    // such a save must not have its cash, billboard and station taken for the tutorial's.
    const std::vector<ProgressCase> cases{
        {"a later day", [](bh::Store& s) { s.SetInt("Day", 3); }},
        {"a licence", [](bh::Store& s) { s.SetInt("ShopLicense", 1); }},
        {"a hire", [](bh::Store& s) { s.SetInt(WorkersManager::HiredKey(WorkerType::Cleaner), 1); }},
    };
    for (const ProgressCase& c : cases) {
        Boot([&](bh::Store& s) {
            s.SetInt(TutorialManager::kTutorialRunningKey, 1);
            s.SetFloat("GymCash", 420.f);
            s.SetInt("BillBoardStatus0", 1);
            // The mark and the cash above would by themselves restart the tutorial; the case's own
            // entry is what tips the choice the other way.
            c.save(s);
        });
        EXPECT_FALSE(gm().IsTutorial) << c.name;
        EXPECT_EQ(session->store().GetInt("MartTutorial"), 1) << c.name;
        EXPECT_FALSE(session->store().HasKey(TutorialManager::kTutorialRunningKey)) << c.name;
        EXPECT_FLOAT_EQ(gm().Cash(), 420.f) << c.name;
        EXPECT_EQ(session->store().GetInt("BillBoardStatus0"), 1) << c.name << ": the billboard stays bought";
        EXPECT_TRUE(tm().IsDayCycleOn) << c.name;
        session.reset();
    }
}

TEST_F(TutorialTest, AStartWithoutTheTutorialClearsItsStaleMark) {
    // Left inside the tutorial, then started with the tutorial switched off: the save is a game from now on.
    Boot([](bh::Store& s) {
        BBInitializer::ShowTutorial = 0;
        s.SetInt(TutorialManager::kTutorialRunningKey, 1);
        s.SetFloat("GymCash", 300.f);
    });
    // The flag is not part of the session and would outlive it, so it is set back as soon as the
    // boot is over, for the starts that follow.
    BBInitializer::ShowTutorial = 1;
    EXPECT_FALSE(gm().IsTutorial);
    EXPECT_FALSE(session->store().HasKey(TutorialManager::kTutorialRunningKey))
        << "a start without the tutorial must clear the mark, or a later start takes the save for the "
           "tutorial's";
    session.reset();
    // That save started again with the tutorial switched on keeps what it holds.
    Boot([](bh::Store& s) { s.SetFloat("GymCash", 300.f); });
    // With the mark gone, 300 in cash counts as progress. With the mark still there, the same 300
    // would be taken for the tutorial's cash and replaced by the starting grant.
    EXPECT_FALSE(gm().IsTutorial);
    EXPECT_FLOAT_EQ(gm().Cash(), 300.f);
}

TEST_F(TutorialTest, HiredStaffStayOffTheTutorialsMessAndStation) {
    Boot();
    ContinueTo(9);
    for (WorkerType w : {WorkerType::Cleaner, WorkerType::Mechanic})
        session->store().SetInt(WorkersManager::HiredKey(w), 1);
    session->store().SetInt("WorkersLicense", 1);
    // The hires were written straight to the store, so the manager has to be told to start the
    // staff and look at their state again.
    WorkersManager::instance->StartHiredWorkers();
    WorkersManager::instance->checkStatus();
    StepSeconds(5.f);
    WorkersManager& staff = *WorkersManager::instance;
    // The casts give the braced list one element type; a range-for cannot deduce it from pointers
    // to two different classes.
    for (WalkingWorker* w :
         {static_cast<WalkingWorker*>(staff.Cleaner), static_cast<WalkingWorker*>(staff.Mechanic)}) {
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isWorking) << w->gameObject().name << " would take the step's work from the player";
    }
    // All three have to be left after the five seconds, so that the whole of the step's work is
    // still the player's.
    EXPECT_EQ(tut().Footprints->transform().childCount(), 3u);
}

struct LicenceLessonCase {
    const char* name;
    bool rebuilt;  // a level-up sets the licence list up again while the lesson waits
};

// The values of LicenceStep checked here are 0 while the lesson waits, 1 when it asks for the
// tablet, 3 when it asks for the licence and 4 once that licence is tapped. The whole course is
// run twice, the second time with the list set up again in the middle.
TEST_F(TutorialTest, TheLicenceLessonAsksForTheLicenceItNamesAndTheTapEndsIt) {
    for (const LicenceLessonCase c :
         {LicenceLessonCase{"as built", false}, LicenceLessonCase{"after the list is set up again", true}}) {
        Boot([](bh::Store& s) {
            s.SetInt("MartTutorial", 1);
            s.SetInt(LevelUpManager::kLevelKey, 1);
            s.SetFloat("GymCash", 200.f);
            s.SetFloat("Time", 12.f);
        });
        // With the clock held and no customers, nothing but the purchase moves the cash, which is
        // compared with an exact amount at the end.
        HoldClockAt(12.f);
        gm().stopCustomers = true;
        TabletHandler& tablet = *TabletHandler::Instance;
        LicenseItem* asked = LicenseManager::instance->GetLicenseItemData(LicensesPrefs::MachinesLvl2License);
        ASSERT_NE(asked, nullptr);
        // Short of the licence's price, the lesson waits: it never asks for a purchase the cash cannot pay.
        tut().FirstLevelUpClosed();
        StepSeconds(1.f);
        EXPECT_EQ(tut().LicenceStep, 0) << c.name;
        // The licence's price plus 100 is enough to start the lesson, and a correct purchase must
        // then leave exactly 100.
        gm().Cash(asked->Price + 100.f);
        Frames(1);
        EXPECT_EQ(tut().LicenceStep, 0) << c.name << ": the rating request is still up";
        // The lesson waits for two things, enough cash and the rating request out of the way; this
        // settles the second.
        ui().RateUsPanel->SetActive(false);
        Frames(1);
        ASSERT_EQ(tut().LicenceStep, 1) << c.name << ": the lesson starts once the cash pays for the licence";
        ASSERT_TRUE(Tap(ui().TabletButton)) << c.name;
        // The tab can be tapped only once the tablet has finished opening, so the wait is its own
        // opening time plus a small margin.
        StepSeconds(tablet.openSeconds + 0.1f);
        ASSERT_TRUE(Tap(&tut().LicenseButton->gameObject())) << c.name;
        ASSERT_EQ(tut().LicenceStep, 3) << c.name;
        // Setting the items up again could detach the pointer or unlock the other licences, so the
        // checks that follow have to hold in both cases.
        if (c.rebuilt) tablet.SetupAllTabItems();
        StepSeconds(2.f);
        EXPECT_EQ(tut().Objective(), "Purchase Machines lvl 2 License") << c.name;
        EXPECT_TRUE(tut().LicenseItemFinger->activeInHierarchy()) << c.name;
        // Comparing the parent proves that the pointer is attached to this very item, which a
        // check of visibility alone would not.
        EXPECT_EQ(tut().LicenseItemFinger->transform().parent(), &asked->gameObject().transform())
            << c.name << ": the hand points at another item";
        // While the lesson asks, the named licence is the one item that can be tapped; the others
        // are locked until the tap.
        for (LicenseItem* item : LicenseManager::instance->items)
            EXPECT_EQ(item->Button->interactable, item == asked) << c.name << ": " << item->gameObject().name;
        EXPECT_GE(gm().Cash(), asked->Price) << c.name << ": the licence asked for must be affordable";
        ASSERT_TRUE(Tap(&asked->gameObject())) << c.name;
        EXPECT_EQ(tut().LicenceStep, 4) << c.name << ": the tap ends the lesson";
        EXPECT_FALSE(tut().LicenseItemFinger->activeInHierarchy()) << c.name;
        ASSERT_TRUE(ui().PurchasePanel->activeSelf()) << c.name;
        ASSERT_TRUE(Tap(&ui().PurchaseBtn->gameObject())) << c.name;
        EXPECT_EQ(session->store().GetInt("MachinesLvl2License"), 1) << c.name;
        EXPECT_FLOAT_EQ(gm().Cash(), 100.f) << c.name << ": the licence's price, no more, no gift";
        // Licences above level 2 are left out because they may stay locked for their level, and
        // bought ones because they are no longer for sale. The rest must have been released by the
        // end of the lesson.
        for (LicenseItem* item : LicenseManager::instance->items)
            if (item != asked && item->levelToUnlock <= 2 &&
                !LicenseManager::IsLicensePurchased(item->PurchasePref)) {
                EXPECT_TRUE(item->Button->interactable) << c.name << ": the list is open again";
            }
        session.reset();
    }
}

TEST_F(TutorialTest, NoStepMovesOutsideTheTutorial) {
    Boot([](bh::Store& s) { s.SetInt("MartTutorial", 1); });
    const float cash = gm().Cash();
    // Inside the tutorial these calls can complete a step. Outside it they must return with the
    // step still at -1 and without paying out or charging anything.
    tut().Continue();
    tut().LanguagePanelClosed();
    tut().RenamePanelClosed();
    tut().ItemTrashed();
    // A drag completes the walking lesson after a delay, so three seconds pass before the step is
    // checked.
    ui().joystick->Drag({0.f, 1.f});
    StepSeconds(3.f);
    EXPECT_EQ(tut().step, -1);
    EXPECT_FLOAT_EQ(gm().Cash(), cash);
    EXPECT_EQ(session->store().GetInt("MartTutorial"), 1);
    // Inside the tutorial the panels complete only their own steps.
    session.reset();
    Boot();
    ContinueTo(3);
    tut().LanguagePanelClosed();
    tut().RenamePanelClosed();
    EXPECT_EQ(tut().step, 3) << "a panel closing at another step moves nothing";
}

TEST_F(TutorialTest, ASkipDuringTheWalkDelayDoesNotCompleteTheNextStep) {
    Boot();
    ContinueTo(2);
    EXPECT_TRUE(tut().MoveTutorial->activeSelf());
    Frames(1);
    EXPECT_TRUE(tut().SkipBtn->gameObject().activeInHierarchy()) << "the lesson shows its next button";
    // The drag starts the lesson's delayed completion, and the skip then moves on to step 3 before
    // it fires. That late call has to notice that its step is over, because completing step 3
    // would spend the 10000 on the venue.
    ui().joystick->Drag({0.f, 1.f});
    ui().joystick->Release();
    ASSERT_TRUE(Tap(&tut().SkipBtn->gameObject()));
    EXPECT_EQ(tut().step, 3);
    // Three seconds outlast the delay: the second half of this test shows that it ends between 1
    // and 2.5 seconds after the drag.
    StepSeconds(3.f);
    EXPECT_EQ(tut().step, 3) << "the late call of the walking lesson must not buy the venue";
    EXPECT_FLOAT_EQ(gm().Cash(), 10000.f);
    EXPECT_FALSE(tut().SkipBtn->gameObject().activeInHierarchy()) << "no next button off the lessons";
    // Without a skip the drag completes the lesson after its delay.
    session.reset();
    Boot();
    ContinueTo(2);
    ui().joystick->Drag({0.f, 1.f});
    StepSeconds(1.f);
    EXPECT_EQ(tut().step, 2);
    StepSeconds(1.5f);
    EXPECT_EQ(tut().step, 3);
}

TEST_F(TutorialTest, AFirstLevelUpDuringTheTutorialWaitsForItsEnd) {
    Boot();
    ContinueTo(9);
    // Threshold(0) is the experience for the first level-up, so adding it at once brings up the
    // level panel, which gets four seconds to appear.
    LevelUpManager::instance->AddXp(LevelUpManager::instance->Threshold(0));
    StepSeconds(4.f);
    ASSERT_TRUE(ui().levelUpPanel->activeSelf());
    // Outside the tutorial, closing this panel brings the rating request and then the licence
    // lesson. Here both must be put off without being lost, and the current step must not move.
    ASSERT_TRUE(Tap(&ui().CloseLevelButton->gameObject()));
    EXPECT_FALSE(ui().RateUsPanel->activeSelf()) << "the rating request waits for the tutorial's end";
    EXPECT_EQ(tut().LicenceStep, 0) << "so does the licence lesson";
    EXPECT_EQ(tut().step, 9);
    ContinueTo(22);
    gm().Cash(1000.f);  // the licence the lesson asks for is affordable
    // From step 22 one more call ends the tutorial, and that end releases what was put off. The
    // cash has to be there first, or the lesson would go on waiting at 0.
    tut().Continue();
    EXPECT_FALSE(gm().IsTutorial);
    EXPECT_TRUE(ui().RateUsPanel->activeSelf());
    EXPECT_EQ(tut().LicenceStep, 1) << "the licence lesson asks for the tablet";
    EXPECT_EQ(tut().Objective(), "") << "the banner opens after its slide";
    StepSeconds(2.f);
    EXPECT_EQ(tut().Objective(), "Open Tablet");
}

TEST_F(TutorialTest, TheStartingGrantAndTheVenueItBuysAreNoneOfTheDaysBusiness) {
    Boot();
    ASSERT_FLOAT_EQ(gm().Cash(), tut().startCash);
    EXPECT_FLOAT_EQ(ui().EarningPerDay(), 0.f) << "the starting grant was booked as the day's earnings";
    EXPECT_FLOAT_EQ(ui().EarningPerLevel(), 0.f) << "the starting grant was booked as the level's earnings";
    // The venue is bought on leaving step 3, so at step 4 its price is already gone from the cash.
    ContinueTo(4);
    ASSERT_FLOAT_EQ(gm().Cash(), tut().startCash - tut().venuePrice);
    EXPECT_FLOAT_EQ(ui().SpentPerDay(), 0.f) << "buying the venue was booked as the day's spending";
    // The step grants are the day's earnings, as any reward is.
    ContinueTo(10);
    // One step grant falls due on the way from step 4 to step 10, so the day's earnings equal
    // exactly that. Had the starting grant been booked too, they would be 10000 higher.
    EXPECT_FLOAT_EQ(ui().EarningPerDay(), tut().stepGrant);

    // A game quit inside the tutorial starts the day over: what the unfinished run booked goes with its cash.
    session.reset();
    Boot([](bh::Store& s) {
        s.SetInt(TutorialManager::kTutorialRunningKey, 1);
        s.SetFloat("GymCash", 10250.f);
        // The totals are stored as non-zero values so that the zeros expected below prove a reset,
        // not just an empty store.
        s.SetFloat(UIManager::kEarningPerDayKey, 20400.f);
        s.SetFloat(UIManager::kSpentPerDayKey, 20150.f);
        s.SetInt(UIManager::kCustomersPerDayKey, 1);
        s.SetFloat(UIManager::kEarningPerLevelKey, 20400.f);
    });
    ASSERT_TRUE(gm().IsTutorial);
    EXPECT_FLOAT_EQ(gm().Cash(), 10000.f);
    EXPECT_FLOAT_EQ(ui().EarningPerDay(), 0.f);
    EXPECT_FLOAT_EQ(ui().SpentPerDay(), 0.f);
    EXPECT_EQ(ui().CustomersPerDay(), 0);
    EXPECT_FLOAT_EQ(ui().EarningPerLevel(), 0.f);
}

TEST_F(TutorialTest, TheLastStepNeverStrandsAPlayerShortOfCash) {
    Boot();
    StepSeconds(3.f);  // the store's entries exist
    ContinueTo(19);
    // With nothing in hand the station could not be paid for, so the purchase below succeeds only
    // if the tutorial makes up the missing cash on the way.
    gm().Cash(0.f);
    ASSERT_TRUE(Tap(ui().TabletButton));
    // The tap leads from step 19 straight to 21, since 20 is one of the steps passed over.
    EXPECT_EQ(tut().step, 21);
    ShopItem* entry = ShopManager::instance->ItemFor(*tut().TutorialStation);
    ASSERT_NE(entry, nullptr);
    for (const auto& e : ShopManager::instance->shopItems)
        if (ShopItem* other = e->GetComponent<ShopItem>(); other != entry) {
            EXPECT_FALSE(other->button->interactable) << "only the tutorial's entry can be tapped";
        }
    ASSERT_TRUE(Tap(&entry->gameObject()));
    EXPECT_EQ(tut().step, 22);
    ASSERT_TRUE(ui().PurchasePanel->activeSelf());
    ASSERT_TRUE(Tap(&ui().PurchaseBtn->gameObject()));
    EXPECT_TRUE(tut().TutorialStation->isPurchased);
    EXPECT_FALSE(gm().IsTutorial) << "buying the station ends the tutorial";
}

// Looks at the built venue and its prices, not at the step logic. The steps rely on certain
// objects, counts and prices, so a change of content that would block one of them is meant to fail
// here.
TEST_F(TutorialTest, TheContentLetsEveryStepBeCompleted) {
    Boot();
    StepSeconds(3.f);
    const TutorialManager& t = tut();
    ASSERT_NE(t.TutorialStation, nullptr);
    EXPECT_FALSE(t.TutorialStation->isPurchased) << "the tutorial's station must not be one the venue owns";
    // With 10000 to start, 10000 paid for the venue and three grants of 100, the player has 300
    // left. A station priced above that could not be bought from the tutorial's own cash.
    const float left = t.startCash - t.venuePrice + 3.f * t.stepGrant;
    EXPECT_LE(t.TutorialStation->PurchasePrice, left) << "the cash the tutorial leaves pays for its station";
    // Its entry is the first the store offers for sale.
    for (const auto& e : ShopManager::instance->shopItems) {
        ShopItem* item = e->GetComponent<ShopItem>();
        // Entries that cannot be tapped are passed over. The first one that can be is compared
        // with the tutorial's station, and the loop ends there.
        if (!item->button->interactable) continue;
        EXPECT_EQ(item->machine, t.TutorialStation);
        break;
    }
    ASSERT_NE(t.RepairMachine, nullptr);
    EXPECT_TRUE(t.RepairMachine->isPurchased) << "the repair step needs a station the venue owns";
    for (bh::GameObject* o : {t.Broom, t.Spray, t.Wrench, t.ForSaleBoard, t.TrashBags, t.Footprints, t.Smell})
        ASSERT_NE(o, nullptr);
    // The number of pieces in the scene and the manager's constant have to be changed together.
    EXPECT_EQ(t.TrashBags->transform().childCount(), static_cast<std::size_t>(TutorialManager::kTrashPieces));
    EXPECT_EQ(t.Footprints->transform().childCount(), 3u);
    // The tool buttons the chores need are tappable throughout.
    for (bh::GameObject* b : {ui().BroomButton, ui().SprayButton, ui().RepairButton})
        if (auto* button = b->GetComponent<bh::Button>()) {
            EXPECT_TRUE(button->interactable);
        }
}

TEST_F(TutorialTest, ATurnEndsAndLiftsTheViewLock) {
    Boot();
    bh::Transform& body = gm().PlayerObject->transform();
    auto* look = gm().PlayerObject->GetComponent<bh::FirstPersonController>();
    // The view is tilted first, so that the level pitch checked below can only come from the turn
    // itself.
    look->SetLook(look->yaw(), 30.f);
    // Towards the spot the player stands on: over at once, the view level again.
    tut().TurnTo(body.position(), 0.f);
    // A target equal to the body's own position gives no direction to face. The turn must still
    // finish and lift the lock, instead of waiting for an angle it cannot reach.
    Frames(3);
    EXPECT_TRUE(tut().hasReachedTarget);
    EXPECT_FALSE(tut().CamBlock->activeSelf());
    EXPECT_NEAR(look->pitch(), 0.f, 1e-3f) << "only the pitch is reset";
    // A turn replaced before it begins: the newer target wins and the lock lifts.
    tut().TurnTo(body.position() + bh::Vec3(-5.f, 0.f, 0.f), 0.5f);
    // The last argument is the wait before the turn begins, so this call replaces the first one
    // while that is still waiting out its 0.5 seconds. If the older turn ran as well, the body
    // could end up facing -x.
    tut().TurnTo(body.position() + bh::Vec3(5.f, 0.f, 0.f), 0.2f);
    StepSeconds(3.f);
    EXPECT_TRUE(tut().hasReachedTarget);
    EXPECT_FALSE(tut().CamBlock->activeSelf());
    const bh::Vec3 f = body.forward();
    // The newer target lies along +x, so the forward vector should be close to (1, 0, 0); 0.99
    // allows about 8 degrees of error.
    EXPECT_GT(f.x, 0.99f) << "the body faces the newer target";
}

TEST_F(TutorialTest, TheLicenceLessonsPriceTellsAPlayerShortOfCashWhy) {
    Boot();
    ContinueTo(22);
    // The tutorial is ended before the experience is added, because a level-up inside it would
    // have its lesson put off.
    tut().Continue();
    LevelUpManager::instance->AddXp(LevelUpManager::instance->Threshold(0));
    StepSeconds(4.f);
    // The lesson asks once its licence is affordable; by the tap the player has spent the money elsewhere.
    gm().Cash(1000.f);
    ASSERT_TRUE(Tap(&ui().CloseLevelButton->gameObject()));
    ui().RateUsPanel->SetActive(false);
    StepSeconds(2.f);
    ASSERT_EQ(tut().LicenceStep, 1) << "the licence lesson asks for the tablet";
    // The lesson has already started, so dropping below the licence's price no longer holds it
    // back. That gives the state wanted here: a pointer on a licence of 600 with 200 in hand.
    gm().Cash(200.f);
    ASSERT_TRUE(Tap(ui().TabletButton));
    StepSeconds(TabletHandler::Instance->openSeconds + 0.1f);
    ASSERT_TRUE(Tap(&tut().LicenseButton->gameObject()));
    StepSeconds(2.f);  // the banner's slide
    // The price the banner asks for (Machines Lvl 2, 600$), with 200$ in hand.
    ASSERT_EQ(tut().Objective(), "Purchase Machines lvl 2 License");
    LicenseItem* asked = LicenseManager::instance->GetLicenseItemData(LicensesPrefs::MachinesLvl2License);
    ASSERT_NE(asked, nullptr);
    ASSERT_GT(asked->Price, 200.f) << "the lesson's licence costs more than the player has";
    EXPECT_TRUE(tut().LicenseItemFinger->activeInHierarchy() &&
                tut().LicenseItemFinger->transform().parent() == &asked->transform())
        << "the pointer stands on the licence the banner asks for";
    // Its pointer hides with the tablet, and comes back with it.
    TabletHandler::Instance->CloseTablet();
    StepSeconds(TabletHandler::Instance->closeSeconds + 0.1f);
    EXPECT_FALSE(tut().LicenseItemFinger->activeInHierarchy()) << "no pointer floats over the hall";
    TabletHandler::Instance->OpenTablet();
    StepSeconds(TabletHandler::Instance->openSeconds + 0.1f);
    // The pointer hangs on an item of the licences screen, so it can be active in the hierarchy
    // only while that screen is the one showing.
    TabletHandler::Instance->ShowScreen(content::TabletScreenFor("licences"));
    EXPECT_TRUE(tut().LicenseItemFinger->activeInHierarchy());
    ASSERT_TRUE(Tap(&asked->gameObject())) << "the lesson's licence can be tapped";
    StepSeconds(0.1f);
    // Either the purchase panel asks, and its BUY tells why not, or the tap told at once.
    if (ui().PurchasePanel->activeSelf()) {
        ASSERT_TRUE(Tap(&ui().PurchaseBtn->gameObject()));
        StepSeconds(0.1f);
    }
    EXPECT_TRUE(ui().NotEnoughCashError->activeInHierarchy()) << "the short-cash notice says why";
    // Compared exactly, not within a tolerance: a refused purchase must not touch the balance at
    // all.
    EXPECT_EQ(gm().Cash(), 200.f);
}

TEST_F(TutorialTest, TheMembershipPointerStandsOverTheMembershipAsked) {
    Boot();
    ContinueTo(16);
    tut().Continue();
    StepSeconds(2.f);
    CashCounterManager& counter = *CashCounterManager::Instance;
    bh::GameObject* finger = tut().membershipFinger;
    ASSERT_NE(finger, nullptr);
    // The customer's choice is an enum value used as an index, so the order of membershipButton
    // has to follow that enum.
    const bh::Button* asked = counter.membershipButton[static_cast<std::size_t>(counter.sub)];
    ASSERT_EQ(finger->transform().parent(), asked->transform().parent())
        << "the pointer lies on the counter's screen, and goes with it";
    const auto* p = finger->GetComponent<bh::RectTransform>();
    const auto* b = asked->GetComponent<bh::RectTransform>();
    // The common parent asserted above is what lets the two anchored positions be compared: the
    // same x, with a greater y for the pointer, puts it above the button.
    EXPECT_FLOAT_EQ(p->anchoredPosition.x, b->anchoredPosition.x)
        << "over the membership the customer asks for";
    EXPECT_GT(p->anchoredPosition.y, b->anchoredPosition.y);
}

TEST_F(TutorialTest, TheBoardTheNewPlayerBuysTheHallAtSaysForSale) {
    Boot();
    StepSeconds(1.f);
    ASSERT_NE(tut().ForSaleBoard, nullptr);
    ASSERT_TRUE(tut().ForSaleBoard->activeInHierarchy()) << "the tutorial starts at the board";
    std::vector<std::string> words;
    // Hidden texts are left out, since what matters is what a player standing at the board can
    // read. Exactly one may remain, so an extra visible label fails the test as surely as a
    // missing one.
    for (const bh::Text* t : tut().ForSaleBoard->GetComponentsInChildren<bh::Text>())
        if (t->gameObject().activeInHierarchy()) words.push_back(t->text);
    ASSERT_EQ(words.size(), 1u) << "the board shows no words of its own";
    EXPECT_EQ(words[0], "FOR SALE");
}

}  // namespace
}  // namespace brass::testing
