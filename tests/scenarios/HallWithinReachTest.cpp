// The hall as a person meets it: what stands in it stops the player, what lies on its floor within two steps
// answers the aim from standing height, and where a tool's button shows, the tool works. The scripted
// player's hands aim at things as a person does, from where a person stands.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "autopilot/DayRunner.h"
#include "game/StockFixture.h"
#include "game/progression/TutorialManager.h"
#include "game/upkeep/broomHandler.h"
#include "platform/input/Joystick.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"

namespace brass::testing {
namespace {

using bh::Vec3;

// Open floor by the entrance, looking into the hall (+z): nothing stands between here and four metres on.
constexpr Vec3 kStand{0.f, 0.f, -8.4f};

class HallWithinReachTest : public StockTest {
protected:
    content::DirectHands person;
    bh::FirstPersonController& walker() {
        return *gm().PlayerObject->GetComponent<bh::FirstPersonController>();
    }
    bh::Transform& body() { return gm().PlayerObject->transform(); }
    /// Stands at `stand` aiming at `target` as the scripted player does, and lets the aim settle.
    void Aim(Vec3 stand, Vec3 target) {
        ASSERT_TRUE(person.GoTo(stand, target));
        Frames(2);
    }
    /// Looks up at the ceiling, where the aim meets nothing: the hands put their tool away.
    void LookAway(Vec3 stand) { Aim(stand, stand + Vec3(0.f, 10.f, 0.5f)); }
    /// A piece of garbage of the `kind`-th template, settled on the floor at `at`.
    bh::GameObject& Garbage(std::size_t kind, Vec3 at) {
        bh::GameObject& g =
            scene().Instantiate(GarbageHandler::Instance->garbagePrefabs.at(kind), at, bh::QuatIdentity());
        GarbageHandler::Instance->garbages.emplace_back(g);
        return g;
    }
    /// The work pays experience: a level-up screen that has opened is closed, as a player closes it, so the
    /// game's time runs on.
    void KeepTimeRunning() {
        if (Shown(ui().levelUpPanel)) ui().CloseLevelUpScreen();
        LevelUpManager::instance->Xp(0);
    }
    /// The middle of what a person sees of `o`: its collider's box.
    static Vec3 Middle(const bh::GameObject& o) {
        if (const auto* box = o.GetComponent<bh::BoxCollider>())
            return o.transform().TransformPoint(box->center);
        return o.transform().position();
    }
    /// Walks the player from `from` facing `yaw` for `seconds`, calling `each` after every frame.
    void Walk(Vec3 from, float yaw, float seconds, const std::function<void(Vec3)>& each = {}) {
        body().position(from);
        walker().SetLook(yaw, 0.f);
        ui().joystick->Drag({0.f, 1.f});
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            Frames(1);
            if (each) each(body().position());
        }
        ui().joystick->Release();
        Frames(1);
    }
};

TEST_F(HallWithinReachTest, WhatStandsInTheHallStopsThePlayerAndAnOpenDoorLetsThemPass) {
    BootHere();
    // The closed front door (the entrance is 3 m wide at z = -10). A save resumed in opening hours starts
    // open: the doors are closed first.
    gm().ShopStatus(false);
    ASSERT_FALSE(gm().isShopOpen);
    Walk({0.f, 0.f, -8.5f}, 180.f, 3.f);
    EXPECT_GT(body().position().z, -10.f + 0.2f) << "the player walked out through the closed door";
    EXPECT_LT(body().position().z, -9.2f) << "the player did not reach the door";

    // A plant by the entrance, at (-3.5, -9.2), 0.8 m across: the body never enters it.
    bh::Transform* plant = gm().NormalTrees->transform().GetChild(0);
    ASSERT_NE(plant, nullptr);
    const Vec3 p = plant->position();
    bool intoPlant = false;
    Walk({p.x, 0.f, p.z + 2.f}, 180.f, 2.f, [&](Vec3 at) {
        intoPlant |= std::fabs(at.x - p.x) < 0.4f + 0.15f && std::fabs(at.z - p.z) < 0.4f + 0.15f;
    });
    EXPECT_FALSE(intoPlant) << "the player walked into the plant";
    // Customers go round it too: the walkable floor stops short of it.
    Vec3 nearest;
    ASSERT_TRUE(bh::Navigation::SamplePosition(p, 1.5f, nearest));
    EXPECT_GT(std::hypot(nearest.x - p.x, nearest.z - p.z), 0.4f) << "the navmesh runs under the plant";

    // The for-sale board, shown as the tutorial shows it.
    bh::GameObject* board = TutorialManager::instance->ForSaleBoard;
    ASSERT_NE(board, nullptr);
    board->SetActive(true);
    const Vec3 b = board->transform().position();
    bool throughBoard = false;
    Walk({b.x, 0.f, b.z + 1.5f}, 180.f, 2.f, [&](Vec3 at) { throughBoard |= at.z < b.z + 0.05f; });
    EXPECT_FALSE(throughBoard) << "the player walked through the for-sale board";
    board->SetActive(false);

    // The doors open: the player walks out.
    gm().ShopStatus(true);
    StepSeconds(2.f);
    Walk({0.f, 0.f, -8.5f}, 180.f, 2.5f);
    EXPECT_LT(body().position().z, -10.8f) << "the open door did not let the player pass";
    // Back in, with the doors closed behind: the door stops the player from the outside as well.
    gm().ShopStatus(false);
    StepSeconds(2.f);
    Walk(body().position(), 0.f, 2.f);
    EXPECT_LT(body().position().z, -10.2f) << "the player walked in through the closed door";
}

TEST_F(HallWithinReachTest, APackageACanAndABoxOnTheFloorAnswerFromTwoStepsAway) {
    BootHere();
    struct Thing {
        const char* name;
        std::function<bh::GameObject&(Vec3)> make;
    };
    const std::vector<Thing> things{
        {"a package",
         [&](Vec3 at) -> bh::GameObject& { return NewPackage(StoreItem::Water, 4, at).gameObject(); }},
        {"a soda can", [&](Vec3 at) -> bh::GameObject& { return Garbage(0, at); }},
        {"a wrapper", [&](Vec3 at) -> bh::GameObject& { return Garbage(1, at); }},
        {"a bottle", [&](Vec3 at) -> bh::GameObject& { return Garbage(3, at); }},
    };
    for (const Thing& t : things)
        for (float away : {1.f, 1.8f, 2.4f}) {
            const std::string where = std::string(t.name) + " " + std::to_string(away) + " m away";
            KeepTimeRunning();
            bh::GameObject& thing = t.make(kStand + Vec3(0.f, 0.05f, away));
            StepSeconds(1.f);  // it settles on the floor
            bh::Ref<bh::GameObject> ref(thing);
            Aim(kStand, Middle(thing));
            const bool package = thing.CompareTag("Package");
            bh::GameObject* button = package ? ui().PickupButton : ui().GarbageButton;
            ASSERT_TRUE(Shown(button)) << where << ": no button for it from standing height";
            ASSERT_TRUE(person.Tap(button)) << where;
            if (package) {
                EXPECT_EQ(hands().package, thing.GetComponent<Package>()) << where;
                hands().DropPackage();
                Frames(1);
                bh::Destroy(thing);
            } else {
                StepSeconds(1.f);
                EXPECT_FALSE(ref) << where << ": the garbage was not taken away";
            }
            LookAway(kStand);
            Frames(2);
        }
}

TEST_F(HallWithinReachTest, ASmallCanIsAimedAtWithAThinAimNotAFatOne) {
    BootHere();
    // A can 12 cm across two metres off: a thumb's aim 8 cm to its side still takes it (a bare ray would
    // pass it by), one 25 cm to its side does not.
    bh::GameObject& can = Garbage(0, kStand + Vec3(0.f, 0.05f, 2.f));
    StepSeconds(1.f);
    const Vec3 middle = Middle(can);
    Aim(kStand, middle + Vec3(0.25f, 0.f, 0.f));
    EXPECT_FALSE(Shown(ui().GarbageButton)) << "the aim is fatter than a thin sphere";
    EXPECT_FALSE(CameraRaycast::instance->Aimed());
    Aim(kStand, middle + Vec3(0.08f, 0.f, 0.f));
    EXPECT_TRUE(Shown(ui().GarbageButton)) << "a can just beside the aim does not answer";
    EXPECT_TRUE(CameraRaycast::instance->Aimed()) << "the aim mark does not show the can can be taken";
}

TEST_F(HallWithinReachTest, GarbageStaysPutAsThePlayerWalksThroughIt) {
    BootHere();
    std::vector<bh::Ref<bh::GameObject>> pieces;
    std::vector<Vec3> at;
    for (std::size_t k = 0; k < GarbageHandler::Instance->garbagePrefabs.size(); ++k)
        pieces.emplace_back(Garbage(k, kStand + Vec3(0.15f * static_cast<float>(k) - 0.2f, 0.02f,
                                                     1.f + 0.5f * static_cast<float>(k))));
    StepSeconds(1.5f);
    for (const auto& g : pieces) at.push_back(g->transform().position());
    float reached = kStand.z;
    Walk(kStand, 0.f, 1.5f, [&](Vec3 p) { reached = std::max(reached, p.z); });
    Walk({kStand.x, 0.f, reached}, 180.f, 1.5f);
    EXPECT_GT(reached, kStand.z + 3.f) << "the garbage stopped the player";
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        ASSERT_TRUE(pieces[k]);
        EXPECT_LT(glm::length(pieces[k]->transform().position() - at[k]), 0.02f)
            << pieces[k]->name << " was pushed away by the walking player";
    }
}

