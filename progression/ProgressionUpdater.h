#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Tournament.h"

// The player's progression as the board scene sees it: fetched from the tournament platform when
// the scene starts, kept in memory, and at the end of the match the won board added to
// "completedboards" and sent. A namespace whose answer never came reads as nothing, so a match
// counts no board rather than overwriting the count with a guess.
class ProgressionUpdater : public platform::Component,
                           public platform::OnePerScene<ProgressionUpdater> {
 public:
  static constexpr const char* kDefaultNamespace = "DefaultPlayerData";
  static constexpr const char* kCustomNamespace = "PlayerData";

  platform::ProgressionValues defaultProgressionData;
  platform::ProgressionValues customProgressionData;
  std::map<std::string, int> customProgressionUpdates;
  std::vector<std::string> customDataKeys;
  std::vector<std::string> defualtDataKeys;
  int trickshotscore = 0;  // boards to add at the end of this match
  bool hasRevievedDefaultData = false;
  bool hasRecievedCustomData = false;

  void GetProgressionData();
  void OnSuccessDefault(const platform::ProgressionValues& data);
  void OnSuccessCustom(const platform::ProgressionValues& data);
  bool HasRecievedProgressionData(const std::string& nameSpace) const;
  std::optional<std::string> GetData(const std::string& nameSpace, const std::string& key) const;
  void SetData(const std::string& key, int value);
  void IncrementProgressionInt(const std::string& key, int amount);
  void setsnowball();
  void UpdateProgressionData();
  void OnSuccessUpdate();
  void OnFailure(const std::string& message);
  // The board has reached the state in which it finishes itself: the board is won.
  void BoardFinishesItself();

  const platform::MessageTable* Messages() const override;

 protected:
  void OnStart() override;

 private:
  // Answers may come after the scene ended; they act only while this lives.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The nine statistics the platform keeps, in the order both screens ask for them.
std::vector<std::string> DefaultDataKeys();
