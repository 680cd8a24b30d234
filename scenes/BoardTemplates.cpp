#include "scenes/BoardTemplates.h"

#include <cmath>

#include "animation/BehaviourSettings.h"
#include "board/Card.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/LayoutGroup.h"
#include "scenes/BoardArt.h"
#include "scenes/SceneNodes.h"

using namespace platform;
using namespace scene_nodes;
using board_art::kCardSize;
using board_art::kGold;

namespace {

constexpr const char* kCardTemplate = "CardPrefabs/CardPrefab";
constexpr const char* kRaycastHelperTemplate = "RaycastHelper";
constexpr Color kLabelShadow{0, 0.08f, 0.04f, 0.55f};

Node& BuildCard(Node& parent) {
  const Resources& resources = parent.GetScene().GetEngine().resources;
  Node& node = parent.AddChild("Card");
  node.sizeDelta = kCardSize;
  auto& image = node.AddComponent<Image>();
  image.sprite = resources.LoadSprite("Cards/covers/Cover");
  node.AddComponent<FadeGroup>();
  auto& element = node.AddComponent<LayoutElement>();
  element.minWidth = kCardSize.x;
  element.minHeight = kCardSize.y;
  node.AddComponent<Card>().cardBackSprite = image.sprite;
  return node;
}

// A card-sized drop area: placed half a layout spacing below a pile's top card, it reaches a
// strip further down than the card itself, so a drop a little short of the pile still counts.
Node& BuildRaycastHelper(Node& parent) {
  Node& node = parent.AddChild("RaycastHelper");
  node.tag = "RaycastHelper";
  node.sizeDelta = kCardSize;
  node.AddComponent<Image>().color = Color::Clear();
  node.AddComponent<LayoutElement>().ignoreLayout = true;
  return node;
}

// A warm flash and a ring of sparks flying out and fading; the foundation destroys it after 1 s.
// It may be made outside the board's canvas, so it takes the canvas's scale itself.
Node& BuildSparks(Node& parent) {
  Tweens& tweens = parent.GetScene().GetEngine().tweens;
  Node& root = parent.AddChild("Sparks");
  root.sizeDelta = {0, 0};
  const BehaviourSettings* settings = BehaviourSettings::instance();
  const float scale =
      (settings != nullptr ? settings->GetScaleFactor() : 1) / parent.LossyScale().x;
  root.localScale = {scale, scale, 1};
  Node& flash = root.AddChild("Flash");
  flash.sizeDelta = {170, 170};
  Image& glow = Decoration(flash, board_art::Get().spark, {kGold.r, kGold.g, kGold.b, 0.9f});
  tweens.Scale(flash, {1.9f, 1.9f, 1}, 0.4f);
  tweens.Alpha(glow, 0, 0.4f);
  constexpr int kSparks = 12;
  constexpr float kPi = 3.14159265f;
  for (int i = 0; i < kSparks; ++i) {
    const float angle = (static_cast<float>(i) * 30 + static_cast<float>(i % 2) * 12) * kPi / 180;
    const float reach = 120 + 30 * static_cast<float>(i % 3);
    const float size = 28 + 8 * static_cast<float>(i % 3);
    Node& spark = root.AddChild("Spark");
    spark.sizeDelta = {size, size};
    Image& image = Decoration(spark, board_art::Get().spark, i % 2 == 0 ? kGold : Color::White());
    tweens.MoveLocal(spark, {reach * std::cos(angle), reach * std::sin(angle), 0}, 0.7f)
        .SetEase(Ease::OutCubic);
    tweens.Scale(spark, {0.3f, 0.3f, 1}, 0.7f).SetEase(Ease::InQuad);
    tweens.Alpha(image, 0, 0.7f).SetEase(Ease::InCubic);
  }
  return root;
}

// The amount over a soft drop shadow, which keeps it readable where it passes over a card.
Node& BuildScoreLabel(Node& parent) {
  constexpr Vec2 kSize{360, 96};
  Node& node = parent.AddChild("ScoreLabel");
  node.sizeDelta = kSize;
  node.AddComponent<FadeGroup>().receivesInput = false;
  Text& shadow = Label(Placed(node, "Shadow", {0.5f, 0.5f}, kSize, {4, -5}), "", 72);
  shadow.bold = true;
  shadow.color = kLabelShadow;
  Label(Stretched(node, "Amount"), "", 72).bold = true;
  node.SetActive(false);
  return node;
}

}  // namespace

void RegisterBoardTemplates(Resources& resources) {
  if (!resources.HasTemplate(kCardTemplate))
    resources.AddTemplate(kCardTemplate, BuildCard);
  if (!resources.HasTemplate(kRaycastHelperTemplate))
    resources.AddTemplate(kRaycastHelperTemplate, BuildRaycastHelper);
  if (!resources.HasTemplate(kSparksTemplate))
    resources.AddTemplate(kSparksTemplate, BuildSparks);
  if (!resources.HasTemplate(kScoreLabelTemplate))
    resources.AddTemplate(kScoreLabelTemplate, BuildScoreLabel);
}
