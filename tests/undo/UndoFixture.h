#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "animation/AnimationQueueController.h"
#include "app/BoardProbe.h"
#include "app/ScenarioRunner.h"
#include "board/BoardManager.h"
#include "board/Card.h"
#include "board/Stock.h"
#include "board/Waste.h"
#include "platform/Log.h"
#include "scoring/MatchStatistics.h"
#include "undo/SaveManager.h"

// Everything a player sees of the game, and what the next move is counted from: every pile's
// cards in order with their faces and drawn places, and the counters.
struct BoardLook {
  struct Place {
    std::string pile, card;
    bool faceDown;
    float x, y;
    friend bool operator==(const Place&, const Place&) = default;
  };
  std::vector<Place> places;
  int score, vegasScore, moves, stockLimit;
  friend bool operator==(const BoardLook&, const BoardLook&) = default;
};

// The real board scene, headless, played through the scenario runner's script lines. Seed 1
// deals these columns (face-down cards in brackets), and a stock that hands out clubs_Four,
// diamonds_Two and hearts_Six first:
//   Tableau0  hearts_Seven
//   Tableau1  [spades_Two] diamonds_Ace
//   Tableau2  [hearts_King clubs_Ace] spades_Six
//   Tableau3  [spades_Four hearts_Jack clubs_Six] hearts_Five
//   Tableau6  [… clubs_Two] clubs_Eight
class UndoTest : public testing::Test {
 protected:
  using Node = platform::Node;

  void SetUp() override { Deal(); }

  // A fresh board scene of seed 1; it loads and starts to deal in the first frame.
  void Start() {
    // One runner at a time, and log captures end in the reverse order of their start.
    log_.reset();
    runner_.reset();
    runner_ = std::make_unique<ScenarioRunner>(ScenarioOptions{}, out_);
    log_ = std::make_unique<platform::LogCapture>();
  }
  void Deal() {
    Start();
    Run("settle");
  }

  // Script lines, one per line; a wrong one fails the test where it was given.
  void Run(std::string_view script) {
    std::istringstream lines{std::string(script)};
    for (std::string line; std::getline(lines, line);)
      ASSERT_TRUE(runner_->Run(line)) << runner_->Error();
  }
  void Frames(int n) { Run("frames " + std::to_string(n)); }

  platform::Engine& Engine() const { return runner_->GetEngine(); }
  SaveManager& Saves() const { return *SaveManager::instance(); }
  MatchStatistics& Stats() const { return *MatchStatistics::instance(); }
  AnimationQueueController& Queue() const { return *AnimationQueueController::instance(); }
  Stock& TheStock() const { return *BoardManager::instance()->stock; }
  Node& Pile(std::string_view name) const { return *BoardProbe(Engine()).Pile(name); }
  Card& Named(std::string_view name) const { return *BoardProbe(Engine()).FindCard(name); }
  const platform::LogCapture& Log() const { return *log_; }

  std::vector<std::string> Names(std::string_view pile) const {
    std::vector<std::string> names;
    for (const Card* card : BoardProbe::CardsOf(Pile(pile)))
      names.push_back(card->GetNode().name);
    return names;
  }

  BoardLook Now() const {
    BoardLook look{{}, Stats().score, Stats().vegasScore, Stats().moves(), TheStock().stockLimit};
    for (std::string_view pile : kPileNames) {
      for (const Card* card : BoardProbe::CardsOf(Pile(pile))) {
        const platform::Vec3 at = card->GetNode().Position();
        look.places.push_back({std::string(pile), card->GetNode().name, card->isReversed(),
                               std::round(at.x * 2) / 2, std::round(at.y * 2) / 2});
      }
    }
    return look;
  }

  // Cards outside every pile: lifted, flying, or carried by one that is.
  int CardsInFlight() const {
    const BoardProbe board(Engine());
    int flying = 0;
    for (const Card* card : board.Cards())
      flying += board.InPile(*card) ? 0 : 1;
    return flying;
  }

  Node& UndoButton() const { return *Engine().scenes.ActiveScene()->FindByName("UndoButton"); }

 private:
  std::ostringstream out_;
  std::unique_ptr<ScenarioRunner> runner_;
  std::unique_ptr<platform::LogCapture> log_;
};

inline std::ostream& operator<<(std::ostream& os, const BoardLook& look) {
  os << "score " << look.score << ", vegas " << look.vegasScore << ", moves " << look.moves
     << ", passes " << look.stockLimit << "\n";
  for (const auto& p : look.places) {
    os << "  " << p.pile << " " << p.card << (p.faceDown ? " (down)" : "") << " at " << p.x << ","
       << p.y << "\n";
  }
  return os;
}
