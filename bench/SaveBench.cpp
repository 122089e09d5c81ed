// Saves against frames: 600 game seconds of a full field with the bot playing, every frame
// timed on the wall clock. A frame counts as a save frame when the main thread handed a
// profile save over during it (or wrote one, where saves are written in the frame itself).
//   SaveFrames/FullField   frames over 16.7 ms, and how many of them were save frames
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "GameFixture.h"
#include "platform/render/NullRenderer.h"
#include "platform/system/SaveWriter.h"

namespace {

constexpr double kSeconds = 600;
constexpr double kFrameBudgetMs = 1000.0 / 60.0;

void SaveFrames(benchmark::State& state) {
    for (auto _ : state) {
        bench::GameFixture game(bench::kFullField, std::make_unique<engine::NullRenderer>(540, 960), false, true);
        std::string why;
        if (!game.Ready(&why)) {
            state.SkipWithError(why.c_str());
            return;
        }
        const long frames = static_cast<long>(kSeconds / bench::GameFixture::kFrame);
        double over = 0, saveFrames = 0, saveFramesOver = 0, worstSaveMs = 0;
        for (long i = 0; i < frames; ++i) {
            const std::uint64_t before = engine::storage::Saves().Snapshots();
            const auto started = std::chrono::steady_clock::now();
            game.Step();
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            const bool saved = engine::storage::Saves().Snapshots() != before;
            over += ms > kFrameBudgetMs;
            saveFrames += saved;
            if (saved) {
                saveFramesOver += ms > kFrameBudgetMs;
                worstSaveMs = std::max(worstSaveMs, ms);
            }
        }
        state.counters["frames_over_16_7ms"] = over;
        state.counters["save_frames"] = saveFrames;
        state.counters["save_frames_over_16_7ms"] = saveFramesOver;
        state.counters["worst_save_frame_ms"] = worstSaveMs;
    }
}

const bool registered = [] {
    benchmark::RegisterBenchmark("SaveFrames/FullField", SaveFrames)->Unit(benchmark::kSecond)->Iterations(1);
    return true;
}();

}  // namespace
