/*
 * Emits bursts of particles, then moves, resizes and fades them frame by frame. Play calls Emit on
 * the systems found from this object down, and each appends burstCount particles to its own
 * particles_; Update then ages them and erases the expired ones. Emit and Update both take a
 * particle's alpha from Shown, so fading follows one rule from the first frame on.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace Engine {
namespace {

// Every system draws from its own sequence, so effects never change the game's own draws.
std::uint64_t NextSystemSeed() {
  static std::uint64_t counter = 0;
  return ++counter;
}

// Keeps the top 24 bits, as many as a float holds exactly, so the result runs from 0 to 1 with
// both ends possible.
float Unit(Pcg32& random) { return static_cast<float>(random.Next() >> 8u) / 16777215.0f; }

}  // namespace

ParticleSystem::ParticleSystem() : random_(NextSystemSeed()) {}

void ParticleSystem::OnEnable() {
  GetScene().Rendering().particleSystems.Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { GetScene().Rendering().particleSystems.Remove(this); }

void ParticleSystem::Play() {
  for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>()) system->Emit();
}

void ParticleSystem::Stop() {
  for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) {
    system->particles_.clear();
  }
}

Vector3 ParticleSystem::TurnedAside(Vector3 direction) const {
  if (sidewaysAtLeast <= 0.0f && towardsSide == 0.0f) return direction;
  const float side = towardsSide != 0.0f ? towardsSide : (direction.x < 0.0f ? -1.0f : 1.0f);
  // With sidewaysAtLeast 0.8, a direction (0.6, 0.8, 0) gets across 0.8 and restScale 0.6 / 0.8 =
  // 0.75, and so leaves as (0.8, 0.6, 0).
  const float across = std::min(1.0f, std::max(sidewaysAtLeast, std::fabs(direction.x)));
  // The rest of the direction keeps its bearing, scaled so that the whole stays of unit length.
  const float rest = std::sqrt(direction.y * direction.y + direction.z * direction.z);
  const float restScale = rest > 0.0f ? std::sqrt(1.0f - across * across) / rest : 0.0f;
  return {side * across, direction.y * restScale, direction.z * restScale};
}

void ParticleSystem::Emit() {
  played_ = true;
  const Vector3 origin = GetTransform().Position();
  for (int i = 0; i < burstCount; ++i) {
    // A direction spread evenly over the sphere.
    const float z = Unit(random_) * 2.0f - 1.0f;
    const float angle = Unit(random_) * 6.2831853f;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vector3 direction = TurnedAside({ring * std::cos(angle), ring * std::sin(angle), z});
    Particle particle;
    particle.position = origin;
    particle.velocity = direction * (speed * (1.0f + speedJitter * (Unit(random_) * 2.0f - 1.0f)));
    // The floor keeps the lifetime above zero whatever the jitter, since Update divides by it.
    particle.lifetime = std::max(0.05f, lifetime * (1.0f + lifetimeJitter * (Unit(random_) * 2.0f - 1.0f)));
    particle.size = size;
    particle.color = startColor;
    // Shown reads the particle's position, so this has to follow the line that sets it.
    particle.alpha = Shown(particle, 0.0f);
    particles_.push_back(particle);
  }
}

float ParticleSystem::Shown(const Particle& particle, float t) const {
  // With fadeFrom 0.5, t = 0.75 gives 0.25 / 0.5 = 0.5; fadeFrom 1 is kept out of the division,
  // which would be by zero.
  const float life = fadeFrom < 1.0f ? std::clamp((1.0f - t) / (1.0f - fadeFrom), 0.0f, 1.0f) : 1.0f;
  if (!keepClearOf || clearRadius <= 0.0f) return life;
  const Vector3 from = particle.position - keepClearOf->Position();
  // Gone within half the radius, whole from the radius out.
  const float out = std::clamp((std::hypot(from.x, from.y) / clearRadius - 0.5f) * 2.0f, 0.0f, 1.0f);
  return life * out * out * (3.0f - 2.0f * out);
}

void ParticleSystem::Update() {
  const float deltaTime = Time::DeltaTime();
  for (Particle& particle : particles_) {
    particle.age += deltaTime;
    particle.velocity.y -= gravity * deltaTime;
    particle.position = particle.position + particle.velocity * deltaTime;
    const float t = std::min(1.0f, particle.age / particle.lifetime);
    // Scaled from the system's size, not the particle's last one, so the change doesn't compound
    // from frame to frame.
    particle.size = size * (1.0f + (sizeEndScale - 1.0f) * t);
    particle.alpha = Shown(particle, t);
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                  [](const Particle& particle) { return particle.age >= particle.lifetime; }),
                   particles_.end());
  // Without played_, a system still waiting for its first Play would count as finished and destroy
  // its object.
  if (destroyWhenFinished && played_ && particles_.empty()) {
    // The whole effect goes once no system below has a particle left.
    bool anyLeft = false;
    for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>()) {
      anyLeft = anyLeft || system->HasParticles();
    }
    if (!anyLeft) Destroy(&GetGameObject());
  }
}

}  // namespace Engine
