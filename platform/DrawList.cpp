#include "platform/DrawList.h"

#include "platform/ComponentKind.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/Particles.h"
#include "platform/RawImage.h"
#include "platform/Selectable.h"
#include "platform/Text.h"

namespace platform {
namespace {

// What a node takes from the nodes above it: their fade groups' alpha and interactable flag,
// and the tint of the switched-off controls it lies under.
struct Inherited {
  float alpha = 1;
  bool interactable = true;
  Color tint = Color::White();
};

Color Tinted(Color color, Color tint) {
  return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a};
}

// Each live particle is a quad of the effect's sprite, turned and placed in the node's space.
void CollectParticles(const Node& node, const ParticleSystem& effect, const Mat4& world,
                      const Inherited& from, std::vector<DrawItem>& out) {
  for (const ParticleSystem::Particle& p : effect.Particles()) {
    DrawItem item;
    item.node = &node;
    item.world = world * Mat4::TRS(Vec3(p.position), Quat::Euler({0, 0, p.rotation}), {1, 1, 1});
    const float half = effect.SizeOf(p) / 2;
    item.rectMin = {-half, -half};
    item.rectMax = {half, half};
    item.color = Tinted(effect.ColorOf(p), from.tint);
    item.color.a *= from.alpha;
    item.sprite = effect.sprite;
    if (item.color.a > 0 && half > 0)
      out.push_back(item);
  }
}

// Walks a subtree with the parent's matrix and what it inherits already known, so each node
// costs one matrix product instead of a walk to the root.
void Collect(const Node& node, const Mat4& parentWorld, Inherited from,
             std::vector<DrawItem>& out) {
  if (!node.ActiveSelf() || node.IsDestroyed())
    return;
  const Mat4 world = parentWorld * node.LocalMatrix();
  const Selectable* control = nullptr;
  for (const auto& c : node.Components()) {
    const ComponentKind kind = KindOf(*c);
    if (kind == ComponentKind::Selectable && c->Enabled())
      control = static_cast<const Selectable*>(c.get());
    if (kind != ComponentKind::FadeGroup)
      continue;
    if (const auto& group = static_cast<const FadeGroup&>(*c); group.Enabled()) {
      from.alpha = (group.ignoreParentGroups ? 1 : from.alpha) * group.alpha;
      from.interactable = (group.ignoreParentGroups || from.interactable) && group.interactable;
    }
  }
  // The node's own groups count for its own control, as they do for its input.
  if (control != nullptr && !(control->interactable && from.interactable))
    from.tint = Tinted(from.tint, control->disabledTint);
  if (from.alpha > 0) {
    for (const auto& c : node.Components()) {
      const ComponentKind kind = KindOf(*c);
      if (kind == ComponentKind::Other || kind == ComponentKind::FadeGroup ||
          kind == ComponentKind::Selectable)
        continue;
      if (kind == ComponentKind::Particles) {
        if (c->Enabled())
          CollectParticles(node, static_cast<const ParticleSystem&>(*c), world, from, out);
        continue;
      }
      const auto* graphic = static_cast<const Graphic*>(c.get());
      if (!graphic->Enabled())
        continue;
      DrawItem item;
      item.node = &node;
      item.world = world;
      item.rectMin = node.RectMin();
      item.rectMax = node.RectMax();
      item.color = Tinted(graphic->color, from.tint);
      item.color.a *= from.alpha;
      if (kind == ComponentKind::Image) {
        const auto& image = static_cast<const Image&>(*graphic);
        item.sprite = image.sprite;
        item.fillMethod = image.fillMethod;
        item.fillAmount = image.FillAmount();
      } else if (kind == ComponentKind::RawImage) {
        item.sprite = static_cast<const RawImage&>(*graphic).texture;
      } else if (kind == ComponentKind::Text) {
        item.text = static_cast<const Text*>(graphic);
      }
      if (item.color.a > 0 && item.fillAmount > 0)
        out.push_back(item);
    }
  }
  for (int i = 0; i < node.ChildCount(); ++i)
    Collect(*node.Child(i), world, from, out);
}

}  // namespace

void BuildDrawList(const Engine& engine, std::vector<DrawItem>& out) {
  out.clear();
  for (const Scene* scene : engine.scenes.Loaded()) {
    for (const Node* root : scene->Roots())
      Collect(*root, Mat4{}, {}, out);
  }
}

}  // namespace platform
