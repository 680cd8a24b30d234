/*
 * Advances particles by the frame's delta: the living age and move, the expired go, then the
 * rate's new ones are born. Births draw their random values from one 64-bit state, so the order of
 * the draws in Emit decides what a seed produces. Current colour and size are computed from age on
 * demand.
 */
#include "platform/Particles.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"

namespace platform {
namespace {

constexpr float kDegrees = 3.14159265f / 180;

}  // namespace

void ParticleSystem::OnUpdate() {
  Simulate(GetEngine().time.deltaTime);
}

void ParticleSystem::Restart() {
  particles_.clear();
  state_ = seed;
  owed_ = 0;
  for (int i = 0; i < burst; ++i)
    Emit();
}

// SplitMix64, the same mixer the match's random values use.
float ParticleSystem::Random(Range range) {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits fit a double exactly, giving [0, 1) before the narrowing to float, which can
  // round up to 1.
  const auto unit = static_cast<float>(static_cast<double>(z >> 11) * 0x1.0p-53);
  return range.min + (range.max - range.min) * unit;
}

void ParticleSystem::Emit() {
  if (static_cast<int>(particles_.size()) >= maxParticles)
    return;
  Particle p;
  p.position = {Random({-area.x / 2, area.x / 2}), Random({-area.y / 2, area.y / 2})};
  const float angle = (direction + Random({-spread / 2, spread / 2})) * kDegrees;
  const float s = Random(speed);
  p.velocity = {std::cos(angle) * s, std::sin(angle) * s};
  // A floor above zero keeps the divisions by lifetime in ColorOf and SizeOf defined.
  p.lifetime = std::max(Random(lifetime), 1e-3f);
  p.size = Random(size);
  p.rotation = Random(rotation);
  p.spin = Random(spin);
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0)
    return;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity = p.velocity + gravity * seconds;
    p.position = p.position + p.velocity * seconds;
    p.rotation += p.spin * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // At rate 30 and 0.05 s, 1.5 is owed: one is emitted and 0.5 carries over. Births refused at the
  // cap are still paid off, so no backlog builds up.
  owed_ += rate * seconds;
  for (; owed_ >= 1; owed_ -= 1)
    Emit();
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
  Color c{Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
          Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
  // With fadeIn 0.2, t = 0.05 leaves a quarter of the alpha.
  if (fadeIn > 0 && t < fadeIn)
    c.a *= t / fadeIn;
  return c;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  const float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
  return particle.size * Lerp(1, endSize, t);
}

}  // namespace platform
