/*
 * Supplies the fixed cards from which MakeAdNetwork builds the house ad network.
 */
#include "services/HouseCreatives.h"

namespace nf {

// Each card is a title, a text and a colour of four floats. The texts are literal English that is
// neither translated nor computed, so the times they mention have to be edited by hand. Every call
// builds a new vector.
std::vector<engine::ads::HouseCreative> HouseCreatives() {
    return {
        {"Merge the Fleet", "Drop one ship onto another of the same level and a stronger ship rolls out of the dock.",
         {0.35f, 0.75f, 1.0f, 1}},
        {"The Star Port Is Open", "New ships and parts dock every half hour. Come by before the offer flies off.",
         {1.0f, 0.78f, 0.25f, 1}},
        {"A Chest on the House", "Every thirty minutes a free chest drifts past. Catch it for gold, gems and parts.",
         {0.55f, 0.95f, 0.45f, 1}},
        {"Beat the Clock", "Each world ends with a boss and a countdown. Upgrade your guns and bring it down in time.",
         {1.0f, 0.40f, 0.35f, 1}},
        {"Hire a Crew", "Team members multiply your damage, gold and experience. Hire them and train them up.",
         {0.80f, 0.55f, 1.0f, 1}},
        {"Start Over, Stronger", "Prestige trades the current run for skill points that buy lasting team skills.",
         {0.30f, 0.95f, 0.90f, 1}},
    };
}

}  // namespace nf
