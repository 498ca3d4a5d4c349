// Particle emission and simulation.
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/meta/type_registry.h"

namespace glim {

namespace {
// Simulates particles on the CPU, with random values from a SplitMix64 generator whose state is
// rng_. play() seeds it, restarts the cycle and fires a burst; update() then moves the living
// particles before it emits new ones, so a new particle is not moved in its first frame. Every
// draw advances the shared state, so the order of draws in emit() decides what a fixed seed
// produces.
std::uint64_t splitmix(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

float ParticleSystem::next01() {
    // Keeps the top 24 bits, which a float holds exactly, so the result is at least 0 and always
    // below 1.
    return static_cast<float>(splitmix(rng_) >> 40) / static_cast<float>(1u << 24);
}

void ParticleSystem::play() {
    ++plays_;
    // A non-zero seed repeats the same sequence on every play. Zero mixes the object's id with the
    // play count, so replays differ.
    rng_ = randomSeed != 0 ? static_cast<std::uint64_t>(static_cast<std::uint32_t>(randomSeed))
                           : (static_cast<std::uint64_t>(id().index) << 32) ^
                                 (static_cast<std::uint64_t>(id().generation) << 20) ^ plays_;
    emitting_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    emit(burstCount);
}

// Living particles carry on until their lifetime ends.
void ParticleSystem::stop() {
    emitting_ = false;
}

void ParticleSystem::stopAndClear() {
    emitting_ = false;
    particles_.clear();
}

void ParticleSystem::emit(int n) {
    if (n <= 0) return;
    Vec3 origin = transform().position();
    // With a maximum of 100 and 90 alive, a request for 30 emits 10; the other 20 are dropped, not
    // postponed.
    int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    n = std::min(n, room);
    for (int i = 0; i < n; ++i) {
        float angle = next01() * 2 * Pi;
        float speed = startSpeed * (0.5f + 0.5f * next01());
        // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the
        // radius, which encloses a quarter of the area.
        float r = radius * std::sqrt(next01());
        float offsetAngle = next01() * 2 * Pi;
        Particle p;
        p.position = origin + Vec3{std::cos(offsetAngle) * r, std::sin(offsetAngle) * r, 0};
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
        p.color = startColor;
        p.size = startSize;
        p.lifetime = startLifetime * (0.75f + 0.25f * next01());
        particles_.push_back(p);
    }
}

void ParticleSystem::simulate(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already affects the move.
        // Positive gravity pulls towards negative y.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::update() {
    float dt = Time::deltaTime();
    if (dt <= 0) return;
    simulate(dt);
    if (!emitting_) return;
    float step = dt;
    // The last step of a single run counts only the time left: at 0.9 of a duration of 1, a frame
    // of 0.25 emits for 0.1.
    if (!loop && cycleTime_ + step > duration) step = std::max(0.0f, duration - cycleTime_);
    emitDebt_ += rateOverTime * step;
    // Carries the fraction over: a rate of 10 over 0.25 seconds owes 2.5, so 2 are emitted and 0.5
    // waits.
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    emit(n);
    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
        // The duration test keeps fmod from dividing by zero; a looping system with no duration
        // stops instead.
        if (loop && duration > 0) {
            // Keeps the overshoot, so 2.1 with a duration of 2 restarts at 0.1 and the rhythm does
            // not drift.
            cycleTime_ = std::fmod(cycleTime_, duration);
            emit(burstCount);
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::onEnable() {
    // Applies on every enable, not just the first; onDisable() has cleared the old particles by
    // then.
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    stopAndClear();
}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    // The strings are the names used for lookup, so they must stay the same when a C++ member is
    // renamed.
    t.field("startColor", &ParticleSystem::startColor)
        .field("duration", &ParticleSystem::duration)
        .field("loop", &ParticleSystem::loop)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("gravity", &ParticleSystem::gravity)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("radius", &ParticleSystem::radius)
        .field("randomSeed", &ParticleSystem::randomSeed)
        .method("Play", &ParticleSystem::play)
        .method("Stop", &ParticleSystem::stop);
}

GLIM_REGISTER(ParticleSystem);

}  // namespace glim
