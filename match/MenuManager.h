#pragma once

#include <memory>

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/FadeGroup.h"
#include "platform/Haptics.h"
#include "platform/Math.h"
#include "platform/Node.h"
#include "platform/Task.h"

// The title screen, which does little more than hand the player over to the tournament platform.
// A second after it first shows (real time, whatever the game's time scale) the title falls into
// place with its sound, then the rest of the screen is revealed: the sparkles, two further parts
// fading in, and a picture flying in from `originpoint` to where the screen lays it out. Play
// fades the menu music, tells the platform which music to play in its own screens and launches
// the platform; nothing guards against pressing it again. Loading the scene again makes a new
// menu, which plays its intro from the start.
class MenuManager : public platform::Component {
 public:
  platform::AudioPlayer* audiooo = nullptr;  // taken from the menu's own node at creation
  platform::Node* image2 = nullptr;
  platform::FadeGroup* image2alpha = nullptr;  // image2's own, taken at creation
  platform::FadeGroup* image3 = nullptr;
  platform::FadeGroup* image4 = nullptr;
  platform::Node* image5 = nullptr;
  platform::Node* originpoint = nullptr;
  // image5's laid-out place, in its parent's space: a window resized meanwhile moves the parent,
  // and the picture still lands where the screen lays it out.
  platform::Vec3 originimage5;
  platform::Node* particless = nullptr;
  platform::Node* particless2 = nullptr;
  platform::AudioClipRef sound2;
  platform::AudioClipRef buttonsound;
  platform::HapticEffect hapticc = platform::HapticEffect::Medium;
  platform::AudioPlayer* bgmusic = nullptr;

  // The controls.
  void PressPlayButton();
  void loadtreasures();
  void playaudio();
  void particlessenable();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  static platform::Task Intro(MenuManager* self);
  void TitleStep();
  void RevealStep();

  // Tween callbacks hold this and act only while the menu lives.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
