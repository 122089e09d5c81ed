#include "app/SampleScene.h"

#include <cmath>

#include "app/SampleArt.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace app {
using namespace engine;

namespace {

// Turns at a steady speed (the enemies of the sample).
class Spin : public Component {
public:
    float degreesPerSecond = 30;
    void Update() override { transform().localRotation += degreesPerSecond * static_cast<float>(engine().Time().deltaTime); }
};

// Drifts down and wraps to the top (the star field).
class Drift : public Component {
public:
    float speed = 0.5f;
    void Update() override {
        auto& p = transform().localPosition;
        p.y -= speed * static_cast<float>(engine().Time().deltaTime);
        if (p.y < -8.5f) p.y += 17.0f;
    }
};

GameObject* SpriteObject(Engine& e, const char* name, std::shared_ptr<Sprite> sprite, Vec3 at, int order) {
    GameObject* o = e.CreateObject(name);
    o->transform().localPosition = at;
    auto* r = o->AddComponent<SpriteRenderer>(std::move(sprite));
    r->sortingOrder = order;
    return o;
}

void BuildWorld(Engine& e) {
    GameObject* cam = e.CreateObject("Main Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 8;
    camera->backgroundColor = Color::Bytes(8, 10, 30);

    auto star = Sprite::FromImage("star", DrawStar(16), 100);
    Random& rnd = CurrentRandom();
    for (int i = 0; i < 40; ++i) {
        GameObject* s = SpriteObject(e, "star", star, {rnd.Range(-4.5f, 4.5f), rnd.Range(-8.0f, 8.0f)}, -10);
        float scale = rnd.Range(0.4f, 1.2f);
        s->transform().localScale = {scale, scale, 1};
        s->AddComponent<Drift>()->speed = 0.3f + scale * 0.6f;
    }
    auto enemy = Sprite::FromImage("enemy", DrawEnemy(128), 100);
    for (int i = 0; i < 3; ++i) {
        GameObject* en = SpriteObject(e, "enemy", enemy, {-2.5f + 2.5f * static_cast<float>(i), 4.5f}, 1);
        en->AddComponent<Spin>()->degreesPerSecond = 20.0f + 15.0f * static_cast<float>(i);
    }
    SpriteObject(e, "ship", Sprite::FromImage("ship", DrawShip(160), 100), {0, -3}, 2);
}

}  // namespace

void BuildSampleScene(Engine& engine) { BuildWorld(engine); }

}  // namespace app
