// Ten in-game days as brasshall-sim plays them: a fresh save on disk, the scripted player at the counter, the
// store writing its batches as the days go by. One iteration is one whole run, from opening the save to the
// last write.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "autopilot/DayRunner.h"
#include "content/GameSession.h"
#include "game/venue/TimeManager.h"
#include "platform/base/Log.h"
#include "platform/scene/Engine.h"

namespace {

constexpr int kDays = 10;

void BM_TenDaysAsTheRunner(benchmark::State& state) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("brasshall-runner-bench-" + std::to_string(::getpid()));
    int days = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        brass::content::SessionOptions options;
        options.saveFile = dir / "brasshall.db";
        options.fresh = true;
        options.seed = static_cast<std::uint64_t>(state.range(0));
        options.silenceLog = true;
        options.batchSeconds = brass::content::SessionOptions::kRunnerBatchSeconds;
        brass::content::GameSession session(options);
        if (!session.Start()) {
            state.SkipWithError("the session did not start");
            break;
        }
        brass::content::DayRunner runner(session, /*serveCounter=*/true);
        const long stuck =
            static_cast<long>(3 * brass::TimeManager::instance->CycleDuration / bh::Engine::kFixedDt);
        brass::content::DayReport report;
        for (int d = 0; d < kDays; ++d) {
            if (!runner.RunToClosing(stuck, report)) {
                state.SkipWithError("a day did not close");
                break;
            }
            ++days;
        }
        session.store().Save();
        benchmark::DoNotOptimize(session.store().Checksum());
    }
    std::filesystem::remove_all(dir);
    state.counters["days"] = benchmark::Counter(static_cast<double>(days), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TenDaysAsTheRunner)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
