#include "gameplay/BossMarks.h"

#include "config/ConfigModule.h"
#include "framework/SceneObjects.h"
#include "platform/GameObject.h"
#include "profile/ProfileModule.h"

namespace nf {

void BossMarks::Start() {
    Subscribe(MessageId::WorldChanged, [this](const std::any&) { Populate(); });
    Populate();
}

void BossMarks::Populate() {
    GameUtils::RemoveChildren(gameObject());
    if (!Profile::LoadedOnce() || !Config::HasData()) return;
    const std::int32_t perSegment = Config::Data().worldsInSegment;
    const std::int32_t done = (Profile::Data().world - 1) % perSegment;
    for (std::int32_t k = 0; k < perSegment; ++k) engine().Instantiate(k < done ? doneMark : bossMark, &gameObject());
}

}  // namespace nf
