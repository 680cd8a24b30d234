// Games of random player actions through the headless runner: whatever a finger does, and
// whenever, the board must come back to a legal Klondike position with nothing left in motion.
//
// BRINDLE_RANDOM_GAMES, BRINDLE_RANDOM_ACTIONS and BRINDLE_RANDOM_SEED (the first seed) scale a
// run up; a failure names its seed and the script up to the break, which replays it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "animation/AnimationQueueController.h"
#include "app/BoardProbe.h"
#include "app/ScenarioRunner.h"
#include "board/BoardManager.h"
#include "board/Card.h"
#include "platform/FadeGroup.h"
#include "scoring/MatchStatistics.h"

namespace {

int FromEnvironment(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

// The 52 cards each in exactly one pile, face-down ones only in the stock or beneath a column's
// face-up run, and each foundation one suit counted up from its Ace.
testing::AssertionResult LegalPosition(const platform::Engine& engine) {
  const BoardProbe board(engine);
  std::map<const Card*, int> seen;
  for (const std::string_view name : kPileNames) {
    const platform::Node* pile = board.Pile(name);
    if (pile == nullptr)
      return testing::AssertionFailure() << "no pile " << name;
    const std::vector<Card*> cards = BoardProbe::CardsOf(*pile);
    bool faceUpSeen = false;
    for (std::size_t i = 0; i < cards.size(); ++i) {
      const Card& card = *cards[i];
      const std::string& cardName = card.GetNode().name;
      ++seen[&card];
      const bool faceUp = !card.isReversed();
      if (name == "Stock") {
        if (faceUp)
          return testing::AssertionFailure() << cardName << " lies face up in the stock";
      } else if (name.starts_with("Tableau")) {
        if (!faceUp && faceUpSeen)
          return testing::AssertionFailure()
                 << cardName << " lies face down over face-up cards in " << name;
        faceUpSeen = faceUpSeen || faceUp;
        if (i + 1 == cards.size() && !faceUp)
          return testing::AssertionFailure() << name << " ends in face-down " << cardName;
      } else if (!faceUp) {
        return testing::AssertionFailure() << cardName << " lies face down in " << name;
      }
      if (name.starts_with("Foundation") && (card.cardColor != cards.front()->cardColor ||
                                             static_cast<std::size_t>(card.cardValue) != i + 1)) {
        return testing::AssertionFailure() << cardName << " is card " << i << " of " << name
                                           << " after " << cards.front()->GetNode().name;
      }
    }
  }
  for (const Card* card : board.Cards()) {
    if (!board.InPile(*card))
      return testing::AssertionFailure() << card->GetNode().name << " is in flight";
    if (seen[card] != 1)
      return testing::AssertionFailure()
             << card->GetNode().name << " lies in " << seen[card] << " piles";
  }
  if (board.Cards().size() != 52 || seen.size() != 52)
    return testing::AssertionFailure()
           << board.Cards().size() << " cards, " << seen.size() << " of them in piles";
  return testing::AssertionSuccess();
}

testing::AssertionResult AtRest() {
  const AnimationQueueController& queue = *AnimationQueueController::instance();
  if (queue.animationStatus != AnimationStatus::none || !queue.actionQueue.empty() ||
      queue.cardsInMove() != 0) {
    return testing::AssertionFailure()
           << "the queue is busy: " << ActionText(queue.lastRunAnimation) << ", " << queue.actionQueue.size()
           << " waiting, " << queue.cardsInMove() << " cards in move";
  }
  if (!BoardManager::instance()->canvasGroup->receivesInput)
    return testing::AssertionFailure() << "the board stays locked";
  return testing::AssertionSuccess();
}

testing::AssertionResult ScoreShown() {
  const MatchStatistics& stats = *MatchStatistics::instance();
  if (stats.finalscore != stats.score)
    return testing::AssertionFailure()
           << "the shown score " << stats.finalscore << " is not the score " << stats.score;
  return testing::AssertionSuccess();
}

// One game: plays random actions from its seed and checks the board whenever it has settled.
class RandomGame {
 public:
  RandomGame(std::uint64_t seed, bool hints)
      : runner_(Options(seed), out_), random_(seed), hints_(hints) {}

  testing::AssertionResult Play(int actions) {
    if (testing::AssertionResult ok = Settle(); !ok)
      return ok;
    for (int action = 0; action < actions; ++action) {
      if (testing::AssertionResult ok = Act(); !ok)
        return ok;
      if (testing::AssertionResult ok = Run("frames " + std::to_string(Below(21))); !ok)
        return ok;
      if (Chance(0.2)) {
        if (testing::AssertionResult ok = Settle(); !ok)
          return ok;
      }
    }
    if (testing::AssertionResult ok = Settle(); !ok)
      return ok;
    return LabelsLanded();
  }

  const std::string& Script() const { return script_; }

 private:
  static ScenarioOptions Options(std::uint64_t seed) {
    ScenarioOptions options;
    options.seed = seed;
    return options;
  }

  testing::AssertionResult Run(const std::string& line) {
    script_ += line + '\n';
    if (!runner_.Run(line))
      return testing::AssertionFailure() << runner_.Error();
    return testing::AssertionSuccess();
  }

  testing::AssertionResult Settle() {
    if (testing::AssertionResult ok = Run("settle"); !ok)
      return ok;
    if (testing::AssertionResult ok = LegalPosition(runner_.GetEngine()); !ok)
      return ok;
    if (testing::AssertionResult ok = AtRest(); !ok)
      return ok;
    return Chance(0.3) ? LabelsLanded() : testing::AssertionSuccess();
  }

  testing::AssertionResult LabelsLanded() {
    if (testing::AssertionResult ok = Run("wait 1.5"); !ok)
      return ok;
    return ScoreShown();
  }

  testing::AssertionResult Act() {
    const double k = Uniform();
    if (k < 0.12) {
      // The runner refuses a stock the flying cards cover; a settled board never does.
      if (testing::AssertionResult ok = Run("settle"); !ok)
        return ok;
      return Run("tap-stock");
    }
    if (k < 0.19)
      return Run("button undo");
    if (k < 0.22 && hints_)
      return Run("button hint");
    if (k < 0.25)
      return Run("press");
    if (k < 0.27)
      return Run("pause");
    const std::optional<std::string> card = SomeVisibleCard(Chance(0.9));
    if (!card)
      return Run("press");
    if (k < 0.42)
      return Run("tap " + *card);
    if (k < 0.75)
      return Run("drag " + *card + " " + SomeTarget());
    return RawDrag(*card);
  }

  // A finger that presses a card, wanders over a few frames, maybe is interrupted by a pause,
  // and lets go anywhere.
  testing::AssertionResult RawDrag(const std::string& card) {
    const BoardProbe board(runner_.GetEngine());
    const std::optional<platform::Vec2> from = board.VisiblePoint(board.FindCard(card)->GetNode());
    int x = static_cast<int>(from->x);
    int y = kHeight - static_cast<int>(from->y);
    std::vector<std::string> lines{"down " + Point(x, y), "frames " + std::to_string(1 + Below(3))};
    for (int step = Below(5); step > 0; --step) {
      x += Below(401) - 200;
      y += Below(601) - 300;
      lines.push_back("move " + Point(x, y));
      lines.push_back("frames " + std::to_string(Below(3)));
      if (Chance(0.03))
        lines.push_back("pause");
    }
    lines.push_back("up " + Point(x, y));
    for (const std::string& line : lines) {
      if (testing::AssertionResult ok = Run(line); !ok)
        return ok;
    }
    return testing::AssertionSuccess();
  }

  // A card a press can reach now, face up when asked and one shows. Cards are tried in a random
  // order until one fits: looking at every card each time would cost most of the run.
  std::optional<std::string> SomeVisibleCard(bool faceUp) {
    const BoardProbe board(runner_.GetEngine());
    std::vector<const Card*> cards(board.Cards().begin(), board.Cards().end());
    std::shuffle(cards.begin(), cards.end(), random_);
    std::optional<std::string> fallback;
    for (const Card* card : cards) {
      if (card->isReversed() == faceUp && fallback)
        continue;
      if (!board.VisiblePoint(card->GetNode()))
        continue;
      if (card->isReversed() != faceUp)
        return card->GetNode().name;
      fallback = card->GetNode().name;
    }
    return fallback;
  }

  std::string SomeTarget() {
    const int pick = Below(static_cast<int>(kPileNames.size()) + 2);
    if (pick < static_cast<int>(kPileNames.size()))
      return std::string(kPileNames[static_cast<std::size_t>(pick)]);
    if (pick == static_cast<int>(kPileNames.size()))
      return "nowhere";
    return Point(Below(kWidth), Below(kHeight));
  }

  static std::string Point(int x, int y) {
    return std::to_string(std::clamp(x, 0, kWidth - 1)) + "," +
           std::to_string(std::clamp(y, 0, kHeight - 1));
  }

  double Uniform() { return std::uniform_real_distribution<double>(0, 1)(random_); }
  bool Chance(double p) { return Uniform() < p; }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  static constexpr int kWidth = 1080;
  static constexpr int kHeight = 1920;

  std::ostringstream out_;
  ScenarioRunner runner_;
  std::mt19937_64 random_;
  bool hints_;
  std::string script_;
};

// Whether the runner knows the hint control; a board without one is played without hints.
bool RunnerAnswersHint() {
  std::ostringstream out;
  ScenarioRunner runner({}, out);
  return runner.Run("settle") && runner.Run("button hint");
}

TEST(RandomGameTest, EveryGameOfRandomActionsStaysLegal) {
  const int games = FromEnvironment("BRINDLE_RANDOM_GAMES", 20);
  const int actions = FromEnvironment("BRINDLE_RANDOM_ACTIONS", 120);
  const auto first = static_cast<std::uint64_t>(FromEnvironment("BRINDLE_RANDOM_SEED", 1));
  const bool hints = RunnerAnswersHint();
  for (std::uint64_t seed = first; seed < first + static_cast<std::uint64_t>(games); ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    RandomGame game(seed, hints);
    const testing::AssertionResult played = game.Play(actions);
    EXPECT_TRUE(played) << "replay with the sim's --seed " << seed << " and this script:\n"
                        << game.Script();
  }
}

}  // namespace
