/*
 * Evaluates a whole table of curves at one x, keeping each id. The rounded variant converts its
 * results back to double, so callers get the same table type from both; an empty table gives an
 * empty result.
 */
#include "values/ResourcesFormula.h"

#include "values/Json.h"

namespace nf {

HashTable<EntityId, double> ResourcesFormula::Calculate(double x) const {
    HashTable<EntityId, double> result;
    for (const auto& [id, formula] : *this) result.Set(id, formula.Calculate(x));
    return result;
}

HashTable<EntityId, double> ResourcesFormula::CalculateRound(double x) const {
    HashTable<EntityId, double> result;
    for (const auto& [id, formula] : *this)
        result.Set(id, static_cast<double>(formula.CalculateRound(x)));
    return result;
}

}  // namespace nf

NF_JSON_TEXT_INSTANTIATE(nf::Formula);
NF_JSON_TEXT_INSTANTIATE(nf::ResourcesFormula);
