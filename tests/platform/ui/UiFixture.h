#pragma once
// An engine with an empty loaded scene, for the UI tests.
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"

namespace bh::uitest {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        engine.scenes().Register("S", [](Scene&) {});
        engine.scenes().LoadSceneNow("S");
    }
    Engine engine;
};

}  // namespace bh::uitest
