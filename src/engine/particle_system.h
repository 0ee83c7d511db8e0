#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math_types.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/transform.h"

namespace Engine {

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.1f;
  Color color;
  float alpha = 1.0f;  // how much of it shows, as it fades
};

// A burst emitter simulated here on game time; the front end draws its particles.
class ParticleSystem : public Component {
 public:
  ParticleSystem();

  int burstCount = 16;
  float lifetime = 0.6f;
  float lifetimeJitter = 0.2f;  // fraction of lifetime, up or down
  float speed = 2.5f;
  float speedJitter = 0.5f;  // fraction of speed, up or down
  float gravity = 6.0f;      // units per second squared, downwards
  float size = 0.08f;
  float sizeEndScale = 0.2f;  // size at the end of a particle's life, relative to its start
  // The least share of each particle's direction that is sideways (along x), so that a burst
  // keeps out of a path up and down through it: 0 throws all round, 1 straight out to the sides.
  float sidewaysAtLeast = 0.0f;
  // The side the particles leave towards: 1 only +x, -1 only -x, 0 either.
  float towardsSide = 0.0f;
  // From this share of its life on, a particle fades out to nothing (1: it never fades).
  float fadeFrom = 1.0f;
  // Particles fade out as they come within clearRadius of this object, as the view sees it (across
  // and up, not in depth), so that it is never lost among them.
  Ref<Transform> keepClearOf;
  float clearRadius = 0.0f;
  Color startColor = Color::White();
  bool playOnAwake = false;
  // When every particle of a burst has died, the object destroys itself.
  bool destroyWhenFinished = false;

  // Emits a burst here and in every particle system below this object.
  void Play();
  // Ends the burst at once (and those of the systems below).
  void Stop();
  // Whether any particle of the burst is still in the air.
  bool HasParticles() const { return !particles_.empty(); }
  const std::vector<Particle>& Particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Emit();
  // A direction all round, turned out to the side as sidewaysAtLeast and towardsSide ask.
  Vector3 TurnedAside(Vector3 direction) const;
  // How much of a particle shows at `t` of its life, where it is.
  float Shown(const Particle& particle, float t) const;

  template <class T>
  friend class IndexedList;
  int registryIndex_ = -1;
  std::vector<Particle> particles_;
  bool played_ = false;
  Pcg32 random_;
};

}  // namespace Engine
