#pragma once
// People: the team members on their icons and the mentor who talks in speech bubbles.
#include <cairo.h>

#include "Color.h"
#include "Picture.h"

namespace artgen {

enum class Headgear { Hair, Antenna, Crest, Cap };

struct PortraitLook {
    Rgb skin, suit, gear, visor, hair;
    Headgear headgear = Headgear::Hair;
    bool goggles = false, beard = false, moustache = false, cyberEye = false;
};

// Team member 1..15: each a different face, suit and helmet.
PortraitLook CrewLook(int number);
PortraitLook MentorLook();

// Head and shoulders centred on the origin within a radius of about 48 units.
void DrawPortrait(cairo_t* cr, const PortraitLook& look);

void AddAvatars(Pictures& out);  // avatars/mentor.png

}  // namespace artgen
