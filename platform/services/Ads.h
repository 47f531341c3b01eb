#pragma once
// The ad service behind reward offers. The game grants rewards at once; the service only answers whether a
// rewarded ad is loaded, once it has been initialised with the user's consent.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bh {

class AdService {
public:
    virtual ~AdService();
    virtual void SetConsent(bool agreed) = 0;
    /// Starts initialisation; `onInitialised` runs on a later frame (from `Poll`), never inside this call.
    virtual void Initialize(std::string_view sdkKey, const std::vector<std::string>& testDevices,
                            std::function<void()> onInitialised) = 0;
    virtual void LoadRewarded(std::string_view unitId) = 0;
    virtual bool IsRewardedLoaded(std::string_view unitId) const = 0;
    /// Delivers what has arrived since the last call; the owner calls it once per frame.
    virtual void Poll() = 0;
};

/// A local service with no network: initialises one poll after it is asked (given consent and a key), and a
/// rewarded unit counts as loaded from the poll after it was asked for.
class LocalAdService final : public AdService {
public:
    void SetConsent(bool agreed) override { consent_ = agreed; }
    void Initialize(std::string_view sdkKey, const std::vector<std::string>& testDevices,
                    std::function<void()> onInitialised) override;
    void LoadRewarded(std::string_view unitId) override;
    bool IsRewardedLoaded(std::string_view unitId) const override;
    void Poll() override;

    bool initialised() const { return initialised_; }
    const std::vector<std::string>& testDevices() const { return testDevices_; }

private:
    bool consent_ = false;
    bool initialising_ = false;
    bool initialised_ = false;
    std::function<void()> onInitialised_;
    std::vector<std::string> testDevices_;
    std::vector<std::string> requested_;
    std::vector<std::string> loaded_;
};

}  // namespace bh
