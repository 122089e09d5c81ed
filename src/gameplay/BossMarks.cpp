/*
 * Rebuilds the whole row at each world change, one mark per world of the segment, so the length
 * stays fixed and only the split between done and coming moves.
 */
#include "gameplay/BossMarks.h"

#include "config/ConfigModule.h"
#include "framework/SceneObjects.h"
#include "platform/GameObject.h"
#include "profile/ProfileModule.h"

namespace nf {

void BossMarks::Start() {
    SubscribeTo<std::int32_t>(MessageId::WorldChanged, [this](std::int32_t world) { ShowWorld(world); });
    Populate();
}

void BossMarks::Populate() {
    if (!Profile::LoadedOnce()) {
        GameUtils::RemoveChildren(gameObject());
        return;
    }
    ShowWorld(Profile::Data().world);
}

void BossMarks::ShowWorld(std::int32_t world) {
    GameUtils::RemoveChildren(gameObject());
    if (!Config::HasData()) return;
    const std::int32_t perSegment = Config::Data().worldsInSegment;
    // Worlds count from 1: with 5 per segment, world 7 gives (7 - 1) % 5 = 1, so one done mark and
    // four boss marks, and world 6 starts a row with none done.
    const std::int32_t done = (world - 1) % perSegment;
    for (std::int32_t k = 0; k < perSegment; ++k) engine().Instantiate(k < done ? doneMark : bossMark, &gameObject());
}

}  // namespace nf
