/*
 * Fills the engine's resources with sprites that have a name, a width and a height but an empty
 * pixel list, and with clips that have only a name. Card paths are put together from the enums'
 * own names, the rest from the tables below, so a path changes when a member or a table entry is
 * renamed.
 */
#include "app/HeadlessAssets.h"

#include <memory>
#include <string>
#include <vector>

#include "animation/Enums.h"
#include "platform/Engine.h"

namespace {

// The drawn card art's size: a card node sized from its sprite must get the same rectangle
// headless as in the window, or taps would land elsewhere than a player's.
constexpr int kCardWidth = 280;
constexpr int kCardHeight = 392;
// Numbered from 1 and added to the plain Cover, which makes eight card backs in all.
constexpr int kCoverVariants = 7;
// The countdown's pictures, at the sizes they are drawn at.
constexpr int kBadgeWidth = 640;
constexpr int kBadgeHeight = 280;
constexpr int kCountdownSize = 300;
// File names without their folder; the loop that registers them puts "Timer/" in front.
constexpr const char* kBadges[] = {"threemin", "twomin", "onemin", "thirtysec", "timeup"};

constexpr const char* kSounds[] = {
    "pick",   "drop",   "flip",   "click",        "negative",     "positive",        "tick",
    "minute", "thirty", "timeup", "summary_rise", "summary_coin", "summary_bubbles", "summary_gift",
    "music",
};
constexpr const char* kMenuSounds[] = {"menu_intro", "menu_button", "menu_music", "board_music2",
                                       "board_music3"};
// The title screen's pictures, at the sizes they are designed at.
constexpr struct {
  const char* name;
  int width;
  int height;
} kMenuPictures[] = {
    {"background", 135, 240}, {"rays", 1200, 1200},     {"title", 1000, 340},
    {"subtitle", 820, 130},   {"cardfan", 820, 560},    {"crown", 300, 230},
    {"sparkle", 64, 64},      {"goldbutton", 600, 160}, {"glassbutton", 520, 120},
};

// Takes the path by value and moves it into the sprite, whose ownership then passes to the
// engine's resources.
void AddSprite(platform::Engine& engine, std::string path, int width, int height) {
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->name = std::move(path);
  sprite->width = width;
  sprite->height = height;
  engine.resources.AddSprite(std::move(sprite));
}

void AddCardSprite(platform::Engine& engine, std::string path) {
  AddSprite(engine, std::move(path), kCardWidth, kCardHeight);
}

}  // namespace

void RegisterHeadlessAssets(platform::Engine& engine) {
  // One sprite for each pairing of suit and rank; the suit's name stands twice in the path, as the
  // folder and as the start of the file name.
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
  for (const char* badge : kBadges)
    AddSprite(engine, std::string("Timer/") + badge, kBadgeWidth, kBadgeHeight);
  // The countdown's names run from countdown1 to countdown10, with no picture for 0.
  for (int second = 1; second <= 10; ++second)
    AddSprite(engine, "Timer/countdown" + std::to_string(second), kCountdownSize, kCountdownSize);
  for (const auto& picture : kMenuPictures)
    AddSprite(engine, std::string("Menu/") + picture.name, picture.width, picture.height);
  // Both sound tables are joined first, so one loop gives board and menu sounds the same "Sounds/"
  // prefix.
  std::vector<const char*> sounds(std::begin(kSounds), std::end(kSounds));
  sounds.insert(sounds.end(), std::begin(kMenuSounds), std::end(kMenuSounds));
  for (const char* sound : sounds) {
    // Each name gets a clip object of its own, not one silent clip shared by all.
    auto clip = std::make_shared<platform::AudioClip>();
    clip->name = std::string("Sounds/") + sound;
    engine.resources.AddClip(std::move(clip));
  }
}
