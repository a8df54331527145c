#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/vec.h"

namespace engine {

// A small deterministic particle effect. It simulates its particles itself (same seed, same
// steps, same particles) so the front end only draws them. With a target, every particle homes
// in on it and lands on it at the end of its life: coins flying to the gold counter.
class ParticleSystem : public Behaviour {
    ENGINE_COMPONENT(ParticleSystem, Behaviour)
  public:
    struct Particle {
        Vec3 position;  // world
        Vec3 velocity;  // world units per second
        float age = 0;
        float lifetime = 1;
        float size = 1;
    };

    float duration = 1;  // seconds of emission per cycle
    bool loop = false;
    bool playOnAwake = true;  // plays each time the object becomes active
    bool useUnscaledTime = false;
    int burstCount = 10;     // emitted at the start of each cycle
    float rateOverTime = 0;  // particles per second while emitting
    int maxParticles = 200;
    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.2f;
    float spawnRadius = 0;  // particles start within this distance of the object
    Color color;
    std::string sprite;
    std::string material;
    int sortingOrder = 0;
    ObjectRef<GameObject> target;
    std::uint32_t seed = 1;

    // Starts a new run (time 0, fresh seed, the first burst); does nothing while already playing.
    void Play();
    // Stops emitting; live particles fly on until their life ends.
    void Stop();
    // Removes every live particle.
    void Clear();
    bool isPlaying() const { return playing_; }
    // True while playing or while any particle is alive.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return int(particles_.size()); }
    // Particles that reached the target since the last Play.
    int arrivedCount() const { return arrived_; }

    // Advances by `delta` seconds; Update calls it with the frame's (scaled or unscaled) delta.
    void Simulate(float delta);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    void Emit(int count);
    float Random01();

    std::vector<Particle> particles_;
    float time_ = 0;
    float emitDebt_ = 0;
    std::uint32_t rng_ = 1;
    int arrived_ = 0;
    bool playing_ = false;
};

}  // namespace engine
