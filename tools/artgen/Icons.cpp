/*
 * Maps names to icon drawings and adds the icon pictures for three folders to the catalogue.
 * MakeRecipes() builds the table from small functions that return a drawing, such as Simple() and
 * Raised(), and DrawIcon() looks a name up in it. The frame functions paint a background and then
 * call DrawIcon() at a smaller scale. AddIcons() just stores callbacks, so a name without a recipe
 * throws when its picture is drawn, not when it is added.
 */
#include "Icons.h"

#include <charconv>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>

#include "Chests.h"
#include "EntityNames.h"
#include "Glyphs.h"
#include "Portraits.h"
#include "Shapes.h"

namespace artgen {
namespace {

using Drawing = std::function<void(cairo_t*)>;

constexpr double kCentre = kIconSize / 2.0;

// A small round badge holding a glyph, for corners of icons.
void Badge(cairo_t* cr, Glyph g, double x, double y, double scale) {
    // At scale 0.4 the disc has a radius of 18.4. The glyph shrinks by a further 0.78, so its 48
    // units come to about 15 and stay inside the rim.
    Circle(cr, x, y, 46 * scale);
    FillRadial(cr, Shade(pal::kNavy, 0.2), pal::kDeep, {x, y}, 46 * scale);
    Outline(cr, 3, kInk);
    cairo_new_path(cr);
    Place(cr, g, x, y, scale * 0.78);
}

Drawing Simple(Glyph g) {
    // Glyphs reach about 48 units from their centre, so 1.12 makes that about 54 of the 64
    // available and leaves a margin of 10.
    return [g](cairo_t* cr) { Place(cr, g, kCentre, kCentre, 1.12); };
}

// A team-skill parameter: its symbol with a green "raised" arrow, and optionally whose it is.
Drawing Raised(Glyph g, Glyph owner = nullptr) {
    // Captures the pointers by value, as the drawing outlives this call. The symbol sits up and
    // left of the centre to make room for the arrow, which is drawn last and covers whatever it
    // overlaps.
    return [g, owner](cairo_t* cr) {
        Place(cr, g, 58, 62, 0.98);
        if (owner) Badge(cr, owner, 100, 28, 0.4);
        Place(cr, glyph::UpArrow, 102, 102, 0.44);
    };
}

Drawing WithCorner(Glyph g, Glyph corner) {
    return [g, corner](cairo_t* cr) {
        Place(cr, g, 60, 60, 1.0);
        Badge(cr, corner, 100, 100, 0.44);
    };
}

constexpr int kTeamSize = 15;

// 3 for "Team3"; 0 for any other name ("TeamUpgrade" is a statistic, not a member).
int TeamNumber(std::string_view name) {
    if (name.substr(0, 4) != "Team") return 0;
    int n = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data() + 4, end, n);
    // The whole rest of the name must be a number in range. "Team12" gives 12; "TeamUpgrade" has
    // no digit to read, "Team3x" would stop before the end and "Team16" is too large, so these
    // give 0.
    return error == std::errc{} && stop == end && n >= 1 && n <= kTeamSize ? n : 0;
}

// The parameter each team member raises in the default balance.
constexpr Glyph kTeamSkill[kTeamSize] = {
    glyph::Burst,   glyph::Burst, glyph::Coin, glyph::Gear,  glyph::Gem,
    glyph::Coin,    glyph::Crystal, glyph::ExpStar, glyph::Chest, glyph::Speed,
    glyph::Bolt,    glyph::Moon,  glyph::Hammer, glyph::Crosshair, glyph::Stopwatch,
};

// The number must lie in 1..kTeamSize because it indexes kTeamSkill less one; TeamNumber() ensures
// that. Number 3 takes entry 2, the coin.
Drawing Crew(int number) {
    return [number](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, 58, 60);
        cairo_scale(cr, 1.08, 1.08);
        DrawPortrait(cr, CrewLook(number));
        cairo_restore(cr);
        Badge(cr, kTeamSkill[number - 1], 102, 102, 0.42);
    };
}

void Engineering(cairo_t* cr) {
    Place(cr, glyph::Gear, 56, 56, 0.9);
    Place(cr, glyph::Wrench, 72, 72, 0.85);
}

