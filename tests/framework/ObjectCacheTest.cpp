// The object pool: reuse in creation order, Clear, and what a reused instance keeps.
#include <stdexcept>

#include "AudioFixture.h"
#include "framework/ObjectCache.h"

namespace nf::test {
namespace {

// Checks how an object pool hands out, takes back and reuses instances built from templates that
// are registered by path. The fixture registers one builder under two paths, and its Create helper
// gives the pool a path, a model and a parent and gets back a view that has already been filled.
// Destroy on such a view does not remove the object: it deactivates it and marks its entry as
// destroyed, which makes it available to a later Create for the same path. Populate records what
// the view was shown, so a test can tell a refilled instance from a stale one.
struct BulletModel {
    int damage = 0;
};

class PooledBullet : public Cacheable<BulletModel> {
public:
    // The count goes up even when there is no model, while shownDamage changes only when Model()
    // returns one.
    void Populate() override {
        ++redraws;
        if (const BulletModel* bullet = Model()) shownDamage = bullet->damage;
    }
    int redraws = 0;
    // Differs from the model's default damage of 0, so an unfilled view cannot pass for a filled
    // one.
    int shownDamage = -1;
};

constexpr const char* kLaser = "Ships\\Bullets\\laser";
constexpr const char* kRocket = "Ships\\Bullets\\rocket";

// Create needs the view component on the object it gets from a template; without it, Create
// throws, as the "plain" template below shows.
engine::GameObject* BuildBullet(engine::Engine& e, engine::GameObject* parent) {
    engine::GameObject* bullet = e.CreateObject("Bullet", parent);
    bullet->AddComponent<PooledBullet>();
    return bullet;
}

class ObjectCacheTest : public AudioTest {
protected:
    ObjectCacheTest() {
        StartHost();
        catalogue.RegisterTemplate(kLaser, BuildBullet);
        // Both paths share one builder, so the path alone can keep their instances apart.
        catalogue.RegisterTemplate(kRocket, BuildBullet);
        field = engine.CreateObject("Field");
    }
    // The static_cast is unchecked and relies on the templates used here adding a PooledBullet. A
    // null parent means field.
    PooledBullet* Create(const char* path, int damage, engine::GameObject* parent = nullptr) {
        return static_cast<PooledBullet*>(pool.Create(path, BulletModel{damage}, parent ? parent : field));
    }

