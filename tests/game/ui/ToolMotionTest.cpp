// The tools in hand at work: each held model is the kit's (a broom with its bristles, a can with a nozzle, a
// spanner), and while it is shown it swings about its point of the view; put away, it is back at rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/scene/ToolMotion.h"
#include "game/GameFixture.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace brass::testing {
namespace {

class ToolMotionTest : public GameTest {};

TEST_F(ToolMotionTest, EachToolInHandIsAKitModelThatSwingsWhileShownAndRestsWhenPutAway) {
    Boot([](bh::Store& s) { s.SetInt("MartTutorial", 1); });
    HoldClockAt(12.f);
    gm().stopCustomers = true;
    bh::Scene& scene = *session->engine().scenes().activeScene();
    const std::vector<content::ToolMotion*> motions = scene.FindObjectsOfType<content::ToolMotion>(true);
    const struct {
        const char* held;
        const char* model;
    } tools[] = {{"Broom", "tool/broom"}, {"Spray", "tool/spray"}, {"Wrench", "tool/wrench"}};
    for (const auto& tool : tools) {
        SCOPED_TRACE(tool.held);
        content::ToolMotion* motion = nullptr;
        for (content::ToolMotion* m : motions)
            if (m->gameObject().name == tool.held) motion = m;
        ASSERT_NE(motion, nullptr) << "the held model has no working motion";
        bh::GameObject& held = motion->gameObject();
        bool kit = false;
        for (bh::MeshRenderer* r : held.GetComponentsInChildren<bh::MeshRenderer>(true))
            kit = kit || r->model == tool.model;
        EXPECT_TRUE(kit) << "not drawn as " << tool.model;
        ASSERT_FALSE(held.activeSelf()) << "shown before the tool is used";

        const bh::Vec3 restAt = held.transform().localPosition();
        const bh::Quat restTurn = held.transform().localRotation();
        held.SetActive(true);
        float widest = 0.f;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            widest = std::max(widest, bh::Angle(restTurn, held.transform().localRotation()));
        }
        EXPECT_GT(widest, 0.6f * motion->degrees) << "it does not swing as it works";
        EXPECT_LT(widest, 1.1f * motion->degrees) << "it swings further than it should";
        held.SetActive(false);
        EXPECT_LT(glm::length(held.transform().localPosition() - restAt), 1e-5f) << "not back at rest";
        EXPECT_LT(bh::Angle(restTurn, held.transform().localRotation()), 0.01f) << "not back at rest";
    }
}

}  // namespace
}  // namespace brass::testing
