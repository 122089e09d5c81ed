// (j) Parsing JSON objects: the time per key stays flat from 7,000 to 70,000 keys (a remote
// record of about 1 MB), for the bare parser and for a whole profile read.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Log.h"
#include "profile/ProfileData.h"
#include "values/Json.h"

namespace {

std::string ObjectOfKeys(std::int64_t keys, const char* prefix) {
    std::string text = "{";
    for (std::int64_t i = 0; i < keys; ++i) text += (i ? ",\"" : "\"") + std::string(prefix) + std::to_string(i) + "\":1";
    return text + "}";
}

void ParseObjectOfKeys(benchmark::State& state) {
    const std::string text = ObjectOfKeys(state.range(0), "key");
    for (auto _ : state) benchmark::DoNotOptimize(nf::ParseJson(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ParseObjectOfKeys)->Arg(7000)->Arg(70000)->Arg(140000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

// The library's own builder on the same texts, for the ratio: it searches each object for
// every key it adds.
void ParseObjectOfKeysLibraryBuilder(benchmark::State& state) {
    const std::string text = ObjectOfKeys(state.range(0), "key");
    for (auto _ : state) benchmark::DoNotOptimize(nf::Json::parse(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ParseObjectOfKeysLibraryBuilder)->Arg(7000)->Arg(70000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A profile whose ad-timer map holds every key: parsed, read into the record and checked.
void ParseProfileOfKeys(benchmark::State& state) {
    const std::string text = "{\"lastTimeAdUpgrade\": " + ObjectOfKeys(state.range(0), "button.") + "}";
    const auto previous = engine::log::SetSink([](engine::log::Level, const std::string&) {});
    for (auto _ : state) {
        nf::ProfileData profile = nf::ParseProfileText(text);
        nf::RecordCheck check("bench");
        profile.Check(check);
        benchmark::DoNotOptimize(profile);
    }
    engine::log::SetSink(previous);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ParseProfileOfKeys)->Arg(6000)->Arg(60000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