    ObjectCache<BulletModel> pool;
    engine::GameObject* field = nullptr;
};

TEST_F(ObjectCacheTest, NewInstancesAreShownAndParented) {
    PooledBullet* bullet = Create(kLaser, 7);
    EXPECT_EQ(bullet->gameObject().parent(), field);
    EXPECT_EQ(bullet->shownDamage, 7);
    EXPECT_EQ(bullet->redraws, 1);
    ASSERT_EQ(pool.Entries(kLaser).size(), 1u);
    // The view and the pool refer to the same entry, so the flag read through the view is the
    // pool's own.
    EXPECT_EQ(bullet->entity, pool.Entries(kLaser)[0]);
    EXPECT_FALSE(bullet->entity->destroyed);
}

TEST_F(ObjectCacheTest, ReuseTakesTheFirstReturnedInCreationOrder) {
    PooledBullet* first = Create(kLaser, 1);
    PooledBullet* second = Create(kLaser, 2);
    PooledBullet* third = Create(kLaser, 3);
    // Returned in the reverse of creation order: third goes back before first, yet the next Create
    // must pick first.
    third->Destroy();
    first->Destroy();
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_TRUE(second->gameObject().activeSelf());

    PooledBullet* reused = Create(kLaser, 9);
    EXPECT_EQ(reused, first);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_FALSE(first->entity->destroyed);
    EXPECT_EQ(first->shownDamage, 9);
    EXPECT_TRUE(third->entity->destroyed);
    EXPECT_EQ(pool.Entries(kLaser).size(), 3u);

    // first is in use again, so third is now the only free instance and the pool stays at three
    // entries.
    EXPECT_EQ(Create(kLaser, 4), third);
    EXPECT_EQ(pool.Entries(kLaser).size(), 3u);
    EXPECT_NE(Create(kLaser, 5), nullptr);  // nothing pooled: a fourth instance
    EXPECT_EQ(pool.Entries(kLaser).size(), 4u);
}

TEST_F(ObjectCacheTest, ReusedInstanceKeepsItsParentAndPlace) {
    PooledBullet* bullet = Create(kLaser, 1);
    bullet->transform().SetLocalPosition({3, 4, 0});
    bullet->Destroy();
    engine::GameObject* elsewhere = engine.CreateObject("Elsewhere");
    // The parent argument counts only when an object is built; a reused one stays under field and
    // is not moved back to the origin.
    EXPECT_EQ(Create(kLaser, 2, elsewhere), bullet);
    EXPECT_EQ(bullet->gameObject().parent(), field);
    EXPECT_EQ(bullet->transform().localPosition(), (engine::Vec3{3, 4, 0}));
}

TEST_F(ObjectCacheTest, PathsHaveTheirOwnPools) {
    PooledBullet* laser = Create(kLaser, 1);
    laser->Destroy();
    PooledBullet* rocket = Create(kRocket, 2);
    EXPECT_NE(rocket, laser);
    EXPECT_EQ(pool.Entries(kLaser).size(), 1u);
    EXPECT_EQ(pool.Entries(kRocket).size(), 1u);
}

TEST_F(ObjectCacheTest, ClearPoolsEverythingAndCreateReusesTheFirst) {
    PooledBullet* firstLaser = Create(kLaser, 1);
    PooledBullet* secondLaser = Create(kLaser, 2);
    PooledBullet* rocket = Create(kRocket, 3);
    // None of the three was returned by its user, so Clear itself has to take back instances still
    // in use.
    pool.Clear();
    Frames(1);  // nothing may be destroyed by the end of the frame
    for (PooledBullet* bullet : {firstLaser, secondLaser, rocket}) {
        EXPECT_FALSE(bullet->gameObject().activeSelf());
        EXPECT_TRUE(bullet->entity->destroyed);
        EXPECT_FALSE(bullet->gameObject().IsDestroying());
    }
    EXPECT_EQ(field->childCount(), 3u);

    EXPECT_EQ(Create(kLaser, 4), firstLaser);
    EXPECT_EQ(Create(kRocket, 5), rocket);
    // Still three children, so both calls reused an object and built none.
    EXPECT_EQ(field->childCount(), 3u);
}

TEST_F(ObjectCacheTest, WrongTemplatesAreErrors) {
    catalogue.RegisterTemplate("Ships\\Bullets\\plain", [](engine::Engine& e, engine::GameObject* parent) {
        return e.CreateObject("Plain", parent);
    });
    // A template that builds an object without the view gives a logic_error, an unregistered path
    // a runtime_error.
    EXPECT_THROW(Create("Ships\\Bullets\\plain", 1), std::logic_error);
    EXPECT_THROW(Create("Ships\\Bullets\\missing", 1), std::runtime_error);
    // The failed Create must not leave an entry behind that a later call could hand out.
    EXPECT_TRUE(pool.Entries("Ships\\Bullets\\plain").empty());
}

// An instance the engine destroyed (at once or at the end of the frame) is forgotten after a
// Clear: the next Create builds a fresh one instead of handing out the dead one.
TEST_F(ObjectCacheTest, AnInstanceDestroyedOutsideThePoolIsNeverReused) {
    for (bool frameEnded : {false, true}) {
        SCOPED_TRACE(frameEnded ? "destroyed" : "being destroyed");
        ObjectCache<BulletModel> fresh;
        auto* dead = static_cast<PooledBullet*>(fresh.Create(kLaser, BulletModel{1}, field));
        auto* alive = static_cast<PooledBullet*>(fresh.Create(kLaser, BulletModel{2}, field));
        engine.Destroy(&dead->gameObject());
        // Without this frame the object is only marked for destruction when Clear runs; with it,
        // the object is already gone.
        if (frameEnded) Frames(1);
        fresh.Clear();
        auto* reused = static_cast<PooledBullet*>(fresh.Create(kLaser, BulletModel{3}, field));
        // dead comes first in creation order, so it would be picked here if Clear had kept its
        // entry.
        EXPECT_EQ(reused, alive);
        auto* built = static_cast<PooledBullet*>(fresh.Create(kLaser, BulletModel{4}, field));
        EXPECT_EQ(built->shownDamage, 4);
        // The two entries are alive and built.
        ASSERT_EQ(fresh.Entries(kLaser).size(), 2u);
        for (const auto& entry : fresh.Entries(kLaser)) {
            ASSERT_TRUE(entry->obj);
            EXPECT_FALSE(entry->obj->gameObject().IsDestroying());
        }
        // Lets a destruction still pending from this round finish before the next round starts.
        Frames(1);
    }
}

TEST_F(ObjectCacheTest, DestroyOutsideAPoolIsAnError) {
    // Added straight to an object, so no pool entry stands behind it for Destroy to give back.
    auto* stray = engine.CreateObject("Stray")->AddComponent<PooledBullet>();
    EXPECT_THROW(stray->Destroy(), std::logic_error);
}

}  // namespace
}  // namespace nf::test