// Where the spray's or the broom's button shows, holding it cleans what showed it: a smell on the floor and
// one at head height, and a stain, each moved away step by step until the aim no longer reaches it.
TEST_F(HallWithinReachTest, WhereAToolsButtonShowsTheToolWorks) {
    BootHere();
    struct Case {
        const char* name;
        float height;  // of the mess's placement
        bool smell;
    };
    for (const Case& c : {Case{"a smell on the floor", 0.f, true}, Case{"a smell at head height", 1.6f, true},
                          Case{"a stain", 0.f, false}}) {
        float farthest = 0.f;
        for (float away = 0.8f; away < 4.5f; away += 0.2f) {
            const std::string where = std::string(c.name) + " " + std::to_string(away) + " m away";
            const Vec3 at = kStand + Vec3(0.f, c.height, away);
            GarbageHandler& mess = *GarbageHandler::Instance;
            bh::GameObject& o = scene().Instantiate(
                c.smell ? mess.smellPrefabs.front() : mess.dirtPrefabs.front(), at, bh::QuatIdentity());
            (c.smell ? mess.smells : mess.dirts).emplace_back(o);
            bh::Ref<bh::GameObject> ref(o);
            KeepTimeRunning();
            Aim(kStand, at);
            bh::GameObject* button = c.smell ? ui().SprayButton : ui().BroomButton;
            if (Shown(button)) {
                farthest = away;
                ASSERT_TRUE(person.Hold(button, true)) << where;
                for (int f = 0; f < 180; ++f) {
                    Frames(1);
                    KeepTimeRunning();
                }
                person.Hold(button, false);
                EXPECT_FALSE(ref) << where << ": its button showed, but holding it for 3 s did not clean it";
            }
            if (ref) bh::Destroy(*ref);
            LookAway(kStand);
        }
        if (!c.smell || c.height == 0.f)
            EXPECT_GT(farthest, 2.2f) << c.name << ": the aim does not reach two steps along the floor";
        else
            EXPECT_GT(farthest, 2.5f) << c.name;
    }
}

}  // namespace
}  // namespace brass::testing
