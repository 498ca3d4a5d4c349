// Particle emission, motion, lifetimes and repeatability.
#include "engine/fx/particle_system.h"

#include <gtest/gtest.h>

#include "engine/meta/type_registry.h"
#include "support/test_world.h"

namespace glim {
namespace {

// Plays particle systems inside a test world and reads back the live particles after a set number
// of frames or seconds. The fixture gives each test an empty scene, and system() adds a new object
// with a fixed seed, so a run can be repeated. Tests set the public fields first and then call
// play(), because the burst is already there when play() returns.
struct ParticleTest : ::testing::Test {
    test::TestWorld w;
    void SetUp() override { w.emptyScene(); }
    ParticleSystem& system(Vec3 at = {}) {
        auto& g = GameObject::create("Sparkles");
        g.transform().setPosition(at);
        auto& ps = g.addComponent<ParticleSystem>();
        ps.randomSeed = 7;
        return ps;
    }
};

TEST_F(ParticleTest, BurstMovesAgesAndDies) {
    auto& ps = system({2, 3, 0});
    ps.startColor = Color{1, 0.2f, 0.6f, 1};
    ps.burstCount = 12;
    ps.startLifetime = 0.5f;
    ps.startSpeed = 4;
    EXPECT_FALSE(ps.isPlaying());
    ps.play();
    ASSERT_EQ(ps.particles().size(), 12u);
    for (const Particle& p : ps.particles()) {
        EXPECT_EQ(p.position, (Vec3{2, 3, 0}));
        EXPECT_EQ(p.color, ps.startColor);
        // A startSpeed of 4 gives launch speeds between half and the full value, 2 to 4; the 0.01
        // margins absorb rounding.
        EXPECT_GT(p.velocity.length(), 1.99f);
        EXPECT_LT(p.velocity.length(), 4.01f);
    }
    w.stepSeconds(0.2f);
    for (const Particle& p : ps.particles()) {
        // At speed 2 a particle covers 0.4 units in 0.2 s, and 0.2 s of a 0.5 s life is an age of
        // 0.4, so 0.3 leaves some slack in both checks.
        EXPECT_GT(Vec3::distance(p.position, {2, 3, 0}), 0.3f);
        EXPECT_GT(p.normalizedAge(), 0.3f);
    }
    EXPECT_TRUE(ps.isPlaying());
    w.stepSeconds(1.2f);  // past the cycle and every lifetime
    EXPECT_TRUE(ps.particles().empty());
    EXPECT_FALSE(ps.isPlaying());
}

TEST_F(ParticleTest, RateLoopCapAndStop) {
    auto& ps = system();
    ps.burstCount = 0;
    ps.rateOverTime = 60;
    // Longer than the whole test, so no particle dies and the count equals what was emitted: 60 a
    // second for 0.5 s is 30.
    ps.startLifetime = 10;
    ps.duration = 0.5f;
    ps.play();
    w.stepSeconds(1.0f);
    // Emission stops at the end of the half-second cycle.
    EXPECT_NEAR(static_cast<int>(ps.particles().size()), 30, 1);
    EXPECT_FALSE(ps.isEmitting());

    ps.clear();
    ps.loop = true;
    ps.maxParticles = 25;
    ps.play();
    // Two seconds at 60 a second would make 120 particles, so 25 shows the cap at work.
    w.stepSeconds(2.0f);
    EXPECT_TRUE(ps.isEmitting());
    EXPECT_EQ(ps.particles().size(), 25u);
    ps.stop();
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying());  // live sparkles finish their lives
    ps.gameObject().setActive(false);
    EXPECT_TRUE(ps.particles().empty());
}

TEST_F(ParticleTest, SameSeedSameSparkles) {
    auto run = [&](int seed) {
        auto& ps = system();
        ps.randomSeed = seed;
        ps.gravity = 3;
        ps.play();
        w.step(10);
        std::vector<Vec3> out;
        for (const Particle& p : ps.particles()) out.push_back(p.position);
        destroy(&ps.gameObject());
        return out;
    };
    auto a = run(11), b = run(11), c = run(12);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Sparkles draw from their own generator: the game's sequence is untouched.
    Random::seed(5);
    float expected = Random::value();
    Random::seed(5);
    run(11);
    EXPECT_EQ(Random::value(), expected);
}

TEST_F(ParticleTest, PlayByNameAndPlayOnAwake) {
    auto& g = GameObject::create("PS");
    // Adding the component to an inactive object delays its awake, which leaves time to set
    // playOnAwake first.
    g.setActive(false);
    auto& ps = g.addComponent<ParticleSystem>();
    ps.playOnAwake = true;
    g.setActive(true);
    EXPECT_TRUE(ps.isEmitting());
    ps.stopAndClear();
    EXPECT_EQ(sendMessage(g, "Play"), 1);
    EXPECT_EQ(ps.particles().size(), static_cast<std::size_t>(ps.burstCount));
}

}  // namespace
}  // namespace glim
