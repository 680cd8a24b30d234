#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "klondike/solver/Solver.h"
#include "platform/Application.h"
#include "platform/Component.h"
#include "platform/Text.h"

class BoardManager;
class Card;
namespace platform {
class Node;
}

// Plays a winning line of the dealt board by itself, one move at a time as a player makes them:
// a tap on the stock, or a card (with the cards on it) onto a pile, each on the board's own road
// of a tap-to-move with its flight and its sounds, all at double speed. The last move leaves a
// board that finishes itself. Once the win has shown, or as soon as the player goes back (the
// Back control or Escape), it hands back to the platform, which shows its results again. The
// window's close button still closes the game: nothing here is left to put on record.
class WinReplay : public platform::Component,
                  public platform::OnePerScene<WinReplay>,
                  public platform::CloseHolder {
 public:
  static constexpr float kTimeScale = 2;
  // Boards the search may spend. The platform offers the replay only for a deal its check showed
  // winnable within fewer, and the search takes the same road every run, so it finds a line
  // again; the bound only keeps a frame from stalling should it not.
  static constexpr std::int64_t kSearchNodes = 20000;

  platform::Text* progress = nullptr;  // how far the line has come

  // Back to the platform's results, once.
  void Back();
  std::size_t Played() const { return played_; }
  std::size_t Steps() const { return line_.size(); }
  bool Solved() const { return solved_; }

  bool HoldClose(platform::CloseRequest request) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  // The deal has ended, every card lies in a pile, and no move or animation is under way, nor
  // waiting, nor still landing.
  bool AtRest(const BoardManager& board) const;
  void FindLine(const BoardManager& board);
  void Play(BoardManager& board, const klondike::LineStep& step);
  // The card of the last move lies in the pile it was sent to (a tap on the stock always does).
  bool LastMoveArrived() const;
  void ShowProgress();

  std::vector<klondike::LineStep> line_;
  bool solved_ = false;
  std::size_t played_ = 0;
  const Card* moved_ = nullptr;  // the card of the last move, and where it was sent
  const platform::Node* movedTo_ = nullptr;
  std::optional<double> restSince_;  // game time
  std::optional<double> wonAt_;      // unscaled time
  bool leaving_ = false;
};
