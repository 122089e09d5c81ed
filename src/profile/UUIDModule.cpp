/*
 * Builds identifier texts without keeping state; within one second only the random part differs.
 */
#include "profile/UUIDModule.h"

#include "values/GameUtils.h"

namespace nf {

std::string UUID::GenerateUUID() {
    constexpr int kRandomEnd = 99999;
    return std::to_string(GameUtils::GetCurrentTimestamp()) + "_" + std::to_string(GameUtils::RandomRange(0, kRandomEnd));
}

}  // namespace nf
