// Registries seen in walk order: the same components, in the same order, as a search of the
// scene finds, whatever order they enrolled in and however the hierarchy moved since.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/GameObject.h"
#include "platform/WalkOrder.h"

namespace {

const int kTag = engine::Engine::NewRegistryTag();

class Tagged : public engine::Component {
public:
    int RegistryTag() const override { return kTag; }
};

class WalkOrderTest : public EngineTest {
protected:
    // What a depth-first search of the active scene finds, components in their object's order.
    std::vector<engine::Component*> Searched() {
        std::vector<engine::Component*> found;
        engine.ForEachObject(
            [&](engine::GameObject& node) {
                for (const auto& c : node.components())
                    if (dynamic_cast<Tagged*>(c.get()) && c->enabled()) found.push_back(c.get());
            },
            false);
        return found;
    }
};

TEST_F(WalkOrderTest, TheViewIsTheSceneSearchAfterEveryKindOfChange) {
    engine::GameObject* a = engine.CreateObject("a");
    engine::GameObject* b = engine.CreateObject("b", a);
    engine::GameObject* c = engine.CreateObject("c", a);
    engine::GameObject* d = engine.CreateObject("d", c);
    engine::GameObject* other = engine.CreateObject("other");
    // Enrolled deepest first, so the registry's own order is not the walk's.
    d->AddComponent<Tagged>();
    b->AddComponent<Tagged>();
    a->AddComponent<Tagged>();
    b->AddComponent<Tagged>();
    other->AddComponent<Tagged>();
    engine::EnrolledInWalkOrder view(kTag);
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as made", [] {}},
        {"siblings swapped", [&] { c->SetSiblingIndex(0); }},
        {"moved under another parent", [&] { d->SetParent(other); }},
        {"a root kept across scenes", [&] { engine.DontDestroyOnLoad(a); }},
        {"hidden", [&] { b->SetActive(false); }},
        {"shown again", [&] { b->SetActive(true); }},
        {"disabled", [&] { a->GetComponent<Tagged>()->SetEnabled(false); }},
        {"one more", [&] { engine.CreateObject("e", c)->AddComponent<Tagged>(); }},
        {"destroyed", [&] { engine.DestroyImmediate(c); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(view.For(engine), Searched());
    }
}

}  // namespace
