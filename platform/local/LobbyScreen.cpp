/*
 * Runs the lobby's controls as single requests to the platform. `busy_` is the gate: it is set
 * while the lobby's state is read or a request is out, and OnUpdate shows it on the controls.
 * Answers come back through callbacks that hold a weak pointer to `alive_`, so they do nothing
 * once the screen is destroyed. Show copies the platform's state into the widgets, skipping those
 * that are null.
 */
#include "platform/local/LobbyScreen.h"

#include <algorithm>
#include <utility>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {
namespace {

constexpr Color kSaid{0.86f, 0.93f, 0.88f, 1};
constexpr Color kRefused{1, 0.62f, 0.55f, 1};
constexpr int kDefaultLength = 120;

// Whole minutes read as minutes, the rest as seconds: 120 gives "2 min", 90 gives "90 s".
std::string LengthText(int seconds) {
  return seconds % 60 == 0 ? std::to_string(seconds / 60) + " min" : std::to_string(seconds) + " s";
}

}  // namespace

PlatformLobby& LobbyScreen::Lobby() const {
  PlatformLobby* lobby = GetEngine().TournamentPlatform().Lobby();
  if (lobby == nullptr)
    Log::Fatal("LobbyScreen: the tournament platform has no lobby");
  return *lobby;
}

void LobbyScreen::OnStart() {
  // Set before the read, so that an answer given within the call still leaves it cleared.
  busy_ = true;
  std::weak_ptr<bool> alive = alive_;
  Lobby().ReadLobby([this, alive](LobbyState state) {
    // Tested before any member is touched, since `this` may be gone by now.
    if (alive.expired())
      return;
    busy_ = false;
    Show(state);
  });
}

void LobbyScreen::OnUpdate() {
  // The controls do nothing while a request is out; they look it.
  if (controls != nullptr)
    controls->interactable = !busy_;
}

void LobbyScreen::Show(const LobbyState& state) {
  if (nameField != nullptr)
    nameField->SetValue(state.displayName);
  if (balance != nullptr)
    balance->text = std::to_string(state.balance) + " coins";
  if (cashTerms != nullptr) {
    cashTerms->text = "Entry " + std::to_string(state.entryFee) + " · best score wins " +
                      std::to_string(state.prize);
  }
  lengths_ = state.lengths;
  const auto standard = std::find(lengths_.begin(), lengths_.end(), kDefaultLength);
  // Without the default length the first one is chosen. With no lengths at all the index stays 0
  // and is not used: NextLength and Play return early on an empty list.
  lengthIndex_ = standard == lengths_.end() ? 0 : standard - lengths_.begin();
  if (length != nullptr && !lengths_.empty())
    length->text = LengthText(lengths_[lengthIndex_]);
  if (winnableSwitch != nullptr)
    winnableSwitch->SetActive(state.winnableOffered);
  winnableDeals_ = state.winnableDeals;
  ShowWinnable();
  if (!state.notice.empty())
    Say(state.notice, true);
}

void LobbyScreen::ShowWinnable() {
  if (winnable != nullptr)
    winnable->text = winnableDeals_ ? "Winnable deals" : "Any deal";
}

void LobbyScreen::Say(std::string text, bool error) {
  if (message == nullptr)
    return;
  message->text = std::move(text);
  message->color = error ? kRefused : kSaid;
}

// Drops the request when one is already out; otherwise it hands the platform a callback that
// passes the answer to `answered`, where an empty error means success.
void LobbyScreen::Request(std::function<void(PlatformLobby::Done)> request,
                          void (LobbyScreen::*answered)(std::string error)) {
  if (busy_)
    return;
  busy_ = true;
  std::weak_ptr<bool> alive = alive_;
  request([this, alive, answered](std::string error) {
    if (alive.expired())
      return;
    // Cleared before the handler runs, because MatchAnswered may set it again.
    busy_ = false;
    (this->*answered)(std::move(error));
  });
}

void LobbyScreen::SaveName() {
  if (nameField == nullptr)
    return;
  const std::string name = nameField->Value();
  Request([this, name](PlatformLobby::Done done) { Lobby().SetDisplayName(name, done); },
          &LobbyScreen::NameAnswered);
}

void LobbyScreen::NameAnswered(std::string error) {
  Say(error.empty() ? "Name saved." : error, !error.empty());
}

void LobbyScreen::NextLength() {
  if (busy_ || lengths_.empty())
    return;
  // Wraps round: with three lengths, index 2 goes back to 0.
  lengthIndex_ = (lengthIndex_ + 1) % lengths_.size();
  if (length != nullptr)
    length->text = LengthText(lengths_[lengthIndex_]);
}

void LobbyScreen::Play(bool cash) {
  if (lengths_.empty())
    return;
  const int seconds = lengths_[lengthIndex_];
  Request(
      [this, cash, seconds](PlatformLobby::Done done) { Lobby().StartMatch(cash, seconds, done); },
      &LobbyScreen::MatchAnswered);
}

void LobbyScreen::MatchAnswered(std::string error) {
  // Started, the platform loads the board; the lobby stays still until then.
  busy_ = error.empty();
  Say(error.empty() ? "Dealing…" : error, !error.empty());
}

void LobbyScreen::PlayPractice() {
  Play(false);
}

void LobbyScreen::PlayCash() {
  Play(true);
}

void LobbyScreen::ToggleWinnable() {
  // Where the platform does not offer the choice, Show has hidden the switch, and a press is
  // ignored.
  if (winnableSwitch != nullptr && !winnableSwitch->ActiveSelf())
    return;
  // Only the wish is sent; the flag itself changes when the platform has accepted it.
  const bool on = !winnableDeals_;
  Request([this, on](PlatformLobby::Done done) { Lobby().SetWinnableDeals(on, done); },
          &LobbyScreen::WinnableAnswered);
}

void LobbyScreen::WinnableAnswered(std::string error) {
  if (!error.empty()) {
    Say(error, true);
    return;
  }
  // No second request can go out meanwhile, so the flag still has the value ToggleWinnable saw,
  // and flipping it gives the value that was sent.
  winnableDeals_ = !winnableDeals_;
  ShowWinnable();
  Say(winnableDeals_ ? "New matches deal only deals shown winnable." : "New matches deal any deal.",
      false);
}

void LobbyScreen::Join() {
  if (codeField == nullptr)
    return;
  // Joining shares MatchAnswered with Play, so a success keeps the lobby busy here too.
  const std::string code = codeField->Value();
  Request([this, code](PlatformLobby::Done done) { Lobby().JoinMatch(code, done); },
          &LobbyScreen::MatchAnswered);
}

void LobbyScreen::OpenProgressionRoom() {
  if (busy_)
    return;
  // This call takes no callback, so the controls stay off from here on. Menu works the same way.
  busy_ = true;
  Lobby().OpenProgressionRoom();
}

void LobbyScreen::Menu() {
  if (busy_)
    return;
  busy_ = true;
  Lobby().LeavePlatform();
}

}  // namespace platform
