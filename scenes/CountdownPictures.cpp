#include "scenes/CountdownPictures.h"

#include <string>

#include "match/timereffect.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "scenes/SceneNodes.h"

using namespace platform;
using namespace scene_nodes;

namespace {

// The pictures' own design sizes (they are painted for them): a badge and a disc.
constexpr Vec2 kBadgeSize{640, 280};
constexpr Vec2 kDiscSize{300, 300};
// Below the middle of the screen, on the felt under the dealt columns in either orientation: in
// sight, and off the cards a player is reading.
constexpr Vec2 kPictureSpot{0, -100};

// Light enough to read on the dark top bar; the red stays clear of the amber.
constexpr Color kWarningAmber{1, 0.76f, 0.26f, 1};
constexpr Color kDangerRed{1, 0.38f, 0.33f, 1};

Image& Picture(Node& parent, std::string name, const Resources& resources, std::string_view sprite,
               Vec2 size) {
  Node& node = Placed(parent, std::move(name), {0.5f, 0.5f}, size, kPictureSpot);
  Image& image = Decoration(node, resources.LoadSprite(sprite), Color::White());
  node.SetActive(false);
  return image;
}

}  // namespace

timereffect& AddCountdown(Node& systems, const Resources& resources) {
  Node& node = systems.AddChild("Countdown");
  node.AddComponent<AudioPlayer>();
  auto& countdown = node.AddComponent<timereffect>();
  countdown.countdown = resources.LoadClip("Sounds/tick");
  countdown.oneminaudio = resources.LoadClip("Sounds/minute");
  countdown.threesec = resources.LoadClip("Sounds/thirty");
  countdown.timeup = resources.LoadClip("Sounds/timeup");
  return countdown;
}

void BuildCountdownPictures(Node& game, timereffect& countdown, Node* summary) {
  const Resources& resources = game.GetScene().GetEngine().resources;
  countdown.timeText = game.Find("TopBar/Countdown/Figures")->GetComponent<Text>();
  countdown.waringncolor = kWarningAmber;
  countdown.dangercolor = kDangerRed;

  // Over the board and the bars; the pointer passes through to the cards.
  Node& pictures = Stretched(game, "TimerPictures");
  countdown.threemin = &Picture(pictures, "ThreeMinutes", resources, "Timer/threemin", kBadgeSize);
  countdown.twomin = &Picture(pictures, "TwoMinutes", resources, "Timer/twomin", kBadgeSize);
  countdown.onemin = &Picture(pictures, "OneMinute", resources, "Timer/onemin", kBadgeSize);
  countdown.thirtysec =
      &Picture(pictures, "ThirtySeconds", resources, "Timer/thirtysec", kBadgeSize);
  countdown.timerimage = &Picture(pictures, "TimeUp", resources, "Timer/timeup", kBadgeSize);
  countdown.countdownobject =
      &Picture(pictures, "CountdownImage", resources, "Timer/countdown10", kDiscSize);
  for (int second = 10; second >= 1; --second)
    countdown.countdownImages.push_back(
        resources.LoadSprite("Timer/countdown" + std::to_string(second)));
  countdown.scoresummury = summary;
}
