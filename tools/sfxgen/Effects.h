#pragma once
// Every sound effect the game plays, by its asset name under "Sounds".
#include <vector>

#include "sfxgen/Recipe.h"

namespace sfx {

std::vector<Recipe> EffectRecipes();

// The groups EffectRecipes() gathers.
void AddInterfaceEffects(std::vector<Recipe>& recipes);
void AddRewardEffects(std::vector<Recipe>& recipes);
void AddCombatEffects(std::vector<Recipe>& recipes);
void AddBossEffects(std::vector<Recipe>& recipes);

}  // namespace sfx
