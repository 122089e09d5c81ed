// Runs the benchmarks, then prints engine-versus-raw-SDL ratios from the medians (or from the
// single runs when there are no repetitions).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OutputOptions(OO_Tabular | OO_Color) : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            std::string name = run.run_name.str();
            const std::string suffix = "/real_time";
            if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
                name.resize(name.size() - suffix.size());
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "median") median_[name] = run.GetAdjustedRealTime();
            } else {
                auto& list = single_[name];
                list.push_back(run.GetAdjustedRealTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The median if repetitions ran, else the one run's time; negative when missing.
    double Time(const std::string& name) const {
        if (auto it = median_.find(name); it != median_.end()) return it->second;
        if (auto it = single_.find(name); it != single_.end() && !it->second.empty()) return it->second.front();
        return -1;
    }

private:
    std::map<std::string, double> median_;
    std::map<std::string, std::vector<double>> single_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    bool any = false;
    for (const char* kind : {"Software", "Gpu"}) {
        std::string base = std::string("Sprites500/") + kind;
        double engineTime = reporter.Time(base + "/Engine");
        double rawTime = reporter.Time(base + "/RawSdl");
        if (engineTime <= 0 || rawTime <= 0) continue;
        any = true;
        std::printf("ratio %s: engine %.3f ms / raw SDL %.3f ms = %.3f (%.1f%% overhead)\n", kind, engineTime, rawTime,
                    engineTime / rawTime, (engineTime / rawTime - 1) * 100);
    }
    if (!any) std::printf("ratio: run both Sprites500/<kind>/Engine and Sprites500/<kind>/RawSdl to get one\n");
    return 0;
}
