/*
 * Checks which camera SceneRenderer::PickCamera returns as cameras in one scene are switched on
 * and off, re-ranked by depth and finally all disabled.
 */
#include <gtest/gtest.h>

#include "frontend/render/SceneRenderer.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace brass::desktop {
namespace {

TEST(DesktopCamera, AnOtherCameraSwitchedOnTakesOverFromTheMainOne) {
    bh::Engine engine;
    engine.scenes().Register("S", [](bh::Scene&) {});
    // The scene must be loaded before activeScene() is dereferenced and before CreateObject, which
    // is given no scene yet whose objects PickCamera finds in this one.
    engine.scenes().LoadSceneNow("S");
    bh::Scene& scene = *engine.scenes().activeScene();

    bh::GameObject& eyes = bh::CreateObject("eyes");
    eyes.tag = bh::Camera::kMainCameraTag;
    bh::Camera& main = eyes.AddComponent<bh::Camera>();
    bh::GameObject& desk = bh::CreateObject("desk");
    bh::Camera& counter = desk.AddComponent<bh::Camera>();
    desk.SetActive(false);
    bh::GameObject& close = bh::CreateObject("close");
    bh::Camera& zoomed = close.AddComponent<bh::Camera>();
    close.SetActive(false);

    EXPECT_EQ(SceneRenderer::PickCamera(scene), &main);
    desk.SetActive(true);
    EXPECT_EQ(SceneRenderer::PickCamera(scene), &counter);
    close.SetActive(true);
    EXPECT_EQ(SceneRenderer::PickCamera(scene), &zoomed);  // the later one on a tie
    // Depth outranks creation order: counter at 2 beats zoomed, which was made later and won while
    // their depths were equal.
    counter.depth = 2;
    EXPECT_EQ(SceneRenderer::PickCamera(scene), &counter);
    // Disabling just the component is enough to drop a camera, even with its object active and the
    // highest depth.
    counter.enabled(false);
    zoomed.enabled(false);
    EXPECT_EQ(SceneRenderer::PickCamera(scene), &main);
    desk.SetActive(false);
    close.SetActive(false);
    main.enabled(false);
    // With no enabled camera left the result is null, not a disabled main camera.
    EXPECT_EQ(SceneRenderer::PickCamera(scene), nullptr);
}

}  // namespace
}  // namespace brass::desktop
