#pragma once
// MinerConfig and Miner, an accumulator with a level-dependent target
// (formula(level) x formula2(block)). The caller supplies the amounts.
#include <cstdint>

#include "values/EntityId.h"
#include "values/Formula.h"
#include "values/JsonFwd.h"

namespace nf {

class MinerConfig {
public:
    EntityId miningEntity = EntityId::None;
    Formula formula;   // all zero when new
    Formula formula2;  // all zero when new

    // formula.Calculate(level) x formula2.Calculate(block).
    double Calculate(double level, double block) const;

    friend bool operator==(const MinerConfig&, const MinerConfig&) = default;

    NF_JSON_FIELDS(miningEntity, formula, formula2)
};

class Miner {
public:
    double accumulator = 0;
    std::int32_t level = 1;

    // The target: config.Calculate(level, blockId).
    double Target(const MinerConfig& config, int blockId) const;
    // accumulator = min(accumulator + val, target).
    void Accumulate(const MinerConfig& config, double val, int blockId);
    // accumulator equals the target exactly.
    bool Ready(const MinerConfig& config, int blockId) const;
    // When ready: accumulator = 0, level + 1, result 1; otherwise 0 and nothing changes.
    double Extract(const MinerConfig& config, int blockId);
    // 0 when the target is 0, otherwise accumulator / target (single precision).
    float Progress(const MinerConfig& config, int blockId) const;
    // target - accumulator.
    double TimeLeftToProduce(const MinerConfig& config, int blockId) const;

    friend bool operator==(const Miner&, const Miner&) = default;

    NF_JSON_FIELDS(accumulator, level)
};

}  // namespace nf
