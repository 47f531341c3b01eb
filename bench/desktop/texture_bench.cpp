// What the desktop makes at start without a window: the textures painted (and their mipmaps filtered), read
// back from the cache (a hit) or painted and written to it (a miss), and the model kit's meshes built. The
// cache folder is a fresh one under the system's temporary folder, never the player's.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "content/scene/ModelKit.h"
#include "frontend/render/TextureCache.h"
#include "platform/base/Log.h"

namespace {

namespace desk = brass::desktop;
namespace fs = std::filesystem;

fs::path BenchCache(const char* name) {
    const fs::path dir =
        fs::temp_directory_path() / ("brasshall-bench-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(dir);
    return dir;
}

void BM_PaintTextures(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(desk::MakeTextureArray().texels.data());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * desk::TextureArray::Bytes()));
}
BENCHMARK(BM_PaintTextures)->Unit(benchmark::kMillisecond);

void BM_TextureCacheHit(benchmark::State& state) {
    const fs::path dir = BenchCache("hit");
    desk::TextureSource source{};
    desk::LoadTextures(dir, &source);  // kept once
    for (auto _ : state) {
        benchmark::DoNotOptimize(desk::LoadTextures(dir, &source).texels.data());
        if (source != desk::TextureSource::Cached) return state.SkipWithError("the cache was not read");
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_TextureCacheHit)->Unit(benchmark::kMillisecond);

void BM_TextureCacheMiss(benchmark::State& state) {
    const fs::path dir = BenchCache("miss");
    desk::TextureSource source{};
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(dir);
        state.ResumeTiming();
        benchmark::DoNotOptimize(desk::LoadTextures(dir, &source).texels.data());
        if (source != desk::TextureSource::Kept) return state.SkipWithError("the cache was not written");
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_TextureCacheMiss)->Unit(benchmark::kMillisecond);

// Every model of the kit built once at a size of its own (the kit keeps each name and size it has built,
// so each round asks for sizes not built before).
void BM_BuildKitModels(benchmark::State& state) {
    bh::Log::SetMinLevel(bh::LogLevel::Error);
    const std::vector<std::string> names = brass::content::KitModelNames();
    int round = 0;
    std::size_t triangles = 0;
    for (auto _ : state) {
        const float s = 1.f + 0.013f * static_cast<float>(++round);
        for (const std::string& name : names)
            if (const brass::content::KitModel* m = brass::content::FindKitModel(name, bh::Vec3(s, s, s)))
                triangles += (m->solid.indices.size() + m->glass.indices.size()) / 3;
    }
    state.counters["models"] = static_cast<double>(names.size());
    state.counters["triangles"] = static_cast<double>(triangles) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildKitModels)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
