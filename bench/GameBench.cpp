// The game itself, on the committed fixtures (a mid-game profile and a full field of 20 ships):
//   GameFrame/Headless/<fixture>   one headless frame (logic and layout, nothing drawn), with
//                                  the heap allocations per frame, per steady frame (one that
//                                  makes no object, follows none that did and saves nothing) and
//                                  the steady frames that allocated at all (events: the reminders'
//                                  plan, analytics, popups; NF_BENCH_ALLOC_SITES=1 says where)
//   GameDraw/<kind>/FullField      one steady frame drawn at 1080x1920, Software or Gpu offscreen,
//                                  with the pictures uploaded and the screens of pixels covered
//                                  (blended, opaque) per frame; NF_BENCH_FRAME_DIR=DIR saves the
//                                  first measured frame there (GameDraw-<kind>.png), the same
//                                  frame on every run, to compare pictures before and after.
//                                  On Mesa's software rasterizer, LP_PERF=no_linear, no_blend or
//                                  no_shade show what filtering, blending and shading cost of it
//   ProfileSave/FullField          what a profile save costs the main thread (the request and
//                                  the next frame's snapshot; the disk is the writer's)
//   Autoplay/MidGame               the program itself, headless with the bot, 600 game seconds:
//                                  its speed against real time and its peak memory
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AllocationCounter.h"
#include "GameFixture.h"
#include "gameplay/Gameplay.h"
#include "platform/render/NullRenderer.h"
#include "platform/MainThread.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/system/SaveWriter.h"
#include "profile/ProfileModule.h"

extern char** environ;

namespace {

constexpr int kHeadlessWidth = 540;
constexpr int kHeadlessHeight = 960;
constexpr int kDrawWidth = 1080;
constexpr int kDrawHeight = 1920;
constexpr double kAutoplaySeconds = 600;
constexpr int kWarmUpFrames = 3;

bool Usable(benchmark::State& state, const bench::GameFixture& game) {
    std::string why;
    if (game.Ready(&why)) return true;
    state.SkipWithError(why.c_str());
    return false;
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// What was on the field at the end, so a figure can be read against it.
void FieldCounters(benchmark::State& state) {
    if (const nf::Gameplay* gameplay = nf::Gameplay::Instance()) {
        state.counters["ships"] = static_cast<double>(gameplay->GetShips().size());
        state.counters["enemies"] = static_cast<double>(gameplay->Enemies().size());
    }
}

void HeadlessFrame(benchmark::State& state, const char* fixture) {
    bench::GameFixture game(fixture, std::make_unique<engine::NullRenderer>(kHeadlessWidth, kHeadlessHeight), false);
    if (!Usable(state, game)) return;
    // NF_BENCH_ALLOC_SITES=1 prints where the counted allocations come from.
    const bool sites = std::getenv("NF_BENCH_ALLOC_SITES") != nullptr;
    bench::RecordAllocationSites(sites);
    bench::AllocationTally tally;
    for (auto _ : state) game.Step(tally);
    bench::RecordAllocationSites(false);
    if (sites) bench::PrintAllocationSites(stderr);
    const auto ratio = [](std::uint64_t a, std::uint64_t b) { return b ? static_cast<double>(a) / static_cast<double>(b) : 0.0; };
    state.counters["allocs_per_frame"] = ratio(tally.allocations, tally.frames);
    state.counters["allocs_per_steady_frame"] = ratio(tally.steadyAllocations, tally.steadyFrames);
    state.counters["unsteady_frames"] = static_cast<double>(tally.frames - tally.steadyFrames);
    state.counters["allocating_steady_frames"] = static_cast<double>(tally.allocatingSteadyFrames);
    FieldCounters(state);
}

void DrawnFrame(benchmark::State& state, engine::OffscreenKind kind) {
    std::string error;
    auto renderer = engine::OffscreenRenderer::Create({kDrawWidth, kDrawHeight, kind}, &error);
    if (!renderer) {
        state.SkipWithError(("no offscreen renderer: " + error).c_str());
        return;
    }
    engine::OffscreenRenderer* offscreen = renderer.get();
    const std::string driver = offscreen->DriverName();
    bench::GameFixture game(bench::kFullField, std::move(renderer), true);
    if (!Usable(state, game)) return;
    // The first drawn frames decode, compose and upload every picture and build the GL
    // shaders: the first frame's cost, not a steady frame's.
    for (int i = 0; i < kWarmUpFrames; ++i) game.Step();
    if (const char* dir = std::getenv("NF_BENCH_FRAME_DIR")) {
        const std::string path = std::string(dir) + "/GameDraw-" + (kind == engine::OffscreenKind::Gpu ? "Gpu" : "Software") + ".png";
        if (std::string why; !offscreen->SaveFrame(path, &why)) std::fprintf(stderr, "%s\n", why.c_str());
    }
    const engine::RenderStats& stats = offscreen->Stats();
    double uploads = 0, blended = 0, opaque = 0;
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        game.Step();
        uploads += static_cast<double>(stats.uploads);
        blended += stats.blendedPixels;
        opaque += stats.opaquePixels;
    }
    const double frames = static_cast<double>(state.iterations());
    // All threads' time: the GL path rasterizes on Mesa's worker threads, whose wall time
    // depends on how busy the machine is.
    state.counters["cpu_ms_all_threads"] = (ProcessCpuSeconds() - cpuBefore) * 1000 / frames;
    const double screen = static_cast<double>(kDrawWidth) * kDrawHeight;
    state.counters["quads"] = static_cast<double>(stats.quads);
    state.counters["batches"] = static_cast<double>(stats.batches);
    state.counters["uploads"] = uploads / frames;
    state.counters["blended_screens"] = blended / frames / screen;
    state.counters["opaque_screens"] = opaque / frames / screen;
    FieldCounters(state);
    state.SetLabel(driver);
}

void ProfileSave(benchmark::State& state) {
    bench::GameFixture game(bench::kFullField, std::make_unique<engine::NullRenderer>(kHeadlessWidth, kHeadlessHeight), false);
    if (!Usable(state, game)) return;
    double worst = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        nf::Profile::SaveProfile();
        engine::RunMainThreadTasks();  // the next frame's start, where the record is snapshotted
        worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        state.PauseTiming();
        engine::storage::Saves().Flush();  // each save its own, not folded into the one before
        state.ResumeTiming();
    }
    state.counters["writes"] = static_cast<double>(engine::storage::Saves().Writes());
    state.counters["worst_ms"] = worst;
}

