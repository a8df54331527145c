/*
 * Moves, retires and emits particles, one time step per call. A step first ages and moves the
 * particles already alive and removes those whose life is over, and only then advances the
 * emission clock, so a particle born in a step first moves in the next one. Stopping ends emission
 * alone, while disabling also removes the live particles.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/time/time.h"

namespace engine {

namespace {
// Absorbs float drift of fixed steps so a 1 s effect ends on the 60th frame of 1/60 s.
constexpr float kTimeEpsilon = 1e-5f;
constexpr float kTwoPi = 6.28318530718f;
}  // namespace

float ParticleSystem::Random01() {
    // xorshift32: the same sequence on every platform, unlike the standard distributions.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
    return float(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    time_ = 0;
    emitDebt_ = 0;
    arrived_ = 0;
    // Xorshift never leaves state 0, so a zero seed is replaced by 1.
    rng_ = seed != 0 ? seed : 1;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    Vec3 origin = transform().position();
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        // Angle, radius and speed are drawn in this order; changing it changes what each seed
        // produces.
        float angle = Random01() * kTwoPi;
        Vec3 dir{std::cos(angle), std::sin(angle), 0};
        Particle p;
        p.position = origin + dir * (spawnRadius * Random01());
        p.velocity = dir * (startSpeed * (0.5f + 0.5f * Random01()));
        // Kept above zero because Simulate divides by the lifetime.
        p.lifetime = std::max(startLifetime, kTimeEpsilon);
        p.size = startSize;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float delta) {
    if (delta < 0) delta = 0;
    GameObject* goal = target.Get();
    Vec3 goalPos = goal ? goal->transform.position() : Vec3{};
    for (auto& p : particles_) {
        p.age += delta;
        p.position += p.velocity * delta;
        if (goal) {
            // The pull grows with age, so particles burst out first and land on the target
            // exactly when their life ends.
            float u = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
            p.position = Vec3::Lerp(p.position, goalPos, u * u);
        }
    }
    std::erase_if(particles_, [&](const Particle& p) {
        if (p.age + kTimeEpsilon < p.lifetime) return false;
        if (goal) ++arrived_;
        return true;
    });

    if (!playing_) return;
    float before = time_;
    time_ += delta;
    float d = std::max(duration, kTimeEpsilon);
    if (loop) {
        // One burst per cycle boundary crossed: with d = 1, a step from 0.9 to 2.1 goes from cycle
        // 0 to 2 and bursts twice.
        int cyclesBefore = int(std::floor((before + kTimeEpsilon) / d));
        int cyclesAfter = int(std::floor((time_ + kTimeEpsilon) / d));
        for (int c = cyclesBefore; c < cyclesAfter; ++c) Emit(burstCount);
    } else if (time_ + kTimeEpsilon >= d) {
        // Only the time before the end emits: with d = 1, a step of 0.5 from 0.8 is cut to 0.2.
        delta -= time_ - d;
        time_ = d;
        playing_ = false;
    }
    if (rateOverTime > 0) {
        // The fraction carries over: 10 per second for 0.125 s adds 1.25, emits 1 and keeps 0.25.
        emitDebt_ += rateOverTime * std::max(delta, 0.0f);
        int n = int(emitDebt_);
        emitDebt_ -= float(n);
        Emit(n);
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

}  // namespace engine
