// (a) One engine frame (Engine::Step) with 1,000 updating components and no renderer.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"

namespace {

// Moves along x at a fixed speed and jumps from 5 back to -5, so each frame does a small, steady
// amount of work however long the run.
class Drifter : public engine::Component {
public:
    explicit Drifter(float speed) : speed_(speed) {}
    void Update() override {
        engine::Vec3 p = transform().localPosition();
        p.x += speed_ * static_cast<float>(engine().Time().deltaTime);
        if (p.x > 5) p.x = -5;
        transform().SetLocalPosition(p);
    }

private:
    float speed_;
};

// Speeds cycle from 0.5 to 6.5. The step before the loop keeps the one-time start work out of the
// timing, and the item count makes the library report component updates per second.
void EngineStep1000Components(benchmark::State& state) {
    engine::Engine eng;
    for (int i = 0; i < 1000; ++i) {
        auto* object = eng.CreateObject("Drifter");
        object->AddComponent<Drifter>(0.5f + static_cast<float>(i % 7));
    }
    eng.Step(1.0 / 60);  // Start calls
    for (auto _ : state) eng.Step(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * 1000);
}

}  // namespace

BENCHMARK(EngineStep1000Components)->Name("EngineStep/1000Components")->Unit(benchmark::kMicrosecond);