// "autoplay: ... wall_seconds=14.8" -> 14.8; negative when the line is missing.
double WallSeconds(const std::filesystem::path& output) {
    std::ifstream in(output);
    double wall = -1;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("autoplay: ", 0) != 0) continue;
        if (auto at = line.find("wall_seconds="); at != std::string::npos) wall = std::stod(line.substr(at + 13));
    }
    return wall;
}

// The child's high-water resident size (VmHWM), read until it exits. The kernel's own figure
// for a child would include this process's, which a spawned child starts from.
double PeakMegabytesUntilExit(pid_t pid, int& status) {
    const std::string statusFile = "/proc/" + std::to_string(pid) + "/status";
    double peakKb = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        std::ifstream in(statusFile);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("VmHWM:", 0) == 0) peakKb = std::max(peakKb, std::stod(line.substr(6)));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return peakKb / 1024.0;
}

// Runs the program headless with the bot on a copy of the mid-game fixture; the time is the
// program's own wall time, the memory its peak resident size.
void AutoplayProgram(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / ("nf-bench-autoplay-" + std::to_string(::getpid()));
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::filesystem::copy_file(bench::FixturePath(bench::kMidGame), dir / "profile.json");
        const std::string output = (dir / "stdout.txt").string();
        std::vector<std::string> args = {NF_BENCH_PROGRAM, "--headless", "--autoplay", "--seconds",
                                         std::to_string(kAutoplaySeconds), "--seed", "7", "--data-dir", dir.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, NF_BENCH_PROGRAM, &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        int status = 0;
        const double peak = PeakMegabytesUntilExit(pid, status);
        const double wall = WallSeconds(output);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || wall <= 0) {
            state.SkipWithError("the program failed or printed no summary");
            break;
        }
        state.SetIterationTime(wall);
        state.counters["x_real_time"] = kAutoplaySeconds / wall;
        state.counters["peak_MB"] = peak;
    }
    std::filesystem::remove_all(dir);
}

const bool registered = [] {
    using engine::OffscreenKind;
    for (const char* fixture : {bench::kMidGame, bench::kFullField}) {
        std::string name = std::string("GameFrame/Headless/") + (fixture == bench::kMidGame ? "MidGame" : "FullField");
        // A fixed count, so every run measures the same 100 s of play.
        benchmark::RegisterBenchmark(name.c_str(), HeadlessFrame, fixture)->Unit(benchmark::kMicrosecond)->Iterations(6000);
    }
    for (auto [name, kind] : {std::pair{"Software", OffscreenKind::Software}, std::pair{"Gpu", OffscreenKind::Gpu}})
        benchmark::RegisterBenchmark((std::string("GameDraw/") + name + "/FullField").c_str(), DrawnFrame, kind)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RegisterBenchmark("ProfileSave/FullField", ProfileSave)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("Autoplay/MidGame", AutoplayProgram)
        ->Unit(benchmark::kSecond)
        ->UseManualTime()
        ->Iterations(1);
    return true;
}();

}  // namespace
