/*
 * Gathers the interface, reward, combat and boss recipes into one list, in that order.
 */
#include "sfxgen/Effects.h"

namespace sfx {

std::vector<Recipe> EffectRecipes() {
    std::vector<Recipe> recipes;
    AddInterfaceEffects(recipes);
    AddRewardEffects(recipes);
    AddCombatEffects(recipes);
    AddBossEffects(recipes);
    return recipes;
}

}  // namespace sfx
