#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/physics/PhysicsFixture.h"

namespace bh::physicstest {
namespace {

std::vector<std::string> g_events;

/// Logs "receiver+other" on enter and "receiver-other" on leave, and checks what it is given.
class TriggerLog : public Component {
public:
    void OnTriggerEnter(Collider& other) override { Record('+', other); }
    void OnTriggerExit(Collider& other) override { Record('-', other); }
    std::vector<Collider*> entered;

private:
    void Record(char sign, Collider& other) {
        g_events.push_back(gameObject().name + sign + other.gameObject().name);
        if (sign == '+') entered.push_back(&other);
    }
};

class Triggers : public PhysicsTest {
protected:
    Triggers() { g_events.clear(); }
    /// A 2 x 2 x 2 trigger box at the origin.
    BoxCollider& Zone() {
        BoxCollider& z = Box("zone", Vec3(0.f), Vec3(2.f));
        z.isTrigger = true;
        z.gameObject().AddComponent<TriggerLog>();
        return z;
    }
    /// A unit sphere far away, moved by its transform.
    SphereCollider& Mover(const std::string& name = "mover") {
        SphereCollider& s = Sphere(name, {10.f, 0.f, 0.f});
        s.gameObject().AddComponent<TriggerLog>();
        return s;
    }
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        out.swap(g_events);
        return out;
    }
    using List = std::vector<std::string>;
};

TEST_F(Triggers, EnterOnceWhileInsideAndLeaveOnceBothSidesToldOfTheOther) {
    BoxCollider& zone = Zone();
    SphereCollider& mover = Mover();
    engine.StepFrames(3);
    EXPECT_TRUE(Events().empty());

    mover.transform().position({1.2f, 0.f, 0.f});  // overlaps the zone's face at x = 1 by 0.3
    engine.Step();
    EXPECT_EQ(Events(), (List{"zone+mover", "mover+zone"}));
    EXPECT_EQ(zone.GetComponent<TriggerLog>()->entered, (std::vector<Collider*>{&mover}));
    EXPECT_EQ(mover.GetComponent<TriggerLog>()->entered, (std::vector<Collider*>{&zone}));

    // Moving about inside, and standing still, is no new event.
    mover.transform().position({0.f, 0.5f, 0.f});
    engine.StepFrames(5);
    EXPECT_TRUE(Events().empty());

    // Off the zone's edge: the bounds still overlap, the shapes do not (0.57 from the edge): it leaves.
    mover.transform().position({1.4f, 1.4f, 0.f});
    engine.Step();
    EXPECT_EQ(Events(), (List{"zone-mover", "mover-zone"}));
    engine.StepFrames(3);
    EXPECT_TRUE(Events().empty());
}

TEST_F(Triggers, EventsArriveInThePhysicsPhaseInCreationOrder) {
    class UpdateLog : public Component {
    public:
        void Update() override { g_events.push_back("update"); }
    };
    Zone();
    SphereCollider& first = Mover("first");
    SphereCollider& second = Mover("second");
    CreateObject("clock").AddComponent<UpdateLog>();
    engine.Step();
    Events();
    // Made later but entered together: the order is by collider creation, and before Update.
    second.transform().position(Vec3(0.f));
    first.transform().position(Vec3(0.f));
    engine.Step();
    EXPECT_EQ(Events(), (List{"zone+first", "first+zone", "zone+second", "second+zone", "update"}));
}

TEST_F(Triggers, ATriggerCountsWithAnyColliderButNotItsOwnObject) {
    BoxCollider& zone = Zone();
    BoxCollider& other = Box("other", {10.f, 0.f, 0.f});
    other.isTrigger = true;
    other.gameObject().AddComponent<TriggerLog>();
    engine.Step();
    other.transform().position({1.f, 1.f, 0.f});  // trigger with trigger
    engine.Step();
    EXPECT_EQ(Events(), (List{"zone+other", "other+zone"}));
    // Turning the other into a solid keeps the overlap (a trigger with a collider).
    other.isTrigger = false;
    engine.Step();
    EXPECT_TRUE(Events().empty());
    // Two solids do not count.
    zone.isTrigger = false;
    engine.Step();
    EXPECT_EQ(Events(), (List{"zone-other", "other-zone"}));
    // Nor do colliders of one object.
    zone.isTrigger = true;
    zone.gameObject().AddComponent<SphereCollider>();
    engine.Step();
    EXPECT_EQ(Events(), (List{"zone+other", "other+zone"}));
}

TEST_F(Triggers, DynamicBodyFallingThroughEntersAndLeaves) {
    Zone();
    BoxCollider& body = Box("body", {0.f, 3.f, 0.f}, Vec3(0.5f));
    body.gameObject().AddComponent<TriggerLog>();
    body.gameObject().AddComponent<Rigidbody>();
    engine.StepSeconds(2.f);
    EXPECT_EQ(Events(), (List{"zone+body", "body+zone", "zone-body", "body-zone"}));
    EXPECT_LT(body.transform().position().y, -2.f);
}

TEST_F(Triggers, SwitchedOffForgetsWithoutLeavingAndSwitchedOnEntersAgain) {
    Zone();
    SphereCollider& mover = Mover();
    mover.transform().position(Vec3(0.f));
    engine.Step();
    EXPECT_EQ(Events(), (List{"zone+mover", "mover+zone"}));

    struct Case {
        const char* name;
        void (*set)(SphereCollider&, bool);
    };
    const Case cases[] = {
        {"component", [](SphereCollider& c, bool on) { c.enabled(on); }},
        {"object", [](SphereCollider& c, bool on) { c.gameObject().SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(mover, false);
        engine.StepFrames(2);
        EXPECT_TRUE(Events().empty());
        // Back on while still inside, even within the same frame as being switched off.
        c.set(mover, true);
        engine.Step();
        EXPECT_EQ(Events(), (List{"zone+mover", "mover+zone"}));
        c.set(mover, false);
        c.set(mover, true);
        engine.Step();
        EXPECT_EQ(Events(), (List{"zone+mover", "mover+zone"}));
    }
    // The zone switched off has forgotten too.
    Collider& zone = *engine.scene().FindAny("zone")->GetComponent<Collider>();
    zone.enabled(false);
    engine.Step();
    zone.enabled(true);
    engine.Step();
    EXPECT_EQ(Events(), (List{"zone+mover", "mover+zone"}));
}

TEST_F(Triggers, DestroyedInsideIsForgottenSilently) {
    BoxCollider& zone = Zone();
    SphereCollider& mover = Mover();
    mover.transform().position(Vec3(0.f));
    engine.Step();
    Events();
    Destroy(mover.gameObject());
    engine.StepFrames(3);
    EXPECT_TRUE(Events().empty());
    // The zone itself, destroyed with something inside.
    Mover("again").transform().position(Vec3(0.f));
    engine.Step();
    EXPECT_EQ(Events(), (List{"zone+again", "again+zone"}));
    Destroy(zone.gameObject());
    engine.StepFrames(3);
    EXPECT_TRUE(Events().empty());
}

TEST_F(Triggers, CallbacksThatDestroyOrSwitchOffTheOtherSideStopItsEvents) {
    // The zone destroys whatever enters (the first) and switches off the collider of the second.
    class Trap : public Component {
    public:
        void OnTriggerEnter(Collider& other) override {
            g_events.push_back("trap+" + other.gameObject().name);
            if (other.gameObject().name == "first")
                Destroy(other.gameObject());
            else
                other.enabled(false);
        }
    };
    BoxCollider& zone = Box("zone", Vec3(0.f), Vec3(2.f));
    zone.isTrigger = true;
    zone.gameObject().AddComponent<Trap>();
    Mover("first").transform().position(Vec3(0.f));
    Mover("second").transform().position(Vec3(0.f));
    engine.Step();
    // Neither mover hears of the zone: one is being destroyed, the other's collider is off.
    EXPECT_EQ(Events(), (List{"trap+first", "trap+second"}));
    engine.StepFrames(2);
    EXPECT_TRUE(Events().empty());
}

}  // namespace
}  // namespace bh::physicstest
