#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/FadeGroup.h"
#include "platform/PlatformLobby.h"
#include "platform/Text.h"
#include "platform/TextField.h"

// The platform's lobby: the player's display name, the balance of play money, a practice or a
// cash match of the chosen length, and joining a match by its code. One request at a time: while
// the platform has not answered, the controls do nothing, so a double press starts one match. A
// switch chooses between deals the platform has shown winnable and any deal.
namespace platform {

class LobbyScreen : public Component {
 public:
  TextField* nameField = nullptr;
  TextField* codeField = nullptr;
  Text* balance = nullptr;
  Text* length = nullptr;
  Text* cashTerms = nullptr;       // the entry fee and the prize
  Text* message = nullptr;         // the answer to the last request, or what the player must know
  Node* winnableSwitch = nullptr;  // shown only where the platform can tell winnable deals
  Text* winnable = nullptr;        // "Winnable deals" or "Any deal"
  FadeGroup* controls = nullptr;   // over the controls: off, and so dimmed, while busy

  void SaveName();
  void NextLength();
  void PlayPractice();
  void PlayCash();
  void ToggleWinnable();
  void Join();
  void OpenProgressionRoom();
  void Menu();

  bool Busy() const { return busy_; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override { alive_.reset(); }

 private:
  PlatformLobby& Lobby() const;
  void Show(const LobbyState& state);
  void Say(std::string text, bool error);
  // Sends a request; its answer reaches this screen only while it is alive.
  void Request(std::function<void(PlatformLobby::Done)> request,
               void (LobbyScreen::*answered)(std::string error));
  void NameAnswered(std::string error);
  void MatchAnswered(std::string error);
  void WinnableAnswered(std::string error);
  void ShowWinnable();
  void Play(bool cash);

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool busy_ = false;
  std::vector<int> lengths_;
  std::size_t lengthIndex_ = 0;
  bool winnableDeals_ = false;
};

}  // namespace platform
