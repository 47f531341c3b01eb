#pragma once
// The page's system services: the screen kept awake through the browser's wake lock, network reachability as
// the browser knows it, web links opened in a new tab, and quitting, which a page cannot do: the game pauses
// and saves instead (closing the tab is the way out).
#include <functional>
#include <string_view>

#include "platform/services/System.h"

namespace brass::web {

class WebSystem final : public bh::SystemService {
public:
    /// Installs itself as the current services; `quit` is called when the game asks to end.
    explicit WebSystem(std::function<void()> quit);
    ~WebSystem() override;
    WebSystem(const WebSystem&) = delete;
    WebSystem& operator=(const WebSystem&) = delete;

    void KeepScreenOn(bool on) override;
    /// Browsers do not tell the display's rate; requestAnimationFrame follows it.
    int DisplayRefreshRate() const override { return kAssumedRefreshRate; }
    void SetTargetFrameRate(int fps) override { targetFrameRate_ = fps; }
    bool NetworkReachable() const override;
    void Quit() override;
    /// Only http(s) links open, in a new tab with no handle back to the game (`noopener`).
    bool OpenUrl(std::string_view url) override;

    static constexpr int kAssumedRefreshRate = 60;  ///< [Hz]
    /// [frames per second] what the game asked for; 0 before it asked.
    int targetFrameRate() const { return targetFrameRate_; }

private:
    std::function<void()> quit_;
    int targetFrameRate_ = 0;
};

}  // namespace brass::web
