// What one resource write costs the main thread in the running game scene: the mid-game
// fixture after two minutes of the bot's play, so the screens it opened keep their listeners
// on the bus as in a long run. The write, the attention rebuild, both announcements and what
// the listeners do with them.
//   ResourceWrite/Exp         the write of every hit: experience, which no mark reads
//   ResourceWrite/Gold        the write of every kill: gold, which weapon and constructor marks read
//   ResourceWrite/Attentions  the once-a-second rebuild and its announcement alone
#include <benchmark/benchmark.h>

#include <memory>

#include "GameFixture.h"
#include "framework/Rx.h"
#include "platform/render/NullRenderer.h"
#include "profile/ProfileModule.h"

namespace {

constexpr double kPlaySeconds = 120;

enum class Write { Exp, Gold, Attentions };

void ResourceWrite(benchmark::State& state, Write write) {
    bench::GameFixture game(bench::kMidGame, std::make_unique<engine::NullRenderer>(540, 960), false, true);
    std::string why;
    if (!game.Ready(&why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (double t = 0; t < kPlaySeconds; t += bench::GameFixture::kFrame) game.Step();
    nf::ProfileData& profile = nf::Profile::Data();
    double step = 1;
    for (auto _ : state) {
        switch (write) {
            case Write::Exp: profile.SetItem(nf::EntityId::Exp, profile[nf::EntityId::Exp] + 1); break;
            case Write::Gold:  // up and down, so the gold stays where the fixture's marks are
                profile.SetItem(nf::EntityId::Gold, profile[nf::EntityId::Gold] + step);
                step = -step;
                break;
            case Write::Attentions: profile.UpdateAttentions(); break;
        }
    }
    state.counters["attention_listeners"] = static_cast<double>(nf::Rx::ListenerCount(nf::MessageId::AttentionUpdate));
    state.counters["entity_listeners"] = static_cast<double>(nf::Rx::ListenerCount(nf::MessageId::EntityUpdate));
}

const bool registered = [] {
    for (auto [name, write] : {std::pair{"ResourceWrite/Exp", Write::Exp}, std::pair{"ResourceWrite/Gold", Write::Gold},
                               std::pair{"ResourceWrite/Attentions", Write::Attentions}})
        benchmark::RegisterBenchmark(name, ResourceWrite, write)->Unit(benchmark::kNanosecond);
    return true;
}();

}  // namespace
