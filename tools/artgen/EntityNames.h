#pragma once
// The names of the game's entities (the icon names) and the further sprite names texts use.
#include <span>
#include <string_view>

namespace artgen {

// Every entity, in the game's numeric order.
std::span<const std::string_view> EntityNames();
// Sprites the texts show that are not entities.
std::span<const std::string_view> ExtraSpriteNames();

}  // namespace artgen
