/*
 * Runs the billboard screen end to end, from saved values through taps on the tablet to what the
 * venue then shows. A test boots a session with preset store values, opens the purchase panel by
 * tapping an entry, and pays with cash or the reward offer. It then compares the store, the cash,
 * the customer multiplier and the scene objects. Some tests call the marketing manager directly as
 * well, to reach its checks without the panel in between. A session must be booted before the
 * helpers are used, because they read live singletons and scene objects.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/hud/Tablet.h"
#include "game/GameFixture.h"
#include "game/business/MarketingManager.h"
#include "game/business/TabletHandler.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace brass::testing {
namespace {

/// The venue at noon with nobody coming, past the tutorial, with `cash`.
class MarketingTest : public GameTest {
protected:
    // The store is filled while the session boots, so the values count as saved progress. `more`
    // runs last and can therefore override the tutorial flag or the cash. The clock and the
    // customer stop are set afterwards, since they act on the running game.
    void BootWith(float cash, const std::function<void(bh::Store&)>& more = {}) {
        Boot([&](bh::Store& s) {
            s.SetInt("MartTutorial", 1);
            s.SetFloat("GymCash", cash);
            if (more) more(s);
        });
        HoldClockAt(12.f);
        gm().stopCustomers = true;
    }
    MarketingManager& marketing() { return *MarketingManager::instance; }
    bh::GameObject* Entry(int b) {
        return session->engine().scenes().activeScene()->FindAny("BillBoardEntry" + std::to_string(b));
    }
    /// Opens the tablet on the marketing screen and taps billboard `b`'s entry, as a player does.
    void TapEntry(int b) {
        // A failed ASSERT in here leaves only this helper, and the calling test carries on with
        // its next line.
        TabletHandler& tablet = *TabletHandler::Instance;
        if (!tablet.IsOpen()) {
            ASSERT_TRUE(Tap(ui().TabletButton));
            // The extra 0.1 s carries the clock past the opening time before the next tap.
            StepSeconds(tablet.openSeconds + 0.1f);
        }
        const auto screen = static_cast<std::size_t>(content::TabletScreenFor("marketing"));
        ASSERT_LT(screen, tablet.HeaderButtons.size());
        if (!tablet.Screens[screen]->activeSelf()) {
            ASSERT_TRUE(Tap(&tablet.HeaderButtons[screen]->gameObject()));
        }
        ASSERT_TRUE(Tap(Entry(b))) << "billboard " << b << "'s entry cannot be tapped";
    }
    // Relies on the logo being the first child of the ad object and having a SpriteRenderer;
    // neither is checked here.
    std::string LogoOn(int b) {
        bh::GameObject* ad = marketing().billBoardAd[static_cast<std::size_t>(b)];
        return ad->transform().GetChild(0)->gameObject().GetComponent<bh::SpriteRenderer>()->sprite;
    }
    float Price(int b) {
        return static_cast<float>(marketing().billBoardPrices[static_cast<std::size_t>(b)]);
    }
};

TEST_F(MarketingTest, ABillboardBoughtOnTheTabletShowsTheLogoAndShortensTheWaitBetweenArrivals) {
    for (int b : {0, 1}) {
        SCOPED_TRACE("billboard " + std::to_string(b));
        // Logo 2 is saved up front, so the sprite on the new billboard can be compared with
        // `logoSprites[2]` below.
        BootWith(5000.f, [](bh::Store& s) { s.SetInt("Logo", 2); });
        ASSERT_GE(marketing().Count(), 2u) << "the content offers at least two billboards";
        EXPECT_EQ(marketing().TabbillBoardPricesText[static_cast<std::size_t>(b)]->text,
                  std::to_string(marketing().billBoardPrices[static_cast<std::size_t>(b)]) + "$");
        EXPECT_FLOAT_EQ(gm().ArrivalDelay(), 15.f);
        TapEntry(b);
        ASSERT_TRUE(ui().PurchasePanel->activeSelf());
        EXPECT_EQ(ui().nameText->text, "BillBoard" + std::to_string(b + 1)) << "numbered from 1 on the panel";
        ASSERT_TRUE(Tap(&ui().PurchaseBtn->gameObject()));

        EXPECT_EQ(session->store().GetInt("BillBoardStatus" + std::to_string(b), 0), 1);
        // With `b` limited to 0 and 1, `1 - b` is the other billboard, which must stay unbought.
        EXPECT_EQ(session->store().GetInt("BillBoardStatus" + std::to_string(1 - b), 0), 0);
        EXPECT_FLOAT_EQ(gm().CustomerMultiplier(), 1.f);
        EXPECT_FLOAT_EQ(gm().ArrivalDelay(), 13.5f) << "a tenth off the 15 s between arrivals";
        EXPECT_FLOAT_EQ(gm().Cash(), 5000.f - Price(b));
        EXPECT_FALSE(ui().PurchasePanel->activeSelf());
        const auto i = static_cast<std::size_t>(b);
        EXPECT_TRUE(marketing().billBoardAd[i]->activeSelf());
        EXPECT_FALSE(marketing().billBoardAd[1 - i]->activeSelf());
        EXPECT_EQ(LogoOn(b), ui().logoSprites[2]);
        EXPECT_TRUE(marketing().Tabpurchased[i]->activeSelf());
        EXPECT_EQ(marketing().TabbillBoardimgs[i]->sprite, marketing().billBoardAdSprites[i]);
        // Ends the session so that the second pass starts from a fresh boot, with the full 5000
        // and no billboard bought.
        session.reset();
    }
}

TEST_F(MarketingTest, TheRewardOfferPlacesTheBillboardWithoutTouchingTheCash) {
    // Zero cash means that only the reward offer can account for the purchase.
    BootWith(0.f);
    TapEntry(0);
    ASSERT_TRUE(Tap(&ui().UnlockWithADBtn->gameObject()));
    EXPECT_TRUE(MarketingManager::IsBought(0));
    EXPECT_FLOAT_EQ(gm().CustomerMultiplier(), 1.f);
    EXPECT_FLOAT_EQ(gm().Cash(), 0.f);
}

TEST_F(MarketingTest, NotEnoughCashShowsTheNoticeAndChangesNothing) {
    // Holds only while billboard 0 costs more than 10.
    BootWith(10.f);
    TapEntry(0);
    ASSERT_TRUE(Tap(&ui().PurchaseBtn->gameObject()));
    EXPECT_TRUE(ui().NotEnoughCashError->activeSelf());
    EXPECT_FALSE(MarketingManager::IsBought(0));
    EXPECT_FLOAT_EQ(gm().CustomerMultiplier(), 0.f);
    EXPECT_FLOAT_EQ(gm().Cash(), 10.f);
}

TEST_F(MarketingTest, APlacementOnABillboardAlreadyBoughtDoesNothing) {
    // Without the guard the free offer could be taken again and again until customers came every frame.
    BootWith(5000.f);
    TapEntry(0);
    ASSERT_TRUE(Tap(&ui().PurchaseBtn->gameObject()));
    // Taken after the first purchase, so a second charge would show whatever the price is.
    const float cash = gm().Cash();
    TapEntry(0);  // the bought entry can still be tapped
    ASSERT_TRUE(ui().PurchasePanel->activeSelf());
    EXPECT_TRUE(Tap(&ui().UnlockWithADBtn->gameObject()));
    // Both payment calls are also made without the panel, so the check has to sit in the payment
    // itself and not just in the buttons.
    marketing().PayWithCash(0);
    marketing().PayWithAd(0);
    EXPECT_FLOAT_EQ(gm().CustomerMultiplier(), 1.f);
    EXPECT_FLOAT_EQ(gm().Cash(), cash);
    EXPECT_FALSE(ui().PurchasePanel->activeSelf()) << "the panel of a bought billboard closes";
}

TEST_F(MarketingTest, BoughtBillboardsShowAtStartAndFollowTheLogoAtOnce) {
    // Billboards 0 and 2 are bought and 1 is not, which shows that each status is read by its own
    // index.
    BootWith(0.f, [](bh::Store& s) {
        s.SetInt("BillBoardStatus0", 1);
        s.SetInt("BillBoardStatus2", 1);
        s.SetInt("Logo", 1);
    });
    EXPECT_TRUE(marketing().billBoardAd[0]->activeSelf());
    EXPECT_FALSE(marketing().billBoardAd[1]->activeSelf());
    EXPECT_EQ(LogoOn(0), ui().logoSprites[1]);
    EXPECT_EQ(LogoOn(2), ui().logoSprites[1]);
    ui().selectLogo(3);
    EXPECT_EQ(LogoOn(0), ui().logoSprites[3]);
    EXPECT_EQ(LogoOn(2), ui().logoSprites[3]);
}

TEST_F(MarketingTest, ContentArraysOfUnequalLengthOfferOnlyTheBillboardsTheyDescribeInFull) {
    // Billboard 2 is saved as bought so that hiding it means something: if the content has exactly
    // three, `full - 1` is 2, and it would be showing if its sprite were still there.
    BootWith(5000.f, [](bh::Store& s) { s.SetInt("BillBoardStatus2", 1); });
    const std::size_t full = marketing().Count();
    ASSERT_GE(full, 3u);
    marketing().billBoardAdSprites.pop_back();
    EXPECT_EQ(marketing().Count(), full - 1);
    marketing().updateBillBoards();
    EXPECT_FALSE(marketing().billBoardAd[full - 1]->activeSelf()) << "the billboard left undescribed";
    // After the pop, `full - 1` equals `Count()`, the first index out of range; -1 tests the other
    // end.
    marketing().PlaceAd(static_cast<int>(full - 1));
    marketing().PlaceAd(-1);
    EXPECT_FALSE(ui().PurchasePanel->activeSelf());
    marketing().PayWithCash(static_cast<int>(full - 1));
    EXPECT_FLOAT_EQ(gm().Cash(), 5000.f);
}

}  // namespace
}  // namespace brass::testing
