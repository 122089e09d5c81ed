// Runs the benchmarks, then prints one table with each measured figure beside its goal (from
// the medians, or from the single runs when there are no repetitions), and the
// engine-versus-raw-SDL ratios of the sprite benchmark.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// Prints the usual console output and also remembers each benchmark's figures, so that the goals
// and ratios can be looked up by name once all runs are over.
class TableReporter : public benchmark::ConsoleReporter {
public:
    // Colour only when stdout is a terminal, so output sent to a file or pipe has no escape codes
    // in it.
    TableReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OutputOptions(OO_Tabular | OO_Color) : OO_Tabular) {}

    // Stores figures on the way through, then passes all runs, failed ones included, to the base
    // class for printing. A failed run stores nothing, so a benchmark with no other run shows up
    // as "not run" in the goals.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = BaseName(run.run_name.str());
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name != "median") continue;
                // With repetitions the single runs arrive here too and fill the other table;
                // Figure looks at the medians first, so these win.
                median_[name] = Figures(run);
            } else if (!single_.count(name)) {
                single_[name] = Figures(run);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // A figure of a benchmark ("time", in its own unit, or a counter's name): the median if
    // repetitions ran, else the first run's; negative when missing.
    double Figure(const std::string& name, const std::string& what = "time") const {
        // The fallback works per figure: one missing from the median's entry is still looked for
        // in the single run's.
        for (const auto* table : {&median_, &single_})
            if (auto it = table->find(name); it != table->end())
                if (auto f = it->second.find(what); f != it->second.end()) return f->second;
        return -1;
    }

private:
    // "A/B/min_time:1.000/real_time" -> "A/B".
    static std::string BaseName(const std::string& name) {
        std::string base;
        std::size_t start = 0;
        // The bound includes the name's length so the last part, which has no slash after it, is
        // handled like the others. For "A/real_time" (11 characters) the parts end at 1 and 11,
        // then start becomes 12 and the loop stops.
        while (start <= name.size()) {
            std::size_t end = name.find('/', start);
            if (end == std::string::npos) end = name.size();
            const std::string part = name.substr(start, end - start);
            // The library appends run settings to the name, either as key:value or as one of these
            // two words. They are dropped so that the table below can use plain names; a
            // benchmark's own name part must therefore contain no colon.
            const bool option = part.find(':') != std::string::npos || part == "real_time" || part == "manual_time";
            if (!option) base += (base.empty() ? "" : "/") + part;
            start = end + 1;
        }
        return base;
    }
    static std::map<std::string, double> Figures(const Run& run) {
        // The time is already in the unit the benchmark was registered with. A counter named
        // "time" would replace it.
        std::map<std::string, double> f{{"time", run.GetAdjustedRealTime()}};
        for (const auto& [key, counter] : run.counters) f[key] = counter.value;
        return f;
    }

    // Base name, then figure name, to value.
    std::map<std::string, std::map<std::string, double>> median_;
    std::map<std::string, std::map<std::string, double>> single_;
};

// One line of the goals table. The benchmark is named as BaseName leaves it, and the figure is
// "time" or a counter's key. The unit is only printed, nothing is converted, so for a time it must
// match the unit given at registration. The goal is plain text that no code compares with the
// measurement.
struct Row {
    const char* what;
    const char* benchmark;
    const char* figure;
    const char* unit;
    const char* goal;
};