void FreeChest(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, -2, 0);
    // Scaled by 0.52, the point (128, 128) of the chest drawing lands at 66.56 - 2, about 64.6,
    // which is close to the icon's centre.
    cairo_scale(cr, 0.52, 0.52);
    DrawChest(cr, ChestType::Free, false);
    cairo_restore(cr);
    for (const Pt& p : {Pt{104, 22}, Pt{20, 30}, Pt{112, 56}}) {
        Star(cr, p.x, p.y, 11, 3, 4);
        SetRgb(cr, kWhite);
        cairo_fill(cr);
    }
}

void TeamUpgrade(cairo_t* cr) {
    // Drawing order, not left to right: the middle portrait at x 60 comes first, so its neighbours
    // at 30 and 90 overlap it. They show crew 6, 1 and 11 in that order.
    for (int i : {1, 0, 2}) {
        cairo_save(cr);
        cairo_translate(cr, 30 + i * 30.0, i == 0 ? 58 : 66);
        cairo_scale(cr, 0.62, 0.62);
        DrawPortrait(cr, CrewLook(i * 5 + 1));
        cairo_restore(cr);
    }
    Place(cr, glyph::UpArrow, 102, 102, 0.44);
}

void Merge(cairo_t* cr) {
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, kCentre + side * 26, 70);
        // Positive angles turn clockwise because y grows downwards. The right ship gets -0.45 and
        // the left one 0.45, about 26 degrees, so their tops lean towards each other under the
        // star.
        cairo_rotate(cr, -side * 0.45);
        Place(cr, glyph::Ship, 0, 0, 0.7);
        cairo_restore(cr);
    }
    Glow(cr, kCentre, 34, 22, pal::kGold, 0.9);
    Star(cr, kCentre, 34, 16, 5, 4);
    SetRgb(cr, kWhite);
    cairo_fill(cr);
}

std::map<std::string_view, Drawing> MakeRecipes() {
    using namespace glyph;
    // The keys are views, not copies, which works because they point to string literals that last
    // for the whole run. They must match the entity table letter for letter, whatever the glyph is
    // called: "Missle" draws Missile.
    std::map<std::string_view, Drawing> r{
        {"None", Simple(Empty)}, {"Gold", Simple(Coin)}, {"Gem", Simple(Gem)}, {"Exp", Simple(ExpStar)},
        {"Time", Simple(Stopwatch)}, {"Part", Simple(Gear)},
        {"EnemyKilled", WithCorner(Alien, Crosshair)}, {"BossKilled", WithCorner(BossHead, Crosshair)},
        {"ShotInitiated", Simple(Crosshair)},
        {"LightGun", Simple(LightGun)}, {"Bomb", Simple(Bomb)}, {"MachineGun", Simple(MachineGun)},
        {"Missle", Simple(Missile)}, {"Flamethrower", Simple(Flamethrower)}, {"Blaster", Simple(Blaster)},
        {"GarbageCollector", Simple(Magnet)}, {"MergeRecycler", Simple(Recycle)}, {"Engineering", Engineering},
        {"SkillPoint", Simple(Crystal)},
        {"ForceConstruct", Raised(Hammer)}, {"ForceEnemyDamage", Raised(Burst, Alien)},
        {"ForceEnemyGold", Raised(Coin, Alien)}, {"ForceBossGold", Raised(Coin, Crown)},
        {"ForceBossGems", Raised(Gem, Crown)}, {"ForceBossPart", Raised(Gear, Crown)},
        {"ForceBossDamage", Raised(Burst, Crown)}, {"ForceAbilityDamage", Raised(Bolt)},
        {"ForceAbilitySpeed", Raised(Speed)}, {"ForcePursuitTime", Raised(Stopwatch, Crown)},
        {"ForceSkillPoints", Raised(Crystal)}, {"ForceExperience", Raised(ExpStar)},
        {"ForceLevelChest", Raised(Chest)}, {"ForceOfflineIncome", Raised(Moon)}, {"ForceCrit", Raised(Crosshair)},
        {"Enforce", Simple(Enforce)}, {"Enemy", Simple(Alien)}, {"Boss", Simple(BossHead)},
        {"FreeChest", FreeChest}, {"Prestige", Simple(Laurel)}, {"PlayerLevel", Simple(Chevrons)},
        {"WorldsOpened", Simple(Flag)}, {"TeamUpgrade", TeamUpgrade}, {"WeaponUpgrade", Raised(LightGun)},
        {"Merge", Merge}, {"BuyPortSlot", Simple(Slot)}, {"BuildShip", WithCorner(Ship, Wrench)},
        {"Weapon5", Simple(Plasma)}, {"Freeze", Simple(Snowflake)}, {"Rage", Simple(Rage)},
        {"Drones", Simple(Drones)}, {"Starport", Simple(Station)},
        {"Multiply", Simple(Cross)}, {"World", Simple(Planet)}, {"Ship", Simple(Ship)},
    };
    // Adds Team1 to Team15. Other names give 0 and are skipped, "TeamUpgrade" among them, which
    // has its own entry above.
    for (std::string_view name : EntityNames())
        if (const int n = TeamNumber(name)) r.emplace(name, Crew(n));
    return r;
}

