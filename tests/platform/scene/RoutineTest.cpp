/*
 * Checks routines, which are coroutines owned by a component, and the delayed calls that the same
 * component can schedule. The fixture supplies a host that has already been through a frame; tests
 * start routines on it and step the engine to let waits run out. A routine ends by finishing, by
 * being stopped, or by losing its owner to hiding or destruction, and Guard objects inside it
 * reveal whether its frame was released. Delayed calls are tracked apart from routines, so
 * stopping one kind leaves the other alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/scene/Engine.h"

namespace bh {
namespace {

// Adds nothing of its own; it only gives routines and delayed calls an owner.
struct Host : Component {};

/// Counts live guards, so a test sees whether a stopped routine released what it held.
struct Guard {
    explicit Guard(int& n) : live(&n) { ++*live; }
    // A copy would lower the count on destruction without having raised it, so copying is ruled
    // out.
    Guard(const Guard&) = delete;
    ~Guard() { --*live; }
    int* live;
};

class RoutineTest : public ::testing::Test {
protected:
    RoutineTest() {
        engine.scenes().Register("S", [](Scene&) {});
        engine.scenes().LoadSceneNow("S");
        host = &CreateObject("host").AddComponent<Host>();
        engine.Step();
    }
    Engine engine;
    Host* host = nullptr;
};

// The flag is written only when the wait runs to its end, so a stopped routine leaves it false.
// The pointer must stay valid until then.
Routine Timed(float seconds, bool realTime, bool* done) {
    if (realTime)
        co_await WaitForSecondsRealtime(seconds);
    else
        co_await WaitForSeconds(seconds);
    *done = true;
}

TEST_F(RoutineTest, GameWaitsStandStillAtTimeScaleZeroWhileRealWaitsRunOn) {
    bool game = false, real = false;
    host->StartRoutine(Timed(1.f, false, &game));
    host->StartRoutine(Timed(1.f, true, &real));
    // Set before any step, so the game wait has used up nothing when the 2 s pass. It then needs
    // its full second: 0.95 s is too little, and 0.1 s more completes it.
    Time::timeScale(0.f);
    engine.StepSeconds(2.f);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::timeScale(1.f);
    engine.StepSeconds(0.95f);
    EXPECT_FALSE(game);
    engine.StepSeconds(0.1f);
    EXPECT_TRUE(game);
}

TEST_F(RoutineTest, ZeroWaitResumesNextFrameNotTheSame) {
    int passes = 0;
    auto loop = [](int* n) -> Routine {
        for (;;) {
            ++*n;
            // A negative wait counts as zero but still gives up the frame; without that this loop
            // would never return.
            co_await WaitForSeconds(-1.f);
        }
    };
    host->StartRoutine(loop(&passes));
    EXPECT_EQ(passes, 1) << "a routine runs at once up to its first wait";
    engine.StepFrames(5);
    // One pass at the start plus one for each of the five frames.
    EXPECT_EQ(passes, 6);
}

TEST_F(RoutineTest, StopAllReleasesLocalsButLeavesDelayedCalls) {
    int live = 0;
    bool invoked = false;
    auto holder = [](int* n) -> Routine {
        // Lives in the coroutine's frame, so its destructor runs only when the routine ends or the
        // frame is destroyed.
        Guard g(*n);
        co_await WaitForSeconds(100.f);
    };
    host->StartRoutine(holder(&live));
    host->StartRoutine(holder(&live));
    host->Invoke("Later", 0.5f, [&] { invoked = true; });
    EXPECT_EQ(live, 2);
    EXPECT_TRUE(host->IsInvoking("Later"));
    host->StopAllRoutines();
    EXPECT_EQ(live, 0) << "a stopped routine destroys its frame at once";
    EXPECT_TRUE(host->IsInvoking("Later")) << "StopAllRoutines must not cancel delayed calls";
    engine.StepSeconds(0.6f);
    EXPECT_TRUE(invoked);
    EXPECT_FALSE(host->IsInvoking("Later"));

    invoked = false;
    host->Invoke("Later", 0.5f, [&] { invoked = true; });
    // Cancelling goes by name, and the second that follows would have been ample for the 0.5 s
    // delay.
    host->CancelInvoke("Later");
    engine.StepSeconds(1.f);
    EXPECT_FALSE(invoked);
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOneAndOtherOwnersKeepTheirs) {
    Host& other = CreateObject("other").AddComponent<Host>();
    bool a = false, b = false, c = false;
    RoutineHandle ha = host->StartRoutine(Timed(1.f, false, &a));
    host->StartRoutine(Timed(1.f, false, &b));
    other.StartRoutine(Timed(1.f, false, &c));
    host->StopRoutine(ha);
    // The handle reports the stop at once, before any step.
    EXPECT_FALSE(ha.running());
    engine.StepSeconds(1.1f);
    EXPECT_FALSE(a);
    EXPECT_TRUE(b);
    EXPECT_TRUE(c);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineWaitsForItsEnd) {
    std::vector<int> order;
    auto inner = [](std::vector<int>* o) -> Routine {
        o->push_back(1);
        co_await WaitForSeconds(1.f);
        o->push_back(2);
    };
    // The captured inner is stored in the lambda object and not in the coroutine's frame, so outer
    // has to stay alive until the routine has finished.
    auto outer = [inner](Host* h, std::vector<int>* o) -> Routine {
        co_await h->StartRoutine(inner(o));
        o->push_back(3);
        co_await inner(o);  // a routine awaited directly runs as a child on the same owner
        o->push_back(4);
    };
    host->StartRoutine(outer(host, &order));
    engine.StepSeconds(0.5f);
    EXPECT_EQ(order, (std::vector<int>{1}));
    engine.StepSeconds(0.6f);
    // At 1.1 s the first inner has ended, so outer adds 3 and awaits the second, which adds its 1
    // without a further step. That one ends about a second later, giving 2 and then 4.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1}));
    engine.StepSeconds(1.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 2, 4}));
}

TEST_F(RoutineTest, WaitUntilAndSelfStop) {
    bool flag = false;
    int after = 0;
    auto waiter = [](bool* f, int* a) -> Routine {
        // The condition is checked as frames pass, so setting the flag does nothing until the next
        // step.
        co_await WaitUntil([f] { return *f; });
        ++*a;
    };
    host->StartRoutine(waiter(&flag, &after));
    engine.StepFrames(3);
    EXPECT_EQ(after, 0);
    flag = true;
    engine.Step();
    EXPECT_EQ(after, 1);

    // A routine that stops its own owner's routines ends at its next wait.
    int steps = 0;
    auto selfStop = [](Host* h, int* s) -> Routine {
        ++*s;
        // Stopping from inside must not destroy the frame while its body is still running. The
        // second increment therefore happens, the third does not, and the count ends at 2.
        h->StopAllRoutines();
        ++*s;
        co_await NextFrame();
        ++*s;
    };
    host->StartRoutine(selfStop(host, &steps));
    engine.StepFrames(2);
    EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, HidingOrDestroyingTheOwnerEndsItsRoutines) {
    int live = 0;
    auto holder = [](int* n) -> Routine {
        Guard g(*n);
        for (;;) co_await NextFrame();
    };
    host->StartRoutine(holder(&live));
    host->gameObject().SetActive(false);
    // Checked without a step: hiding releases the frame immediately.
    EXPECT_EQ(live, 0);
    host->gameObject().SetActive(true);
    engine.Step();
    EXPECT_EQ(live, 0) << "showing the object again does not resume its routines";
    // A new routine can be started once the owner is active again; only the old one is lost.
    EXPECT_TRUE(host->StartRoutine(holder(&live)).running());
    EXPECT_EQ(live, 1);
    bool invoked = false;
    host->Invoke("Later", 0.1f, [&] { invoked = true; });
    Destroy(host->gameObject());
    // Destruction waits for the frame to end, so the guard is released during this step and not by
    // Destroy itself.
    engine.Step();
    EXPECT_EQ(live, 0);
    engine.StepSeconds(0.5f);
    EXPECT_FALSE(invoked) << "a destroyed owner's delayed calls are cancelled";
}

TEST_F(RoutineTest, InactiveOwnerRefusesToStartARoutine) {
    int live = 0;
    auto holder = [](int* n) -> Routine {
        Guard g(*n);
        co_await NextFrame();
    };
    host->gameObject().SetActive(false);
    // The refused routine yields a handle that is not running, and no guard may be left alive by
    // it.
    EXPECT_FALSE(host->StartRoutine(holder(&live)).running());
    EXPECT_EQ(live, 0);
}

TEST_F(RoutineTest, InvokeRepeatingRunsOnGameTime) {
    int n = 0;
    host->InvokeRepeating("Tick", 1.f, 1.f, [&] { ++n; });
    engine.StepSeconds(3.5f);
    // The first call comes after 1 s and the rest 1 s apart, so 3.5 s holds calls at 1, 2 and 3 s.
    EXPECT_EQ(n, 3);
    Time::timeScale(0.f);
    engine.StepSeconds(3.f);
    // Three more real seconds at scale 0 add no game time, so the call due at 4 s does not come.
    EXPECT_EQ(n, 3);
}

}  // namespace
}  // namespace bh
