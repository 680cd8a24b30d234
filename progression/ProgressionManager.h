#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/RawImage.h"
#include "platform/Slider.h"
#include "platform/Task.h"
#include "platform/Text.h"
#include "platform/Tournament.h"

// The platform's progression room: the player's goals as labels and sliders from the
// platform's statistics and the game's count of completed boards, the level, the display name and
// the avatar. The goal sliders are what the cosmetics watch to unlock. Until an answer arrives
// (or when it fails) the widgets keep what they showed.
class ProgressionManager : public platform::Component,
                           public platform::OnePerScene<ProgressionManager> {
 public:
  platform::Text* completedboards10 = nullptr;
  platform::Text* completedboards20 = nullptr;
  platform::Text* secondcompletedboards10 = nullptr;
  platform::Text* secondcompletedboards20 = nullptr;
  platform::Text* completedboards50 = nullptr;
  platform::Text* completedboards100 = nullptr;
  platform::Text* completedboards150 = nullptr;
  platform::Text* cashwon5 = nullptr;
  platform::Text* cashwon20 = nullptr;
  platform::Text* cashwon100 = nullptr;
  platform::Text* gaemswoon = nullptr;
  platform::Text* Playerleveltext = nullptr;
  platform::Text* playernmame = nullptr;
  platform::Text* gaemswoonten = nullptr;
  platform::Text* gaemswoonten2 = nullptr;
  std::vector<std::string> keys{"completedboards"};
  platform::Slider* completedboards10slider = nullptr;
  platform::Slider* completedboards20slider = nullptr;
  platform::Slider* secondcompletedboards10slider = nullptr;
  platform::Slider* secondcompletedboards20slider = nullptr;
  platform::Slider* completedboards50slider = nullptr;
  platform::Slider* completedboards100slider = nullptr;
  platform::Slider* completedboards150slider = nullptr;
  platform::Slider* cashslider5 = nullptr;
  platform::Slider* cashslider20 = nullptr;
  platform::Slider* cashslider100 = nullptr;
  platform::Slider* gameswon = nullptr;
  platform::Slider* gameswonten = nullptr;
  platform::Slider* gameswonten2 = nullptr;
  platform::ProgressionValues defaultProgressionData;
  std::vector<std::string> defualtDataKeys;
  bool hasRevievedDefaultData = false;
  std::string nameplayer;
  platform::RawImage* rawImage = nullptr;
  std::string playerAvatarUrl;

  void GetData();
  void GetProgressionData();
  void OnReceivedData(const platform::ProgressionValues& data);
  void OnReceivedDataFail(const std::string& reason);
  void OnSuccessDefault(const platform::ProgressionValues& data);
  void OnFailure(const std::string& message);
  void OnCloseButtonClicked();

 protected:
  void OnStart() override;

 private:
  static platform::Task LoadImageFromURL(ProgressionManager* self, std::string url);
  void OnPlayer(const platform::PlayerInfo& player);

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
