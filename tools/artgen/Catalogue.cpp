/*
 * Builds the full picture list by handing one list to each group's Add function in turn; a new
 * group needs its own call here.
 */
#include "Catalogue.h"

#include "Backdrops.h"
#include "Chests.h"
#include "Enemies.h"
#include "Icons.h"
#include "Planets.h"
#include "Portraits.h"
#include "Ships.h"
#include "Sprites.h"
#include "Ui.h"

namespace artgen {

Pictures Catalogue() {
    Pictures all;
    AddShips(all);
    AddEnemies(all);
    AddBullets(all);
    AddEffects(all);
    AddIcons(all);
    AddChests(all);
    AddAvatars(all);
    AddPlanets(all);
    AddUi(all);
    AddUiSymbols(all);
    AddBackdrops(all);
    return all;
}

}  // namespace artgen
