#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Slider.h"

// The cosmetics' panels. Each family keeps the number of its equipped item under one key of the
// store (0: the family's default look); every write is saved at once. A progress item unlocks
// while the slider it watches is full; a social item unlocks for the screen's life once its social
// control was used; a default item puts the default look back.
namespace cosmetics {

inline constexpr const char* kCardBacks = "covernumber";
inline constexpr const char* kBackgrounds = "bgnumber";
inline constexpr const char* kFrames = "profile";

// Writes the family's number and saves the store; a frame change shows at once.
void Store(platform::Engine& engine, const char* family, int number);

}  // namespace cosmetics

class ProgressItem : public platform::Component {
 public:
  platform::Node* lockedbutton = nullptr;
  platform::Node* equipbutton = nullptr;
  platform::Node* unequipbutton = nullptr;
  int tablenumber = 0;
  platform::Slider* valuslider = nullptr;
  int customtablenumber = 0;
  bool Unlocked = false;
  std::vector<ProgressItem*> otherpanel;

  void equip();
  void Unequip();
  void changetounequip();
  void Refresh();

 protected:
  explicit ProgressItem(const char* family) : family_(family) {}
  void OnUpdate() override { Refresh(); }

 private:
  const char* family_;
};

class unlockable : public ProgressItem {
 public:
  unlockable() : ProgressItem(cosmetics::kCardBacks) {}
};
class unlockablecue : public ProgressItem {
 public:
  unlockablecue() : ProgressItem(cosmetics::kBackgrounds) {}
};
class UnlockableFrame : public ProgressItem {
 public:
  UnlockableFrame() : ProgressItem(cosmetics::kFrames) {}
};

class SocialItem : public platform::Component {
 public:
  platform::Node* socialbutton = nullptr;
  platform::Node* equipbutton = nullptr;
  platform::Node* unequipbutton = nullptr;
  int tablenumber = 0;
  int customtablenumber = 0;
  bool locked = true;
  std::vector<ProgressItem*> otherpanel;
  std::string socialPage;  // the studio's page, set with the screen

  void social();
  void equip();
  void Unequip();
  void changetounequip();
  void Refresh();

 protected:
  explicit SocialItem(const char* family) : family_(family) {}
  void OnUpdate() override { Refresh(); }

 private:
  const char* family_;
};

class unlockableSocial : public SocialItem {
 public:
  unlockableSocial() : SocialItem(cosmetics::kCardBacks) {}
};
class unlockableSocialCue : public SocialItem {
 public:
  unlockableSocialCue() : SocialItem(cosmetics::kBackgrounds) {}
};
class unlockableSocialFrame : public SocialItem {
 public:
  unlockableSocialFrame() : SocialItem(cosmetics::kFrames) {}
};

class DefaultItem : public platform::Component {
 public:
  platform::Node* equipbutton = nullptr;
  int customcuenumber = 0;

  void equip();
  void Unequip() {}
  void changetounequip() {}

 protected:
  explicit DefaultItem(const char* family) : family_(family) {}
  void OnUpdate() override;

 private:
  const char* family_;
};

class Defaulttable : public DefaultItem {
 public:
  Defaulttable() : DefaultItem(cosmetics::kCardBacks) {}
};
class Defaultcue : public DefaultItem {
 public:
  Defaultcue() : DefaultItem(cosmetics::kBackgrounds) {}
};
class Defaultframe : public DefaultItem {
 public:
  Defaultframe() : DefaultItem(cosmetics::kFrames) {}
};
