#include "app/HeadlessAssets.h"

#include <memory>
#include <string>

#include "animation/Enums.h"
#include "platform/Engine.h"

namespace {

// The drawn card art's size: a card node sized from its sprite must get the same rectangle
// headless as in the window, or taps would land elsewhere than a player's.
constexpr int kCardWidth = 280;
constexpr int kCardHeight = 392;
constexpr int kCoverVariants = 7;

constexpr const char* kSounds[] = {
    "pick",   "drop",   "flip",   "click",        "negative",     "positive",        "tick",
    "minute", "thirty", "timeup", "summary_rise", "summary_coin", "summary_bubbles", "summary_gift",
    "music",
};

void AddCardSprite(platform::Engine& engine, std::string path) {
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->name = std::move(path);
  sprite->width = kCardWidth;
  sprite->height = kCardHeight;
  engine.resources.AddSprite(std::move(sprite));
}

}  // namespace

void RegisterHeadlessAssets(platform::Engine& engine) {
  for (const Enums::CardColor suit : Enums::Members<Enums::CardColor>()) {
    const std::string suitName(Enums::Name(suit));
    for (const Enums::CardValue rank : Enums::Members<Enums::CardValue>()) {
      AddCardSprite(engine,
                    "Cards/" + suitName + "/" + suitName + "_" + std::string(Enums::Name(rank)));
    }
  }
  AddCardSprite(engine, "Cards/covers/Cover");
  for (int i = 1; i <= kCoverVariants; ++i)
    AddCardSprite(engine, "Cards/covers/Cover" + std::to_string(i));
  for (const char* sound : kSounds) {
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = std::string("Sounds/") + sound;
    engine.resources.AddClip(std::move(clip));
  }
}
