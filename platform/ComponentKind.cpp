/*
 * Sorts a component into one ComponentKind by trying casts in turn, then stores the answer in the
 * component so later calls skip them.
 */
#include "platform/ComponentKind.h"

#include "platform/Component.h"
#include "platform/FadeGroup.h"
#include "platform/Image.h"
#include "platform/Particles.h"
#include "platform/RawImage.h"
#include "platform/Selectable.h"
#include "platform/Text.h"

namespace platform {

ComponentKind KindOf(const Component& component) {
  if (component.kind_)
    return *component.kind_;
  ComponentKind kind = ComponentKind::Other;
  // Order matters: Image, RawImage and Text are themselves Graphics, so testing Graphic earlier
  // would report them as plain ones.
  if (dynamic_cast<const FadeGroup*>(&component) != nullptr)
    kind = ComponentKind::FadeGroup;
  else if (dynamic_cast<const Image*>(&component) != nullptr)
    kind = ComponentKind::Image;
  else if (dynamic_cast<const RawImage*>(&component) != nullptr)
    kind = ComponentKind::RawImage;
  else if (dynamic_cast<const Text*>(&component) != nullptr)
    kind = ComponentKind::Text;
  else if (dynamic_cast<const Graphic*>(&component) != nullptr)
    kind = ComponentKind::Graphic;
  else if (dynamic_cast<const ParticleSystem*>(&component) != nullptr)
    kind = ComponentKind::Particles;
  else if (dynamic_cast<const Selectable*>(&component) != nullptr)
    kind = ComponentKind::Selectable;
  // Other is stored as well, so a component that matches nothing is also tested just once.
  component.kind_ = kind;
  return kind;
}

}  // namespace platform
