#pragma once
// The main menu: the stored cash, a play button that loads the hall behind a loading bar, and a quit button.
#include <memory>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace brass {

class MainMenu : public bh::Component {
public:
    static constexpr const char* kSceneName = "MainMenu";
    static constexpr const char* kGameplayScene = "Brasshall";
    static constexpr float kBarDelay = 0.5f;   // [game seconds] before the bar starts filling
    static constexpr float kBarSeconds = 1.f;  // [game seconds] to fill it

    bh::Button* PlayBtn = nullptr;
    bh::Button* ExitBtn = nullptr;
    bh::GameObject* Loading = nullptr;  // the loading overlay
    bh::Image* loadingFill = nullptr;   // its bar
    bh::Text* CashText = nullptr;

    /// Loads the hall in the background; a second tap while it loads starts nothing more.
    void StartGame();
    /// Quits the application (which saves first).
    void ExitGame();
    /// The hall's load, once asked for.
    const std::shared_ptr<bh::AsyncLoad>& load() const { return load_; }

    void Start() override;

private:
    std::shared_ptr<bh::AsyncLoad> load_;
};

}  // namespace brass
