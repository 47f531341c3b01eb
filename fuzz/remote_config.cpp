// The remote-configuration document: a JSON object of key → value, fetched from a file, then read by the
// tunable settings in their fixed order, with the experience table among them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/VenueRig.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/Services.h"

#include <system_error>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using brass::BBInitializer;
    static brass::fuzz::VenueRig rig;
    // One file for this process, gone again after every execution.
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("brasshall-fuzz-remote-" + std::to_string(::getpid()) + ".json");
    rig.Reset();
    brass::fuzz::WriteFile(file, brass::fuzz::Text(data, size));

    bh::LocalRemoteConfig remote(file);
    bh::Services::SetRemoteConfig(&remote);
    remote.Initialize();
    bool updated = false;
    remote.FetchAndRefresh([&] {
        updated = true;
        rig.settings->OnRemoteConfigUpdated();
    });
    // A second fetch of the same document must agree with the first.
    const std::string table = BBInitializer::LevelGameData;
    const int reward = BBInitializer::TaskReward;
    bool again = false;
    remote.FetchAndRefresh([&] {
        again = true;
        rig.settings->OnRemoteConfigUpdated();
    });
    BH_FUZZ_CHECK(again == updated, "the same document fetched twice");
    BH_FUZZ_CHECK(table == BBInitializer::LevelGameData && reward == BBInitializer::TaskReward,
                  "the same document gives the same settings");
    if (!updated) BH_FUZZ_CHECK(table == rig.settings->DefaultLevelData, "a failed fetch keeps the defaults");
    rig.PlayTable(BBInitializer::TaskReward);
    bh::Services::SetRemoteConfig(nullptr);
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return 0;
}
