/*
 * Keeps one process-wide pointer to the device services and sends vibration requests through it;
 * recorders stack on it by remembering the pointer they replaced.
 */
#include "platform/services/Device.h"

namespace bh {
namespace {
DeviceServices* g_current = nullptr;
}

std::string_view Name(VibrationPattern pattern) {
    switch (pattern) {
        case VibrationPattern::Short:
            return "Short";
        case VibrationPattern::Double:
            return "Double";
    }
    return {};
}

DeviceServices::~DeviceServices() {
    // Clears the pointer only while it points here, so destroying an older object leaves a newer
    // installation in place.
    if (g_current == this) g_current = nullptr;
}

DeviceServices* DeviceServices::Current() { return g_current; }
void DeviceServices::SetCurrent(DeviceServices* services) { g_current = services; }

void VibrateDevice(VibrationPattern pattern) {
    if (DeviceServices* d = DeviceServices::Current()) d->VibratePattern(pattern);
}

RecordingDeviceServices::RecordingDeviceServices(bool install) : installed_(install) {
    if (!install) return;
    previous_ = Current();
    SetCurrent(this);
}

RecordingDeviceServices::~RecordingDeviceServices() {
    // Runs before the base destructor, which then finds previous_ installed and leaves it alone;
    // those services must still exist.
    if (installed_ && Current() == this) SetCurrent(previous_);
}

void RecordingDeviceServices::Vibrate() { vibrations_.emplace_back(std::nullopt); }
void RecordingDeviceServices::VibratePattern(VibrationPattern pattern) { vibrations_.emplace_back(pattern); }

}  // namespace bh