// A benchmark or counter renamed where it is registered must be renamed here too, or its row
// silently turns into "not run".
constexpr Row kRows[] = {
    {"headless frame, full field (20 ships)", "GameFrame/Headless/FullField", "time", "us", "<= 20 us"},
    {"headless frame, mid-game (4 ships)", "GameFrame/Headless/MidGame", "time", "us", "<= 20 us"},
    {"heap allocations per frame, full field", "GameFrame/Headless/FullField", "allocs_per_frame", "", "0"},
    {"heap allocations per frame, mid-game", "GameFrame/Headless/MidGame", "allocs_per_frame", "", "0"},
    {"frames allocating, no object made, full", "GameFrame/Headless/FullField", "allocating_steady_frames", "", "events only"},
    {"frames allocating, no object made, mid-game", "GameFrame/Headless/MidGame", "allocating_steady_frames", "", "events only"},
    {"autoplay simulation speed, mid-game", "Autoplay/MidGame", "x_real_time", "x", ">= 2000 x"},
    {"peak memory, headless autoplay", "Autoplay/MidGame", "peak_MB", "MB", "<= 30 MB"},
    {"game scene drawn 1080x1920, GL offscreen", "GameDraw/Gpu/FullField", "time", "ms", "<= 8 ms"},
    {"  the same, CPU of all threads per frame", "GameDraw/Gpu/FullField", "cpu_ms_all_threads", "ms", "-"},
    {"game scene drawn 1080x1920, software", "GameDraw/Software/FullField", "time", "ms", "<= 30 ms"},
    {"batches per drawn frame", "GameDraw/Gpu/FullField", "batches", "", "a few"},
    {"screens of blended pixels per drawn frame", "GameDraw/Gpu/FullField", "blended_screens", "", "-"},
    {"screens of opaque pixels per drawn frame", "GameDraw/Gpu/FullField", "opaque_screens", "", "-"},
    {"pictures uploaded per drawn frame", "GameDraw/Gpu/FullField", "uploads", "", "-"},
    {"profile save on the main thread, median", "ProfileSave/FullField", "time", "ms", "well under 1 ms"},
    {"profile save on the main thread, worst", "ProfileSave/FullField", "worst_ms", "ms", "< 16.7 ms"},
    {"frames over 16.7 ms in 600 s, full field", "SaveFrames/FullField", "frames_over_16_7ms", "", "-"},
    {"of them frames with a save", "SaveFrames/FullField", "save_frames_over_16_7ms", "", "0"},
};

void PrintGoals(const TableReporter& reporter) {
    std::printf("\n%-44s %14s   %s\n", "what", "measured", "goal");
    for (const Row& row : kRows) {
        const double value = reporter.Figure(row.benchmark, row.figure);
        // Only a negative value means missing; 0 is a real result, and the goal for allocations
        // per frame.
        if (value < 0) {
            std::printf("%-44s %14s   %s\n", row.what, "not run", row.goal);
            continue;
        }
        // Number, space and unit take 11 + 1 + 2 = 14 columns, the width of the "measured"
        // heading.
        std::printf("%-44s %11.2f %-2s   %s\n", row.what, value, row.unit, row.goal);
    }
}

// Compares the engine's time with raw SDL's for each kind: 1.2 ms against 1.0 ms prints a ratio of
// 1.200 and 20.0% overhead. Both sides must be registered in milliseconds, as the text says ms
// without converting.
void PrintRatios(const TableReporter& reporter) {
    bool any = false;
    for (const char* kind : {"Software", "Gpu"}) {
        std::string base = std::string("Sprites500/") + kind;
        double engineTime = reporter.Figure(base + "/Engine");
        double rawTime = reporter.Figure(base + "/RawSdl");
        // Skips a kind with either side missing (-1), and keeps a zero time out of the division.
        if (engineTime <= 0 || rawTime <= 0) continue;
        any = true;
        std::printf("ratio %s: engine %.3f ms / raw SDL %.3f ms = %.3f (%.1f%% overhead)\n", kind, engineTime, rawTime,
                    engineTime / rawTime, (engineTime / rawTime - 1) * 100);
    }
    if (!any) std::printf("ratio: run both Sprites500/<kind>/Engine and Sprites500/<kind>/RawSdl to get one\n");
}

}  // namespace

// Initialize takes the flags it knows out of argv, so whatever is left is a mistake and ends the
// program with 1 before anything runs. The reporter is read after the run, so it has to outlive
// it. A missed goal does not change the exit code.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintGoals(reporter);
    PrintRatios(reporter);
    return 0;
}
