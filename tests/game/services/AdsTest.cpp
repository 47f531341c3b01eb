/*
 * Checks rewarded ads at two levels: the broker of a booted game, which stays the single instance
 * and grants rewards at once, and a bare bh::LocalAdService, whose answers arrive only through
 * Poll().
 */
#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "game/services/AdsManagerWrapper.h"

namespace brass::testing {
namespace {

TEST_F(GameTest, RewardOffersGrantAtOnceAndTheAdIsReadyOnlyAfterInitialisation) {
    Boot();
    AdsManagerWrapper& ads = *AdsManagerWrapper::Instance;
    // A fresh broker, before its service has answered.
    auto& fresh = session->engine().scenes().persistentScene().CreateObject("SecondBroker");
    fresh.AddComponent<AdsManagerWrapper>();
    // The second broker gets one frame to remove itself before the scene is searched for it.
    Frames(1);
    EXPECT_EQ(AdsManagerWrapper::Instance, &ads)
        << "a second broker removes itself; the first keeps its state";
    EXPECT_EQ(session->engine().scenes().persistentScene().FindAny("SecondBroker"), nullptr);

    int granted = 0;
    ads.ShowRewardedVideo([&] { ++granted; }, "Anything");
    EXPECT_EQ(granted, 1) << "the reward is granted before the call returns";
    EXPECT_TRUE(ads.InitSucceded);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());

    // Only the flag changes between the two availability checks, so it alone turns the answer to
    // false.
    ads.InitSucceded = false;
    EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "not available before the service has initialised";
}

TEST(LocalAdServiceTest, AnswersOnLaterPolls) {
    bh::LocalAdService service;
    service.SetConsent(true);
    bool ready = false;
    service.Initialize("key", {"test"}, [&] { ready = true; });
    EXPECT_FALSE(ready) << "initialisation reports on a later frame";
    service.Poll();
    EXPECT_TRUE(ready);
    service.LoadRewarded("unit");
    EXPECT_FALSE(service.IsRewardedLoaded("unit"));
    service.Poll();
    EXPECT_TRUE(service.IsRewardedLoaded("unit"));
    EXPECT_FALSE(service.IsRewardedLoaded("other"));
    bh::LocalAdService noKey;
    // This callback would clear ready, which is still true from the first service, so finding it
    // true after Poll() shows that the callback never ran.
    noKey.Initialize("", {}, [&] { ready = false; });
    noKey.Poll();
    EXPECT_TRUE(ready) << "without a key it never initialises";
}

}  // namespace
}  // namespace brass::testing
