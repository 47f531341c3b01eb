// The save store's write path: a float Set as the game does it (batched, flushed a few times a second from
// the frame loop) against the naive form (one SQLite transaction per Set).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/base/Log.h"
#include "platform/storage/Store.h"

namespace {

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brasshall-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    std::filesystem::path File() const { return path_ / "bench.db"; }
    bool Ok() const { return !path_.empty(); }

private:
    std::filesystem::path path_;
};

std::vector<std::string> MakeKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < 32; ++i) keys.push_back("machine." + std::to_string(i) + ".wear");
    return keys;
}

void RunSets(benchmark::State& state, bh::StoreOptions options, int setsPerFrame) {
    bh::Log::SetEnabled(false);
    ScratchDir dir;
    if (!dir.Ok()) {
        state.SkipWithError("no temp folder");
        return;
    }
    const auto keys = MakeKeys();
    auto store = bh::Store::OpenFile(dir.File(), options);
    constexpr double kFrame = 1.0 / 60.0;
    double clock = 0.0;  // a fake real clock, one frame per setsPerFrame Sets
    std::size_t n = 0;
    float value = 0.f;
    for (auto _ : state) {
        value += 0.25f;  // a new value each time, so every Set is a real write
        store->SetFloat(keys[n % keys.size()], value);
        if (++n % static_cast<std::size_t>(setsPerFrame) == 0) store->Tick(clock += kFrame);
    }
    store->Save();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    bh::Log::SetEnabled(true);
}

// 60 frames a second, 8 Sets a frame, one flush every 0.25 s of real time.
void BM_StoreSetFloatBatched(benchmark::State& state) { RunSets(state, bh::StoreOptions{}, 8); }
BENCHMARK(BM_StoreSetFloatBatched);

void BM_StoreSetFloatWriteThrough(benchmark::State& state) {
    RunSets(state, bh::StoreOptions{.writeThrough = true}, 8);
}
BENCHMARK(BM_StoreSetFloatWriteThrough);

}  // namespace
