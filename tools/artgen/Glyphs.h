#pragma once
// The symbols icons are made of. Each draws centred on the origin within a radius of about
// 48 units (a 128-pixel icon at scale 1); Place() puts one anywhere at any size.
#include <cairo.h>

#include "Color.h"

namespace artgen {

using Glyph = void (*)(cairo_t*);

void Place(cairo_t* cr, Glyph glyph, double x, double y, double scale);

namespace glyph {
void Coin(cairo_t* cr);
void Gem(cairo_t* cr);
void Crystal(cairo_t* cr);     // skill point
void ExpStar(cairo_t* cr);
void Stopwatch(cairo_t* cr);
void Gear(cairo_t* cr);        // a weapon part
void Crosshair(cairo_t* cr);
void Burst(cairo_t* cr);       // damage
void Bolt(cairo_t* cr);        // ability power
void Crown(cairo_t* cr);
void Alien(cairo_t* cr);
void BossHead(cairo_t* cr);
void Chest(cairo_t* cr);
void Planet(cairo_t* cr);
void Ship(cairo_t* cr);
void Hammer(cairo_t* cr);
void Wrench(cairo_t* cr);
void Magnet(cairo_t* cr);
void Recycle(cairo_t* cr);
void Moon(cairo_t* cr);
void Shield(cairo_t* cr);
void Laurel(cairo_t* cr);
void Chevrons(cairo_t* cr);
void Flag(cairo_t* cr);
void Station(cairo_t* cr);
void Slot(cairo_t* cr);
void Cross(cairo_t* cr);       // the multiply sign
void Empty(cairo_t* cr);
void Speed(cairo_t* cr);       // circular arrow: faster
void UpArrow(cairo_t* cr);     // green badge: a raised parameter
// Weapons and abilities.
void LightGun(cairo_t* cr);
void MachineGun(cairo_t* cr);
void Missile(cairo_t* cr);
void Flamethrower(cairo_t* cr);
void Blaster(cairo_t* cr);
void Plasma(cairo_t* cr);
void Bomb(cairo_t* cr);
void Snowflake(cairo_t* cr);
void Rage(cairo_t* cr);
void Drones(cairo_t* cr);
void Enforce(cairo_t* cr);
}  // namespace glyph

}  // namespace artgen
