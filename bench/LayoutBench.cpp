// (c) The layout pass the program runs over every canvas each frame: a HUD-like tree of 600
// nodes (pictures and labels, a few rows laid out by groups), none of it changing.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RichText.h"

namespace {

void BuildRow(engine::Engine& eng, engine::GameObject* parent, int items) {
    engine::GameObject* row = eng.CreateUIObject("Row", parent);
    row->transform().SetSizeDelta({900, 120});
    row->AddComponent<engine::ui::HorizontalLayoutGroup>();
    for (int i = 0; i < items; ++i) {
        engine::GameObject* item = eng.CreateUIObject("Item", row);
        item->transform().SetSizeDelta({80, 80});
        item->AddComponent<engine::ui::Image>();
        engine::GameObject* label = eng.CreateUIObject("Label", item);
        label->AddComponent<engine::ui::RichText>()->text = std::to_string(i);
    }
}

void LayoutPass600Nodes(benchmark::State& state) {
    engine::Engine eng;
    engine::GameObject* root = eng.CreateUIObject("Canvas");
    for (int r = 0; r < 20; ++r) BuildRow(eng, root, 15);
    eng.Step(1.0 / 60);
    for (auto _ : state) engine::ui::LayoutSubtree(*root);
    state.SetItemsProcessed(state.iterations() * 600);
}

}  // namespace

BENCHMARK(LayoutPass600Nodes)->Name("LayoutPass/600Nodes")->Unit(benchmark::kMicrosecond);
