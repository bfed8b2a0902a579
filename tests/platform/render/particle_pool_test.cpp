/*
 * Checks a particle pool of fixed room: puffs enter through Emit, move and age in Step, and are
 * read back through alive(). The tests tell puffs apart by position and age.
 */
#include "platform/render/particle_pool.h"

#include <gtest/gtest.h>

namespace gw {
namespace {

TEST(ParticlePool, StaysWithinItsRoomAndMakesWayForNewPuffsWithoutAllocating) {
    ParticlePool pool(4);
    // Taken before the first puff and compared at the end, since growing the storage would move
    // it.
    const Particle* room = pool.alive().data();
    for (int i = 0; i < 4; ++i) {
        // One step after each puff leaves the four aged 0.4, 0.3, 0.2 and 0.1, so the one at x = 0
        // has the least life left.
        pool.Emit({static_cast<float>(i), 0, 0}, {}, 1.0f);
        pool.Step(0.1f, 0, 0);
    }
    ASSERT_EQ(pool.alive().size(), 4u);
    // The first puff is the nearest its end: the fifth takes its place.
    pool.Emit({9, 0, 0}, {}, 1.0f);
    ASSERT_EQ(pool.alive().size(), 4u);
    bool firstLeft = true, newcomerIn = false;
    for (const Particle& p : pool.alive()) {
        if (p.position.x == 0) firstLeft = false;
        if (p.position.x == 9) newcomerIn = p.age == 0;
    }
    EXPECT_TRUE(firstLeft);
    EXPECT_TRUE(newcomerIn);
    for (int i = 0; i < 50; ++i) pool.Emit({}, {}, 1.0f);
    EXPECT_EQ(pool.alive().size(), 4u);
    EXPECT_EQ(pool.alive().data(), room) << "the pool moved its room";
}

TEST(ParticlePool, PuffsRiseSlowAndLeaveWhenTheirTimeIsUp) {
    ParticlePool pool(8);
    pool.Emit({0, 0, 0}, {2, 0, 0}, 1.0f);
    pool.Emit({0, 0, 0}, {0, 0, 0}, 0.5f);
    // The last two arguments are rates: speed loses 2.0 * 0.25, or half, and the rise gains 1.0 *
    // 0.25.
    pool.Step(0.25f, 1.0f, 2.0f);
    ASSERT_EQ(pool.alive().size(), 2u);
    const Particle& moving = pool.alive()[0];
    EXPECT_FLOAT_EQ(moving.velocity.x, 1.0f) << "half its speed gone after a quarter second";
    EXPECT_FLOAT_EQ(moving.velocity.y, 0.25f);
    EXPECT_GT(moving.position.y, 0);
    pool.Step(0.25f, 1.0f, 2.0f);
    EXPECT_EQ(pool.alive().size(), 1u) << "the half-second puff is gone";
    pool.Step(0.5f, 1.0f, 2.0f);
    EXPECT_TRUE(pool.alive().empty());
}

TEST(ParticlePool, AnEmptyPoolOrAPuffWithNoLifeAddsNothing) {
    ParticlePool none(0);
    none.Emit({}, {}, 1.0f);
    EXPECT_TRUE(none.alive().empty());
    ParticlePool pool(2);
    pool.Emit({}, {}, 0.0f);
    EXPECT_TRUE(pool.alive().empty());
}

}  // namespace
}  // namespace gw
