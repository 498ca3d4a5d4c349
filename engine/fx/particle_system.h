// ParticleSystem: bursts of small sparkles with simple motion, drawn by the front end.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/gfx/color.h"

namespace glim {

template <class T>
class TypeBuilder;

struct Particle {
    Vec3 position;  ///< world units
    Vec3 velocity;  ///< world units per second
    Color color;
    float size = 0.1f;   ///< world units
    float lifetime = 1;  ///< seconds it lives
    float age = 0;       ///< seconds lived
    /// 0 when born .. 1 when it dies; renderers fade with it.
    float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1; }
};

/// Emits `burstCount` particles when a cycle starts and `rateOverTime` a second during the
/// cycle's `duration`; particles are born at the object's position and move with gravity in
/// world space. Its draws come from its own generator, so the game's random sequence does not
/// depend on how many sparkles are on screen; with `randomSeed` 0 the seed comes from the
/// component's id and how often it has played, so a run repeats exactly.
class ParticleSystem : public Behaviour {
  public:
    Color startColor = Color::white();
    /// Seconds of one emission cycle.
    float duration = 1;
    bool loop = false;
    bool playOnAwake = false;
    int burstCount = 20;
    float rateOverTime = 0;
    float startLifetime = 1;
    /// World units per second, in a random direction in the xy plane.
    float startSpeed = 2;
    float startSize = 0.1f;
    /// World units per second squared, downwards.
    float gravity = 0;
    int maxParticles = 200;
    /// Spawn offsets up to this many world units from the object.
    float radius = 0;
    int randomSeed = 0;

    /// Starts a cycle from its beginning (particles already alive keep going).
    void play();
    /// Stops emitting; live particles finish their lives.
    void stop();
    /// Stops emitting and removes the live particles.
    void stopAndClear();
    void clear() { particles_.clear(); }
    /// Emitting, or particles still alive.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    /// Emits n particles now (outside the cycle too).
    void emit(int n);

    /// The live particles, for drawing.
    const std::vector<Particle>& particles() const { return particles_; }

    void onEnable() override;
    void onDisable() override;
    void update() override;

    static void describe(TypeBuilder<ParticleSystem>& t);

  private:
    float next01();
    void simulate(float dt);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    std::uint64_t rng_ = 0;
    std::uint64_t plays_ = 0;
};

}  // namespace glim
