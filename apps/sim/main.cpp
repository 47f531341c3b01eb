// brasshall-sim: runs the gameplay scene headless with a fixed frame for a number of in-game days, prints one
// line per day and, last, a checksum of the save store.
#include <fmt/format.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/DayRunner.h"
#include "content/GameSession.h"
#include "game/core/Formats.h"
#include "game/ui/UIManager.h"
#include "game/venue/GymManager.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"
#include "platform/base/Paths.h"

namespace {

constexpr const char* kUsage =
    "usage: brasshall-sim [--days N] [--seed S] [--save-dir DIR] [--fresh] [--remote-config FILE] "
    "[--verbose]\n";
// A day that has not closed after this many in-game days' worth of frames is stuck.
constexpr int kStuckDays = 3;

struct Args {
    int days = 1;
    std::uint64_t seed = 1;
    std::string saveDir;
    std::string remoteConfig;
    bool fresh = false;
    bool verbose = false;
};

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

bool ParseArgs(int argc, char** argv, Args& a, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = fmt::format("{} needs a value", arg);
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--days") {
            if (!value(v)) return false;
            if (!ParseNumber(v, a.days) || a.days < 1)
                return error = "--days needs a whole number of at least 1", false;
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, a.seed)) return error = "--seed needs a whole number", false;
        } else if (arg == "--save-dir") {
            if (!value(v)) return false;
            a.saveDir = std::string(v);
        } else if (arg == "--remote-config") {
            if (!value(v)) return false;
            a.remoteConfig = std::string(v);
        } else if (arg == "--fresh") {
            a.fresh = true;
        } else if (arg == "--verbose") {
            a.verbose = true;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else {
            error = fmt::format("unknown argument {}", arg);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Args args;
    std::string error;
    if (!ParseArgs(argc, argv, args, error)) {
        std::fprintf(stderr, "brasshall-sim: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (!args.verbose) bh::Log::SetMinLevel(bh::LogLevel::Warning);
    if (!args.saveDir.empty()) bh::Paths::OverrideSaveDir(args.saveDir);

    brass::content::GameSession session(
        brass::content::SessionOptions::ForPlayer(args.fresh, args.seed, args.remoteConfig));
    if (!session.Start(&error)) {
        std::fprintf(stderr, "brasshall-sim: %s\n", error.c_str());
        return 1;
    }
    using brass::GymManager;
    using brass::TimeManager;
    using brass::UIManager;
    if (!GymManager::instance || !TimeManager::instance || !UIManager::instance) {
        std::fprintf(stderr, "brasshall-sim: the gameplay scene lacks its venue manager, clock or HUD\n");
        return 1;
    }
    const std::string note = session.SaveNote();
    std::printf("start day %d  time %s  cash %s%s%s\n", UIManager::instance->Day(),
                brass::FormatClock(TimeManager::instance->TimeOfDay()).c_str(),
                brass::FormatMoney(GymManager::instance->Cash()).c_str(), note.empty() ? "" : "  ",
                note.c_str());

    brass::content::DayRunner runner(session, /*serveCounter=*/true);
    const long stuckFrames =
        static_cast<long>(kStuckDays * TimeManager::instance->CycleDuration / bh::Engine::kFixedDt);
    for (int d = 0; d < args.days; ++d) {
        brass::content::DayReport report;
        if (!runner.RunToClosing(stuckFrames, report)) {
            std::fprintf(stderr, "brasshall-sim: day %d did not close within %d in-game days\n",
                         UIManager::instance ? UIManager::instance->Day() : 0, kStuckDays);
            return 1;
        }
        std::printf("%s\n", brass::content::DayLine(report).c_str());
        std::fflush(stdout);
    }
    session.store().Save();
    std::printf("checksum %016llx\n", static_cast<unsigned long long>(session.store().Checksum()));
    return 0;
}
