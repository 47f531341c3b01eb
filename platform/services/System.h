#pragma once
// The device's system services the game asks for: keeping the screen awake, the display's refresh rate and
// the frame-rate target, network reachability, quitting and opening a web link. The desktop app installs one
// backed by its window; headless runs and tests use a HeadlessSystem that only remembers what was asked.
#include <string>
#include <string_view>
#include <vector>

namespace bh {

class SystemService {
public:
    virtual ~SystemService();
    /// Stops (or allows again) the screen from dimming and sleeping while the game runs.
    virtual void KeepScreenOn(bool on) = 0;
    /// [Hz, > 0] the display's current refresh rate (the numerator of the rate it reports).
    virtual int DisplayRefreshRate() const = 0;
    /// [frames per second, > 0] the rate the game should draw at.
    virtual void SetTargetFrameRate(int fps) = 0;
    /// Whether any network is reachable.
    virtual bool NetworkReachable() const = 0;
    /// Asks the application to end after the current frame; it saves first.
    virtual void Quit() = 0;
    /// Hands a web link to the device's browser; false when it was refused or could not be opened.
    virtual bool OpenUrl(std::string_view url) = 0;

    /// The installed services, or null. Services destroyed while installed uninstall themselves.
    static SystemService* Current();
    static void SetCurrent(SystemService* service);
};

/// A device with no screen or network of its own (headless runs, tests): it keeps what it is told.
class HeadlessSystem final : public SystemService {
public:
    static constexpr int kDefaultRefreshRate = 60;  ///< [Hz]

    /// Installs itself as the current services when `install`; when destroyed while installed, puts back
    /// the services that were current before.
    explicit HeadlessSystem(bool install = true);
    ~HeadlessSystem() override;
    HeadlessSystem(const HeadlessSystem&) = delete;
    HeadlessSystem& operator=(const HeadlessSystem&) = delete;

    void KeepScreenOn(bool on) override { screenOn_ = on; }
    int DisplayRefreshRate() const override { return refreshRate; }
    void SetTargetFrameRate(int fps) override { targetFrameRate_ = fps; }
    bool NetworkReachable() const override { return reachable; }
    void Quit() override { ++quits_; }
    bool OpenUrl(std::string_view url) override;

    int refreshRate = kDefaultRefreshRate;
    bool reachable = true;

    bool screenKeptOn() const { return screenOn_; }
    int targetFrameRate() const { return targetFrameRate_; }
    int quits() const { return quits_; }
    const std::vector<std::string>& openedUrls() const { return urls_; }

private:
    bool screenOn_ = false;
    int targetFrameRate_ = 0;
    int quits_ = 0;
    std::vector<std::string> urls_;
    SystemService* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace bh
