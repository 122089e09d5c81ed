#pragma once
// Pieces shared by the enemies and the bosses.
#include <cairo.h>

#include <vector>

#include "Color.h"
#include "Shapes.h"

namespace artgen {

// A glowing eye with a slit pupil; looks down at the player.
void Eye(cairo_t* cr, double x, double y, double r, Rgb glow);
// Fills the current path as an armour shell: lit gradient, bevel, ink outline; clears it.
void Shell(cairo_t* cr, Rgb base, double ink = 3);
// A pair of shapes: `right` as given and its mirror image, each painted as a shell.
void ShellPair(cairo_t* cr, const std::vector<Pt>& right, Rgb base, bool smooth = true, double ink = 3);
// A curved claw or spike from `root` bending towards `tip`.
void Claw(cairo_t* cr, Pt root, Pt tip, double width, double bend, Rgb base);
// Translucent insect wing.
void Membrane(cairo_t* cr, const std::vector<Pt>& outline, Rgb tint);

}  // namespace artgen
