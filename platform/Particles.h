#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Sprite.h"

// A particle effect: an emitter that sends sprites out of its node at a rate and in a burst, each
// moving under gravity and fading and growing or shrinking over its life. It is simulated in the
// node's own space by the frame's (scaled) delta, from a random sequence of its own, so a run is
// the same every time; showing the node again starts the effect over. The draw list takes each
// live particle as one quad of the sprite; the pointer passes through them.
namespace platform {

class ParticleSystem : public Component {
 public:
  struct Range {
    float min = 0;
    float max = 0;
  };
  struct Particle {
    Vec2 position;  // in the node's space, from its pivot
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;  // at birth, in the node's units
    float rotation = 0;
    float spin = 0;  // degrees a second
  };

  SpriteRef sprite;
  float rate = 0;  // particles a second, for as long as the node is shown
  int burst = 0;   // particles at once, each time the effect starts
  int maxParticles = 200;
  Range lifetime{1, 1};
  Range speed{0, 0};
  float direction = 90;  // degrees from the x axis, counter-clockwise: 90 is up
  float spread = 0;      // the whole angle the particles leave in, centred on `direction`
  Vec2 area;             // particles are born anywhere in this box around the pivot
  Vec2 gravity;          // units a second, each second
  Range size{16, 16};
  float endSize = 1;  // the size at the end of a life, as a share of the size at birth
  Range rotation{0, 0};
  Range spin{0, 0};
  Color startColor = Color::White();
  Color endColor = Color::White();
  float fadeIn = 0;  // the share of a life over which a particle's alpha rises from 0
  std::uint64_t seed = 1;

  const std::vector<Particle>& Particles() const { return particles_; }
  // A particle's colour and size now, as drawn.
  Color ColorOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;

  // Back to no particles and the first value of the random sequence, then the burst.
  void Restart();
  void Simulate(float seconds);

 protected:
  void OnEnable() override { Restart(); }
  void OnUpdate() override;

 private:
  float Random(Range range);
  void Emit();

  std::vector<Particle> particles_;
  std::uint64_t state_ = 0;
  float owed_ = 0;  // the fraction of a particle the rate has earned but not yet emitted
};

}  // namespace platform
