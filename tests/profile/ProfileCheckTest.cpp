// Profiles that no play can produce are mended field by field as they are read, and nothing
// that play computes wrongly (a NaN, an overflow) is ever saved.
#include <cmath>
#include <limits>

#include "ProfileHostFixture.h"

namespace nf::test {
namespace {

class ProfileCheckTest : public ProfileHostTest {};

// Builds the text of a profile holding nothing but ships: ManyShips(2, 99) gives {"ships":
// [{"level": 99},{"level": 99}]}.
std::string ManyShips(int count, int level) {
    std::string ships;
    for (int i = 0; i < count; ++i) ships += (i ? "," : "") + std::string("{\"level\": ") + std::to_string(level) + "}";
    return "{\"ships\": [" + ships + "]}";
}

// Each file is loaded by a freshly started host, then the record is checked together with the
// error line that names the field.
TEST_F(ProfileCheckTest, AHostileFileIsMendedFieldByFieldWithALineForEach) {
    struct Case {
        const char* name;
        std::string file;
        std::function<bool(const ProfileData&)> mended;
        // The part of the error line that follows "profile.json: ", naming the field and, in most
        // cases, the value that was refused.
        const char* line;
    };
    // Mending does not always mean moving to the nearest limit. A world of 2147483647 becomes 1,
    // while a volume of 7 becomes the full 1 and 1000 ships are cut to the number the balance
    // allows. Good neighbours stay: the 5 Gold survive beside the NaN experience, and the chest of
    // type 1 beside the one of type 9.
    const Case cases[] = {
        {"largest world", R"({"world": 2147483647})", [](const auto& p) { return p.world == 1; }, "world 2147483647"},
        {"smallest world", R"({"world": -2147483648})", [](const auto& p) { return p.world == 1; }, "world -2147483648"},
        {"ship level beyond the balance", R"({"shipsReached": 100000})", [](const auto& p) { return p.shipsReached == 1; },
         "shipsReached 100000"},
        {"NaN experience", R"({"resources": {"Exp": "NaN", "Gold": 5}})",
         [](const auto& p) { return p[EntityId::Exp] == 0 && p[EntityId::Gold] == 5; }, "resources.Exp"},
        {"infinite gold", R"({"resources": {"Gold": "Infinity"}})", [](const auto& p) { return p[EntityId::Gold] == 0; },
         "resources.Gold"},
        {"negative gold", R"({"resources": {"Gold": -1e300}})", [](const auto& p) { return p[EntityId::Gold] == 0; },
         "resources.Gold"},
        {"more ships than the field holds", ManyShips(1000, 2),
         [](const auto& p) { return p.ships.size() == static_cast<std::size_t>(ProfileHost::Config().maxShipsOnScreen); },
         "ships 1000 entries"},
        {"a ship of no level", ManyShips(1, 99), [](const auto& p) { return p.ships.at(0).level == 1; }, "ships.level 99"},
        {"a chest of no kind", R"({"chests": [{"type": 9}, {"type": 1}]})",
         [](const auto& p) { return p.chests.size() == 1 && p.chests[0].type == ChestType::Light; }, "chests.type 9"},
        {"volume past full", R"({"settingsMusic": 7})", [](const auto& p) { return p.settingsMusic == 1; }, "settingsMusic 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both keep their state between hosts, so without the resets a case would see the record
        // loaded by the one before it. The log is emptied for the same reason: an older line must
        // not satisfy the check.
        Profile::ResetForTests();
        Game::ResetForTests();
        log.lines.clear();
        // The file has to be there before the host starts, as the profile is read during the
        // start.
        data.Write(kFile, c.file);
        StartHost();
        EXPECT_TRUE(c.mended(Profile::Data()));
        EXPECT_TRUE(log.HasErrorContaining(std::string("profile.json: ") + c.line));
        EXPECT_EQ(log.Count("Saved local profile... "), 0) << "reading alone writes nothing";
    }
}

TEST_F(ProfileCheckTest, ASaneFileIsTakenAsItIsWithoutALine) {
    data.Write(kFile, R"({"world": 12, "shipsReached": 7, "resources": {"Gold": 1250, "Exp": 40000}})");
    StartHost();
    EXPECT_EQ(Profile::Data().world, 12);
    EXPECT_EQ(Profile::Data()[EntityId::Exp], 40000);
    // Goes through all logged texts and not just the errors, so a remark of any kind about the
    // file fails the test.
    for (const auto& line : log.Texts()) EXPECT_EQ(line.find("profile.json: "), std::string::npos) << line;
}

// Here the bad values arise in memory after a clean start, so mending at load cannot help and the
// save itself has to do it.
TEST_F(ProfileCheckTest, ValuesBrokenInPlayAreMendedBeforeTheyReachTheFile) {
    StartHost();
    Profile::Data().SetItem(EntityId::Gold, std::numeric_limits<double>::quiet_NaN());
    Profile::Data().world = -5;
    Profile::SaveLocalProfile();
    const ProfileData saved = Saved();
    EXPECT_EQ(saved[EntityId::Gold], 0);
    EXPECT_EQ(saved.world, 1);
    // Checks the raw text, because a NaN that was written and then mended on the way back in would
    // not show in the parsed record.
    EXPECT_EQ(data.Read(kFile).find("NaN"), std::string::npos);
    // Lines from a save name "the profile to save", not "profile.json", which tells them from
    // lines written while loading.
    EXPECT_TRUE(log.HasErrorContaining("the profile to save: resources.Gold"));
}

}  // namespace
}  // namespace nf::test
