#pragma once

#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/FadeGroup.h"
#include "platform/Node.h"
#include "platform/PlatformLobby.h"
#include "platform/Text.h"

// The platform's results after a match: every score of that match on this machine, ranked, the
// row of the match just played marked, what a cash match paid, and the way back to the lobby or
// to the game's menu. While a row waits for its verdict, the results are read again now and then,
// so a verdict that comes while the player looks shows up.
namespace platform {

class ResultsScreen : public Component {
 public:
  struct Row {
    Node* node = nullptr;  // shown only when a result fills it
    Node* mark = nullptr;  // the player's own row
    Text* rank = nullptr;
    Text* player = nullptr;
    Text* score = nullptr;
    Text* when = nullptr;
    Text* check = nullptr;  // whether its replay earns it
  };
  std::vector<Row> rows;
  Text* match = nullptr;    // the code, the kind and the length
  Text* summary = nullptr;  // the balance and the prize
  Text* empty = nullptr;    // shown while no score ranks
  Text* deal = nullptr;     // whether the match's deal could be won, when known
  Node* watch = nullptr;    // shown only when a winning line of the deal can be watched

  // Over the controls: off, and so dimmed, once one way out is taken.
  FadeGroup* controls = nullptr;

  static constexpr double kRereadSeconds = 2;
  static constexpr int kMostRereads = 30;

  void Lobby();
  void Menu();
  // A winning line of the match's deal played on the board, then these results again.
  void Watch();

 protected:
  void OnStart() override;
  void OnUpdate() override;
  const MessageTable* Messages() const override;
  void OnDestroy() override { alive_.reset(); }

 private:
  void Read();
  void Show(const MatchResults& results);

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool leaving_ = false;
  int reads_ = 0;
};

}  // namespace platform
