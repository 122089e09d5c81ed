/*
 * Fills an accumulator up to a target recomputed from level and block on each call; extracting at
 * the target empties it and raises the level used for the next target.
 */
#include "values/Miner.h"

#include <algorithm>

#include "values/Json.h"

namespace nf {

double MinerConfig::Calculate(double level, double block) const {
    return formula.Calculate(level) * formula2.Calculate(block);
}

double Miner::Target(const MinerConfig& config, int blockId) const {
    return config.Calculate(level, blockId);
}

void Miner::Accumulate(const MinerConfig& config, double val, int blockId) {
    // The cap stores the target itself, so the exact comparison in Ready holds: with target 10, 8
    // + 5 becomes 10 and the extra 3 is dropped.
    accumulator = std::min(accumulator + val, Target(config, blockId));
}

bool Miner::Ready(const MinerConfig& config, int blockId) const {
    return accumulator == Target(config, blockId);
}

double Miner::Extract(const MinerConfig& config, int blockId) {
    if (!Ready(config, blockId)) return 0;
    accumulator = 0;
    level = level + 1;
    return 1;
}

float Miner::Progress(const MinerConfig& config, int blockId) const {
    const double target = Target(config, blockId);
    // Dividing by a zero target would give NaN or an infinity.
    if (target == 0) return 0;
    return static_cast<float>(accumulator / target);
}

double Miner::TimeLeftToProduce(const MinerConfig& config, int blockId) const {
    return Target(config, blockId) - accumulator;
}

}  // namespace nf

NF_JSON_TEXT_INSTANTIATE(nf::MinerConfig);
NF_JSON_TEXT_INSTANTIATE(nf::Miner);
