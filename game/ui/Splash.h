#pragma once
// The splash screen: starts the ad service, fills its loading bar (5 s on the first launch, 10 s later) and
// then loads the scene after it in the scene list.
#include <string_view>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/ui/Image.h"

namespace brass {

class Splash : public bh::Component {
public:
    static constexpr const char* kFirstTimeOpenKey = "FirstTimeOpen";
    static constexpr float kFirstLaunchSeconds = 5.f;   // [game seconds]
    static constexpr float kLaterLaunchSeconds = 10.f;  // [game seconds]
    static constexpr int kNextScene = 1;                // the list position loaded after the splash

    bh::Image* loadingFill = nullptr;  // the loading bar

    /// Hands `link` to the device's browser.
    void OpenURL(std::string_view link);

    void Start() override;

private:
    bh::Routine Run();
};

}  // namespace brass
