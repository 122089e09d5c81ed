#pragma once
// Producer, which counts whole periods elapsed and accumulates a production table
// per period (the firing clock of each ship weapon). The caller supplies the elapsed time.
#include "values/EntityId.h"
#include "values/HashTable.h"
#include "values/JsonFwd.h"

namespace nf {

class Producer {
public:
    double time = 0;      // seconds accumulated in the current period
    double period = 0;    // seconds per period (set by the owner)
    double produced = 0;  // whole periods counted since the last Extract (or the owner's reset)
    HashTable<EntityId, double> production;  // amounts produced per period
    HashTable<EntityId, double> storage;     // amounts accumulated and not yet extracted

    // time += deltaTime; n = trunc(time / period); storage += production * n; produced += n;
    // time = fmod(time, period). A period that is not positive (the owner's formula gave an
    // infinite frequency) counts one period per update and keeps time at 0.
    void Update(double deltaTime);
    // A copy of storage; then storage is emptied and produced set to 0.
    HashTable<EntityId, double> Extract();
    // time = period, so that the next Update completes a period.
    void Poke() { time = period; }
    double TimeLeftToProduce() const { return period - time; }

    friend bool operator==(const Producer&, const Producer&) = default;

    NF_JSON_FIELDS(time, period, produced, production, storage)
};

}  // namespace nf
