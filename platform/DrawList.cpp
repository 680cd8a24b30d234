#include "platform/DrawList.h"

#include "platform/ComponentKind.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/Particles.h"
#include "platform/RawImage.h"
#include "platform/Text.h"

namespace platform {
namespace {

// Each live particle is a quad of the effect's sprite, turned and placed in the node's space.
void CollectParticles(const Node& node, const ParticleSystem& effect, const Mat4& world,
                      float alpha, std::vector<DrawItem>& out) {
  for (const ParticleSystem::Particle& p : effect.Particles()) {
    DrawItem item;
    item.node = &node;
    item.world = world * Mat4::TRS(Vec3(p.position), Quat::Euler({0, 0, p.rotation}), {1, 1, 1});
    const float half = effect.SizeOf(p) / 2;
    item.rectMin = {-half, -half};
    item.rectMax = {half, half};
    item.color = effect.ColorOf(p);
    item.color.a *= alpha;
    item.sprite = effect.sprite;
    if (item.color.a > 0 && half > 0)
      out.push_back(item);
  }
}

// Walks a subtree with the parent's matrix and faded alpha already known, so each node costs one
// matrix product instead of a walk to the root.
void Collect(const Node& node, const Mat4& parentWorld, float parentAlpha,
             std::vector<DrawItem>& out) {
  if (!node.ActiveSelf() || node.IsDestroyed())
    return;
  const Mat4 world = parentWorld * node.LocalMatrix();
  float alpha = parentAlpha;
  for (const auto& c : node.Components()) {
    if (KindOf(*c) != ComponentKind::FadeGroup)
      continue;
    if (const auto& group = static_cast<const FadeGroup&>(*c); group.Enabled())
      alpha = (group.ignoreParentGroups ? 1 : alpha) * group.alpha;
  }
  if (alpha > 0) {
    for (const auto& c : node.Components()) {
      const ComponentKind kind = KindOf(*c);
      if (kind == ComponentKind::Other || kind == ComponentKind::FadeGroup)
        continue;
      if (kind == ComponentKind::Particles) {
        if (c->Enabled())
          CollectParticles(node, static_cast<const ParticleSystem&>(*c), world, alpha, out);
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
      item.color = graphic->color;
      item.color.a *= alpha;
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
    Collect(*node.Child(i), world, alpha, out);
}

}  // namespace

void BuildDrawList(const Engine& engine, std::vector<DrawItem>& out) {
  out.clear();
  for (const Scene* scene : engine.scenes.Loaded()) {
    for (const Node* root : scene->Roots())
      Collect(*root, Mat4{}, 1, out);
  }
}

}  // namespace platform
