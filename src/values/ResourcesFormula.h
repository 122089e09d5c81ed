#pragma once
// a table of curves per entity, so a whole price or reward table can be computed
// for a level. Its JSON form is an object keyed by EntityId names ({"Gold": {...Formula}}).
#include <initializer_list>
#include <utility>

#include "values/EntityId.h"
#include "values/Formula.h"
#include "values/HashTable.h"

namespace nf {

class ResourcesFormula : public HashTable<EntityId, Formula> {
public:
    using HashTable::HashTable;
    ResourcesFormula() = default;

    // For each entity in order: its Calculate(x).
    HashTable<EntityId, double> Calculate(double x) const;
    // For each entity in order: its CalculateRound(x), stored as a double.
    HashTable<EntityId, double> CalculateRound(double x) const;
};

}  // namespace nf
