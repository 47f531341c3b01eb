/*
 * Pins down the order in which the engine calls components, when objects die, and how scenes,
 * prefabs and transforms behave around that. Recorder appends each callback to one shared list,
 * and the tests compare that list, or positions in it, after stepping the engine by hand.
 * Creating, showing and hiding act at once, whereas Start, updates, destruction and queued scene
 * loads wait for a step. The transform tests at the end need no stepping and check the parenting
 * and angle arithmetic directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"

namespace bh {
namespace {

// Shared by all recorders in the process. SetUp empties it before each lifecycle test, which also
// drops whatever the previous test's engine recorded while being torn down.
std::vector<std::string> g_calls;

// Writes its id and the callback's name, such as "a.Start", so calls from several objects can be
// told apart in one list.
class Recorder : public Component {
public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    void Awake() override { g_calls.push_back(id_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(id_ + ".Start"); }
    void Update() override { g_calls.push_back(id_ + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id_ + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id_ + ".OnDestroy"); }

private:
    std::string id_;
};

// Gives the position of the first match, or -1 if the call was never made. A missing call
// therefore compares as earlier than any recorded one, so an order check needs proof that the
// earlier call happened.
int IndexOf(const std::string& call) {
    for (std::size_t i = 0; i < g_calls.size(); ++i)
        if (g_calls[i] == call) return static_cast<int>(i);
    return -1;
}

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    Engine engine;
};

TEST_F(LifecycleTest, LoadingSceneWakesEverythingBeforeAnyStartAndStartsBeforeFirstUpdate) {
    engine.scenes().Register("S", [](Scene& s) {
        s.CreateObject("a").AddComponent<Recorder>("a");
        GameObject& b = s.CreateObject("b");
        b.AddComponent<Recorder>("b");
        s.CreateObject("child", &b.transform()).AddComponent<Recorder>("c");
    });
    ASSERT_TRUE(engine.scenes().LoadSceneNow("S"));
    // Awake of every object ran during the load, before any Start.
    EXPECT_EQ(IndexOf("a.Start"), -1);
    for (const char* id : {"a", "b", "c"}) EXPECT_GE(IndexOf(std::string(id) + ".Awake"), 0) << id;
    engine.Step();
    // Comparing the latest Awake with the earliest Start covers every pairing of the three
    // objects, including the child.
    const int lastAwake = std::max({IndexOf("a.Awake"), IndexOf("b.Awake"), IndexOf("c.Awake")});
    const int firstStart = std::min({IndexOf("a.Start"), IndexOf("b.Start"), IndexOf("c.Start")});
    EXPECT_LT(lastAwake, firstStart);
    for (const char* id : {"a", "b", "c"})
        EXPECT_LT(IndexOf(std::string(id) + ".Start"), IndexOf(std::string(id) + ".Update")) << id;
    EXPECT_LT(IndexOf("a.Update"), IndexOf("a.LateUpdate"));
}

TEST_F(LifecycleTest, ComponentCreatedLaterWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    engine.scenes().Register("S", [](Scene&) {});
    engine.scenes().LoadSceneNow("S");
    engine.Step();
    CreateObject("late").AddComponent<Recorder>("late");
    // Both calls happen inside AddComponent, as no step lies between; Start is left for the next
    // frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    engine.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update",
                                                 "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenFirstShown) {
    engine.scenes().Register("S", [](Scene& s) {
        GameObject& o = s.CreateObject("hidden");
        // Hidden before the component is added, so neither Awake nor OnEnable may run until the
        // object is first shown.
        o.SetActive(false);
        o.AddComponent<Recorder>("h");
    });
    engine.scenes().LoadSceneNow("S");
    engine.StepFrames(2);
    EXPECT_TRUE(g_calls.empty());
    // FindAny has to reach inactive objects here, as the object is still hidden when it is looked
    // up.
    engine.scene().FindAny("hidden")->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
    engine.Step();
    // Position 2 puts Start straight after Awake at 0 and OnEnable at 1, even though two frames
    // passed while hidden.
    EXPECT_EQ(IndexOf("h.Start"), 2);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsReadNullAfter) {
    engine.scenes().Register("S", [](Scene&) {});
    engine.scenes().LoadSceneNow("S");
    GameObject& parent = CreateObject("parent");
    GameObject& child = CreateObject("child", &parent.transform());
    auto& rec = child.AddComponent<Recorder>("c");
    Ref<GameObject> parentRef(parent);
    Ref<Recorder> recRef(rec);
    engine.Step();
    // Destroy only marks the object. Since it is called between frames, the object goes during the
    // next step, and the references turn null only then.
    Destroy(parent);
    EXPECT_TRUE(parentRef) << "the object must live until the end of the frame";
    EXPECT_TRUE(parent.destroying());
    engine.Step();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recRef) << "children and their components die with their parent";
    // Proves that OnDisable was recorded, without which the order check below would pass on -1.
    EXPECT_GE(IndexOf("c.OnDisable"), 0);
    EXPECT_LT(IndexOf("c.OnDisable"), IndexOf("c.OnDestroy"));
    EXPECT_EQ(engine.scene().FindAny("child"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    engine.scenes().Register("S", [](Scene&) {});
    engine.scenes().LoadSceneNow("S");
    Ref<GameObject> ref(CreateObject("temp"));
    // The game time adds up to 0.9 s, then nothing while the scale is 0, then 0.2 s, so the 1 s
    // delay runs out only in the last step.
    Destroy(*ref, 1.f);
    engine.StepSeconds(0.9f);
    EXPECT_TRUE(ref);
    Time::timeScale(0.f);
    engine.StepSeconds(5.f);
    EXPECT_TRUE(ref) << "a delayed destroy runs on game time, which stands at time scale 0";
    Time::timeScale(1.f);
    engine.StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, HidingStopsUpdatesAndShowingResumesThem) {
    engine.scenes().Register("S", [](Scene&) {});
    engine.scenes().LoadSceneNow("S");
    GameObject& root = CreateObject("root");
    CreateObject("leaf", &root.transform()).AddComponent<Recorder>("l");
    engine.Step();
    root.SetActive(false);
    // Cleared after hiding, so the OnDisable from SetActive does not count against the empty list
    // expected next.
    g_calls.clear();
    engine.Step();
    EXPECT_TRUE(g_calls.empty());
    root.SetActive(true);
    engine.Step();
    // Showing again brings OnEnable and the updates but no second Awake or Start.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"l.OnEnable", "l.Update", "l.LateUpdate"}));
}

TEST_F(LifecycleTest, KeptObjectsSurviveASceneChangeAndAsyncLoadCompletesLater) {
    engine.scenes().Register("First",
                             [](Scene& s) { s.CreateObject("local").AddComponent<Recorder>("local"); });
    engine.scenes().Register("Second", [](Scene& s) { s.CreateObject("other"); });
    engine.scenes().LoadSceneNow("First");
    GameObject& kept = CreateObject("kept");
    kept.AddComponent<Recorder>("kept");
    // Takes the object out of the scene's fate, so the change to "Second" destroys "local" but not
    // this one.
    DontDestroyOnLoad(kept);
    Ref<GameObject> keptRef(kept);
    engine.Step();

    auto op = engine.scenes().LoadSceneAsync("Second");
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone);
    engine.Step();
    EXPECT_FALSE(op->isDone) << "an asynchronous load completes on a later frame, not the next one";
    engine.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Second");
    EXPECT_GE(IndexOf("local.OnDestroy"), 0);
    EXPECT_TRUE(keptRef);
    EXPECT_EQ(IndexOf("kept.OnDestroy"), -1);

    // Positions follow the order of registration, so 0 is "First".
    EXPECT_TRUE(engine.scenes().LoadScene(0));
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Second")
        << "a load by list position completes next frame";
    engine.Step();
    EXPECT_EQ(engine.scenes().activeScene()->name(), "First");
    // An unknown name is reported by the return value.
    EXPECT_FALSE(engine.scenes().LoadScene("Missing"));
}

TEST_F(LifecycleTest, InstantiateBuildsTheWholeTreeBeforeAnyAwake) {
    engine.scenes().Register("S", [](Scene&) {});
    engine.scenes().LoadSceneNow("S");
    struct Probe : Component {
        bool sawChild = false;
        // Looks for a grandchild by path, which succeeds only if the whole tree exists by the time
        // Awake runs.
        void Awake() override { sawChild = transform().Find("Arm/Hand") != nullptr; }
    };
    Prefab figure{"Figure", [](GameObject& root) {
                      // The probe is added before its children on purpose: an Awake run straight
                      // from AddComponent would not find them.
                      root.AddComponent<Probe>();
                      GameObject& arm = CreateObject("Arm", &root.transform());
                      CreateObject("Hand", &arm.transform());
                  }};
    GameObject& a = Instantiate(figure, {1, 2, 3}, QuatFromEuler({0, 90, 0}));
    EXPECT_TRUE(a.GetComponent<Probe>()->sawChild);
    EXPECT_EQ(a.name, "Figure");
    EXPECT_NEAR(glm::distance(a.transform().position(), Vec3(1, 2, 3)), 0.f, 1e-5f);
    // A yaw of 90 degrees turns the forward axis from +Z to +X.
    EXPECT_NEAR(glm::distance(a.transform().forward(), Vec3(1, 0, 0)), 0.f, 1e-5f);
}

TEST(TransformTest, SetParentKeepsWorldOrLocalValues) {
    Engine engine;
    // No scene is registered or loaded here; the objects go into the scene the engine already has.
    Scene& s = engine.scene();
    GameObject& p = s.CreateObject("p");
    p.transform().position({10, 0, 0});
    p.transform().eulerAngles({0, 90, 0});
    p.transform().localScale({2, 2, 2});
    GameObject& c = s.CreateObject("c");
    c.transform().position({10, 0, 4});

    // Keeping world values means working out new local ones. The child sits 4 along world +Z,
    // which is the yawed parent's -X, and the parent's scale of 2 halves that to -2. The world
    // scale stays 1.
    c.transform().SetParent(&p.transform(), true);
    EXPECT_NEAR(glm::distance(c.transform().position(), Vec3(10, 0, 4)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(c.transform().localPosition(), Vec3(-2, 0, 0)), 0.f, 1e-4f);
    EXPECT_NEAR(glm::distance(c.transform().lossyScale(), Vec3(1, 1, 1)), 0.f, 1e-4f);

    GameObject& d = s.CreateObject("d");
    d.transform().localPosition({1, 0, 0});
    // Keeping local values moves the object instead: 1 along local X, doubled by the scale, is 2
    // along world -Z, hence (10, 0, -2).
    d.transform().SetParent(&p.transform(), false);
    EXPECT_NEAR(glm::distance(d.transform().position(), Vec3(10, 0, -2)), 0.f, 1e-4f);
    EXPECT_EQ(p.transform().childCount(), 2u);
    // The first child so far was c, so moving d to the front must change what index 0 returns.
    d.transform().SetAsFirstSibling();
    EXPECT_EQ(p.transform().GetChild(0), &d.transform());
}

TEST(TransformTest, EulerAnglesRoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {0, 135, 0}, {0, 225, 0}, {30, 45, 60}, {350, 10, 0}, {80, 200, 10}};
    for (Vec3 e : cases) {
        const Quat q = QuatFromEuler(e);
        // Rotations are compared rather than angles, because different Euler triples can describe
        // the same rotation.
        const Quat back = QuatFromEuler(EulerFromQuat(q));
        EXPECT_LT(Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    // A negative yaw comes back as its positive equivalent: -135 + 360 = 225.
    EXPECT_NEAR(EulerFromQuat(QuatFromEuler({0, -135, 0})).y, 225.f, 1e-3f);
}

}  // namespace
}  // namespace bh
