/*
 * Checks how a FirstPersonController turns look drags and move input into rotation and position.
 * Yaw goes to the player's body and pitch to the camera pivot below it, so walking follows the yaw
 * and stays level. Moves are made while the engine steps, at 4 m/s on scaled time, and pass
 * through `constrainMove` when it is set. Yaw 0 faces +Z and yaw 90 faces +X.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input/FirstPersonController.h"
#include "platform/input/Joystick.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace bh {
namespace {

constexpr float kTol = 1e-3f;

// Compares axis by axis to within a millimetre, with `what` naming the case that failed.
void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

// A player at the origin facing +Z, with a camera pivot child 1.6 m up.
class FirstPersonControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().Register("S", [](Scene&) {});
        engine.scenes().LoadSceneNow("S");
        player = &CreateObject("player");
        // The pivot is a child of the player, so it turns with the body's yaw and adds its own
        // pitch.
        pivot = &CreateObject("pivot", &player->transform()).transform();
        pivot->localPosition({0.f, 1.6f, 0.f});
        fpc = &player->AddComponent<FirstPersonController>();
        fpc->cameraPivot = pivot;
    }
    /// Turns to `degrees` of yaw by dragging.
    void TurnTo(float degrees) { fpc->Look({(degrees - fpc->yaw()) / fpc->lookSensitivityX, 0.f}); }
    /// One second of walking with `input`, then the input let go.
    void Walk(Vec2 input) {
        // One second is 60 frames, so full input covers 4 m. The input is cleared afterwards so
        // that later steps do not walk on.
        fpc->moveInput = input;
        engine.StepSeconds(1.f);
        fpc->moveInput = Vec2(0.f);
    }
    Vec3 Position() const { return player->transform().position(); }

    Engine engine;
    GameObject* player = nullptr;
    Transform* pivot = nullptr;
    FirstPersonController* fpc = nullptr;
};

TEST_F(FirstPersonControllerTest, WalksAtWalkSpeedRelativeToItsYaw) {
    struct Case {
        float yaw;
        Vec2 input;
        Vec3 moved;
        const char* what;
    };
    // A diagonal of full length 4 m has 4 / sqrt(2), about 2.83 m, on each axis. Without the limit
    // on input length it would be 4 m on both.
    const float d = 4.f / std::sqrt(2.f);
    for (const Case& c : {
             Case{0.f, {0.f, 1.f}, {0.f, 0.f, 4.f}, "forward"},
             Case{0.f, {0.f, -1.f}, {0.f, 0.f, -4.f}, "back"},
             Case{0.f, {1.f, 0.f}, {4.f, 0.f, 0.f}, "strafe right"},
             Case{90.f, {0.f, 1.f}, {4.f, 0.f, 0.f}, "yaw 90 forward is +X"},
             Case{90.f, {-1.f, 0.f}, {0.f, 0.f, 4.f}, "yaw 90 strafe left is +Z"},
             Case{180.f, {0.5f, 0.f}, {-2.f, 0.f, 0.f}, "half-way stick walks at half speed"},
             Case{0.f, {1.f, 1.f}, {d, 0.f, d}, "diagonal keys no faster than one"},
         }) {
        TurnTo(c.yaw);
        EXPECT_NEAR(fpc->yaw(), c.yaw, kTol) << c.what;
        // The player is not put back between cases, so the distance is measured from where this
        // walk began.
        const Vec3 from = Position();
        Walk(c.input);
        ExpectNear(Position() - from, c.moved, c.what);
    }
}

TEST_F(FirstPersonControllerTest, LookTurnsTheBodyAndPitchesThePivotWithinLimits) {
    engine.Step();
    fpc->Look({600.f, 0.f});  // 600 px x 0.15 = 90 degrees
    EXPECT_NEAR(fpc->yaw(), 90.f, kTol);
    ExpectNear(player->transform().forward(), kRight, "the body faces +X");
    EXPECT_NEAR(fpc->pitch(), 0.f, kTol);  // turning leaves the pitch alone

    // 100 px x 0.15 = 15 degrees. Pitch is negative looking up, and the pivot's forward then has y
    // = sin 15, about 0.26.
    fpc->Look({0.f, 100.f});  // a drag up the screen looks up
    EXPECT_NEAR(fpc->pitch(), -15.f, kTol);
    EXPECT_GT(pivot->forward().y, 0.2f);
    EXPECT_NEAR(player->transform().forward().y, 0.f, kTol);  // the body stays level

    // 1500 degrees of drag stops at the limit of 80, and twice as much the other way stops at the
    // opposite limit.
    fpc->Look({0.f, 10000.f});
    EXPECT_NEAR(fpc->pitch(), -80.f, kTol);
    fpc->Look({0.f, -20000.f});
    EXPECT_NEAR(fpc->pitch(), 80.f, kTol);
    EXPECT_LT(pivot->forward().y, -0.9f);

    // 90 - 180 = -90, which reads as 270: the yaw is wrapped rather than left negative.
    fpc->Look({-1200.f, 0.f});  // -180 from 90
    EXPECT_NEAR(fpc->yaw(), 270.f, kTol);
}

TEST_F(FirstPersonControllerTest, ResetLookReturnsToTheStartingLook) {
    // Both rotations are set before the first step, since Start takes them as the look that
    // ResetLook goes back to.
    player->transform().localEulerAngles({0.f, 30.f, 0.f});
    pivot->localEulerAngles({10.f, 0.f, 0.f});
    engine.Step();  // Start
    // Turns by 45 and up by 30 degrees, so yaw 75 and pitch -20 have to be undone.
    fpc->Look({300.f, 200.f});
    fpc->ResetLook();
    EXPECT_NEAR(fpc->yaw(), 30.f, kTol);
    EXPECT_NEAR(fpc->pitch(), 10.f, kTol);
    EXPECT_LT(Angle(player->transform().localRotation(), QuatFromEuler({0.f, 30.f, 0.f})), 0.01f);
    EXPECT_LT(Angle(pivot->localRotation(), QuatFromEuler({10.f, 0.f, 0.f})), 0.01f);
}

TEST_F(FirstPersonControllerTest, RotationWrittenByTheGameIsWhereTheNextLookStarts) {
    engine.Step();
    fpc->Look({100.f, 0.f});
    player->transform().localEulerAngles({0.f, 200.f, 0.f});  // teleported to face a machine
    // Starts from the written 200 and adds 15. Going on from its own earlier yaw of 15 would give
    // 30 and snap the player back.
    fpc->Look({100.f, 0.f});
    EXPECT_NEAR(fpc->yaw(), 215.f, kTol);
}

TEST_F(FirstPersonControllerTest, DisabledOrHiddenItDoesNotMoveAndWalksOnFromWhereItIsAfter) {
    fpc->moveInput = {0.f, 1.f};
    // One frame of walking first, so that holding still afterwards is a change and not simply a
    // player that never moved.
    engine.Step();
    fpc->enabled(false);
    const Vec3 held = Position();
    engine.StepSeconds(1.f);
    ExpectNear(Position(), held, "disabled");

    player->transform().position({10.f, 0.f, 10.f});  // moved by the game meanwhile
    fpc->enabled(true);
    // Walks 4 m along +Z from the new spot: z goes from 10 to 14. The input was left on
    // throughout, so only being disabled held it back.
    engine.StepSeconds(1.f);
    ExpectNear(Position(), {10.f, 0.f, 14.f}, "re-enabled");

    // The input still asks for forward, so a hidden player that moved would be 4 m further on.
    player->SetActive(false);
    engine.StepSeconds(1.f);
    player->SetActive(true);
    ExpectNear(Position(), {10.f, 0.f, 14.f}, "hidden");
}

TEST_F(FirstPersonControllerTest, PausedTimeHoldsThePlayer) {
    engine.Step();
    const Vec3 start = Position();
    Time::timeScale(0.f);
    Walk({0.f, 1.f});
    ExpectNear(Position(), start, "time scale 0");
}

TEST_F(FirstPersonControllerTest, EveryMoveGoesThroughTheConstraint) {
    int calls = 0;
    bool walled = false;
    // Gets the start and the wanted end of a move. Returning true takes `out` as the new position;
    // returning false leaves the player where it is.
    fpc->constrainMove = [&](Vec3 from, Vec3 to, Vec3& out) {
        ++calls;
        // A frame's move is 4 / 60, about 0.067 m, and the full length is asked for even when
        // pressed against the wall.
        EXPECT_NEAR(glm::length(to - from), 4.f * Engine::kFixedDt, 1e-4f);
        if (walled) return false;     // refuses the move outright
        out.x = std::min(to.x, 1.f);  // a wall at x = 1
        return true;
    };
    // This look comes before the first frame and must survive it, or the walk below would miss the
    // wall.
    TurnTo(90.f);
    Walk({0.f, 1.f});
    ExpectNear(Position(), {1.f, 0.f, 0.f}, "stopped at the wall");
    // The wall is reached after about 15 frames, yet the constraint is asked in the other 45 too.
    EXPECT_EQ(calls, 60);

    TurnTo(0.f);
    walled = true;
    Walk({0.f, 1.f});
    ExpectNear(Position(), {1.f, 0.f, 0.f}, "refused");
    // With no input the constraint is not called, so the count stays at 60 + 60.
    engine.StepSeconds(1.f);  // standing still is not a move
    EXPECT_EQ(calls, 120);
}

TEST_F(FirstPersonControllerTest, JoystickDrivesItInPlaceOfMoveInput) {
    Joystick& stick = CreateObject("stick").AddComponent<Joystick>();
    fpc->joystick = &stick;
    fpc->moveInput = {1.f, 0.f};  // ignored while a joystick is set
    stick.Drag({0.f, 2.f});       // clamped to full forward
    engine.StepSeconds(1.f);
    ExpectNear(Position(), {0.f, 0.f, 4.f}, "joystick forward");
    // `moveInput` still holds (1, 0). A released stick means standing still, not falling back to
    // that input.
    stick.Release();
    engine.StepSeconds(1.f);
    ExpectNear(Position(), {0.f, 0.f, 4.f}, "released");
}

}  // namespace
}  // namespace bh
