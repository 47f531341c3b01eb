#include "platform/services/Device.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace bh {
namespace {

using Recorded = std::vector<std::optional<VibrationPattern>>;

TEST(DeviceServices, RecordsEachVibrationInOrderAndPutsThePreviousServicesBack) {
    ASSERT_EQ(DeviceServices::Current(), nullptr);
    VibrateDevice(VibrationPattern::Short);  // nobody installed: nothing happens, nothing breaks

    RecordingDeviceServices outer;
    EXPECT_EQ(DeviceServices::Current(), &outer);
    {
        RecordingDeviceServices inner;
        EXPECT_EQ(DeviceServices::Current(), &inner);
        VibrateDevice(VibrationPattern::Double);
        DeviceServices::Current()->Vibrate();
        VibrateDevice(VibrationPattern::Short);
        EXPECT_EQ(inner.vibrations(),
                  (Recorded{VibrationPattern::Double, std::nullopt, VibrationPattern::Short}));
    }
    // The inner recorder is gone: the outer one is current again and heard none of it.
    EXPECT_EQ(DeviceServices::Current(), &outer);
    EXPECT_TRUE(outer.vibrations().empty());
    VibrateDevice(VibrationPattern::Short);
    EXPECT_EQ(outer.vibrations(), (Recorded{VibrationPattern::Short}));

    // One that is not installed records what it is handed and leaves the current services alone.
    RecordingDeviceServices aside(/*install=*/false);
    EXPECT_EQ(DeviceServices::Current(), &outer);
    aside.VibratePattern(VibrationPattern::Double);
    EXPECT_EQ(aside.vibrations(), (Recorded{VibrationPattern::Double}));
    EXPECT_EQ(Name(VibrationPattern::Double), "Double");
}

}  // namespace
}  // namespace bh
