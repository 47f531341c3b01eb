#pragma once
// The device's feedback services: vibration. The desktop app installs one that rumbles game controllers and
// shakes the view; tests install a RecordingDeviceServices; with none installed nothing vibrates.
#include <optional>
#include <string_view>
#include <vector>

namespace bh {

enum class VibrationPattern {
    Short = 0,   ///< one brief tap: a choice accepted
    Double = 1,  ///< two quick taps: a wrong choice
};

/// The member's name exactly as declared; empty for a value outside the enumeration.
std::string_view Name(VibrationPattern pattern);

class DeviceServices {
public:
    virtual ~DeviceServices();
    /// One plain vibration, longer and stronger than a Short tap.
    virtual void Vibrate() = 0;
    virtual void VibratePattern(VibrationPattern pattern) = 0;

    /// The installed services, or null. Services destroyed while installed uninstall themselves.
    static DeviceServices* Current();
    static void SetCurrent(DeviceServices* services);
};

/// Vibrates through the installed services; does nothing when none is installed.
void VibrateDevice(VibrationPattern pattern);

/// Keeps every vibration asked for, in order (tests and headless runs).
class RecordingDeviceServices final : public DeviceServices {
public:
    /// Installs itself as the current services when `install`; when destroyed while installed, puts back
    /// the services that were current before.
    explicit RecordingDeviceServices(bool install = true);
    ~RecordingDeviceServices() override;
    RecordingDeviceServices(const RecordingDeviceServices&) = delete;
    RecordingDeviceServices& operator=(const RecordingDeviceServices&) = delete;

    void Vibrate() override;
    void VibratePattern(VibrationPattern pattern) override;

    /// Each vibration: its pattern, or none for a plain Vibrate().
    const std::vector<std::optional<VibrationPattern>>& vibrations() const { return vibrations_; }
    void Clear() { vibrations_.clear(); }

private:
    std::vector<std::optional<VibrationPattern>> vibrations_;
    DeviceServices* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace bh
