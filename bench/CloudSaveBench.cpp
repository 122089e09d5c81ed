// What a cloud save costs the main thread: a copy of the profile (the snapshot the worker
// makes into text) against making the text itself, on the mid-game and full-field fixtures.
//   CloudSnapshot/Copy/<fixture>   the main thread's share now
//   CloudSnapshot/Text/<fixture>   the text, made on the cloud's worker
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "profile/ProfileData.h"

namespace {

nf::ProfileData FixtureProfile(const char* name) {
    std::ifstream in(std::filesystem::path(NF_BENCH_FIXTURES) / name);
    return nf::ParseProfileText(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

void Copy(benchmark::State& state, const char* fixture) {
    const nf::ProfileData profile = FixtureProfile(fixture);
    for (auto _ : state) {
        nf::ProfileData snapshot = profile;
        benchmark::DoNotOptimize(snapshot);
    }
}

void Text(benchmark::State& state, const char* fixture) {
    const nf::ProfileData profile = FixtureProfile(fixture);
    for (auto _ : state) benchmark::DoNotOptimize(nf::ToJsonText(profile));
}

const bool registered = [] {
    for (const char* fixture : {"mid-game.json", "full-field.json"}) {
        benchmark::RegisterBenchmark(("CloudSnapshot/Copy/" + std::string(fixture)).c_str(), Copy, fixture)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("CloudSnapshot/Text/" + std::string(fixture)).c_str(), Text, fixture)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace
