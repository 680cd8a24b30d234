#pragma once

#include <vector>

#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/Node.h"
#include "platform/Slider.h"
#include "platform/Sprite.h"
#include "platform/Text.h"

// The cosmetics' tab bar: one panel a family, and the three reward counters, each filled by the
// rewarded ads watched for its family.
class TabSystem : public platform::Component {
 public:
  std::vector<platform::Button*> tabButtons;
  std::vector<platform::Image*> tabImages;
  std::vector<platform::Node*> tabpanels;
  std::vector<platform::SpriteRef> activeTabSprite;
  std::vector<platform::SpriteRef> inactiveTabSprite;
  int currentTab = 1;
  platform::Slider* rewardtableslider = nullptr;
  platform::Slider* rewardcueslider = nullptr;
  platform::Slider* rewardframeslider = nullptr;
  platform::Text* rewardtabletext = nullptr;
  platform::Text* rewardcuetext = nullptr;
  platform::Text* rewardframetext = nullptr;

  void SetActiveTab(int tabIndex);
  void unlocktablerew();
  void unlockcuerew();
  void unlockframerew();

 protected:
  void OnStart() override;
  void OnUpdate() override;
};
