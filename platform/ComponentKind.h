#pragma once

namespace platform {

class Component;

// What a component is among the kinds that the engine's walks of every node, every frame (the
// draw list, the hit test), look for. Learnt once per component and kept in it: a dynamic_cast for
// each component on each walk costs more than the rest of the walk.
enum class ComponentKind : unsigned char {
  Other,
  FadeGroup,
  Image,
  RawImage,
  Text,
  Graphic,
  Particles,
  Selectable
};

ComponentKind KindOf(const Component& component);

}  // namespace platform
