#pragma once
// Every music track the game plays, by its asset name under "Music": the calm splash theme,
// one level theme per segment of worlds, the boss themes and the win theme. All loop.
#include <vector>

#include "sfxgen/Recipe.h"
#include "sfxgen/Sequencer.h"

namespace sfx {

// The game cycles through this many level themes and boss themes.
inline constexpr int kLevelThemes = 8;
inline constexpr int kBossThemes = 3;

Song SplashSong();
Song LevelSong(int number);  // 1..kLevelThemes
Song BossSong(int number);   // 1..kBossThemes
Song WinSong();

std::vector<Recipe> MusicRecipes();

}  // namespace sfx
