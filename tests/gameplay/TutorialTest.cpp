#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace nf::test {
namespace {

class TutorialTest : public SceneTest {
protected:
    // Runs until `done` holds, at most `seconds` of game time.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        for (double t = 0; t < seconds && !done(); t += kFrame) RunFor(kFrame);
        return done();
    }
};

TEST_F(TutorialTest, TheChainWaitsForEachMessageInTurn) {
    StartScene([](ProfileData& p) { p.introPassed = false; });
    EXPECT_TRUE(G().Tutorial().Running());
    EXPECT_EQ(G().GetMaxSlots(), 2);
    // Title, then the first ship comes out.
    ASSERT_TRUE(RunUntil([&] { return G().GetShips().size() == 1; }, 9));
    EXPECT_FALSE(G().Tutorial().MovingOn());
    ASSERT_TRUE(RunUntil([&] { return G().Tutorial().MovingOn(); }, 6));
    // The chain holds until the ship is dropped.
    RunFor(3);
    EXPECT_FALSE(G().Tutorial().FiringOn());
    Rx::Publish(MessageId::ShipDropped, static_cast<Ship*>(G().GetShips()[0]));
    ASSERT_TRUE(RunUntil([&] { return G().Tutorial().FiringOn(); }, 3));
    ASSERT_EQ(G().Enemies().size(), 1u);
    EXPECT_EQ(G().Enemies()[0]->health, 140);
    RunFor(3);
    EXPECT_FALSE(G().Tutorial().ConstructorOn());
    Tap(*G().GetShips()[0]);
    ASSERT_TRUE(RunUntil([&] { return G().Tutorial().ConstructorOn(); }, 4));
    EXPECT_TRUE(G().Constructor().constructorPoint->activeSelf());
    // The constructor releases the second ship, then the chain waits for the merge.
    ASSERT_TRUE(RunUntil([&] { return G().GetShips().size() == 2; }, G().MaxTime() + 2));
    EXPECT_TRUE(G().NeedMerge());
    RunFor(2);
    EXPECT_TRUE(G().Tutorial().Running());
    EXPECT_TRUE(G().GetWave().Waiting().empty());
    Rx::Publish(MessageId::ShipMerged, static_cast<Ship*>(G().GetShips()[0]));
    ASSERT_TRUE(RunUntil([&] { return !G().Tutorial().Running(); }, 2));
    EXPECT_TRUE(Profile::Data().introPassed);
    EXPECT_EQ(Profile::Data().world, 1);
    EXPECT_FALSE(G().GetWave().Waiting().empty());
    EXPECT_TRUE(Saved().introPassed);
}

}  // namespace
}  // namespace nf::test