const std::map<std::string_view, Drawing>& Recipes() {
    // Built on the first call. C++ lets one thread initialise a local static while others wait,
    // which matters because pictures are drawn by several workers; afterwards the map is only
    // read.
    static const std::map<std::string_view, Drawing> recipes = MakeRecipes();
    return recipes;
}

// The earnings list shows icons on round badges.
void EarningFrame(cairo_t* cr, std::string_view name) {
    Circle(cr, kCentre, kCentre, 60);
    FillRadial(cr, Hex(0x1f6f78), Hex(0x0c2a3a), {kCentre, 44}, 70);
    GlowStroke(cr, pal::kTeal, 6, 0.4);
    Outline(cr, 3, Shade(pal::kTeal, 0.2));
    cairo_new_path(cr);
    cairo_save(cr);
    // Shift and scale factors must add up to 1 to keep the icon centred: 12.8 + 0.8 * 64 = 64.
    // QuestFrame does the same with 0.22 and 0.78.
    cairo_translate(cr, kCentre * 0.2, kCentre * 0.2);
    cairo_scale(cr, 0.8, 0.8);
    DrawIcon(cr, name);
    cairo_restore(cr);
}

// The quests list shows icons on rounded plates.
void QuestFrame(cairo_t* cr, std::string_view name) {
    RoundedRect(cr, 5, 5, 118, 118, 24);
    FillLinear(cr, Hex(0x4b3a9c), Hex(0x1d1747), {0, 5}, {0, 123});
    Bevel(cr, 2.5, 0.4, 0.4);
    Outline(cr, 3, pal::kGold);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, kCentre * 0.22, kCentre * 0.22);
    cairo_scale(cr, 0.78, 0.78);
    DrawIcon(cr, name);
    cairo_restore(cr);
}

Picture Icon(const std::string& folder, std::string_view name, void (*frame)(cairo_t*, std::string_view)) {
    // The callback needs its own copy of the name, since a view passed in need not last until
    // drawing.
    const std::string n(name);
    return {folder + "/" + n + ".png", kIconSize, kIconSize, [n, frame](cairo_t* cr) { frame(cr, n); }, {}};
}

}  // namespace

bool HasIcon(std::string_view name) { return Recipes().count(name) > 0; }

void DrawIcon(cairo_t* cr, std::string_view name) {
    const auto it = Recipes().find(name);
    if (it == Recipes().end()) throw std::invalid_argument("no icon is drawn for " + std::string(name));
    // Recipes change line width, colour and transforms freely; saving the state here keeps that
    // from reaching the frames and other callers.
    cairo_save(cr);
    it->second(cr);
    cairo_restore(cr);
}

void AddIcons(Pictures& out) {
    // Captures nothing, so it converts to the plain function pointer that Icon() expects.
    auto bare = [](cairo_t* cr, std::string_view name) { DrawIcon(cr, name); };
    for (auto names : {EntityNames(), ExtraSpriteNames()})
        for (std::string_view name : names) {
            Picture p = Icon("Entity", name, bare);
            // The copy is made from the finished file, so the icon is drawn once for both folder
            // spellings.
            p.copies.push_back("entity/" + std::string(name) + ".png");
            out.push_back(std::move(p));
        }
    // Only entities get framed versions. With 66 entities and 3 extra names the catalogue gains 69
    // + 66 + 66 = 201 pictures.
    for (std::string_view name : EntityNames()) out.push_back(Icon("Earnings", name, EarningFrame));
    for (std::string_view name : EntityNames()) out.push_back(Icon("Quests", name, QuestFrame));
}

}  // namespace artgen
