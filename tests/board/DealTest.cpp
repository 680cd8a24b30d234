#include <algorithm>
#include <numeric>
#include <set>
#include <utility>

#include "klondike/Deal.h"
#include "tests/board/BoardFixture.h"

using namespace platform;

namespace {

bool IsAce(int cardId) {
  return cardId % 13 == 0;
}

// The pool a deal should leave: pool index i holds the card with creation index pool[i].
class DealTest : public BoardTest {
 protected:
  // Every column holds its consecutive run of the pool with only its last card face up, and the
  // stock the rest in pool order; face-down cards take no input.
  void ExpectDealt(const std::vector<int>& pool) {
    ASSERT_EQ(pool.size(), 52u);
    std::size_t index = 0;
    for (int c = 0; c < 7; ++c) {
      const Node& column = Column(c);
      ASSERT_EQ(column.ChildCount(), c + 1) << column.name;
      for (int r = 0; r <= c; ++r, ++index) {
        const Node& node = *column.Child(r);
        const Card& card = *node.GetComponent<Card>();
        EXPECT_EQ(node.name, CardName(pool[index])) << column.name << " row " << r;
        const bool top = r == c;
        EXPECT_EQ(card.isReversed(), !top) << node.name;
        EXPECT_EQ(card.canvasGroup->receivesInput, top) << node.name;
        const auto& faceUp = klondike::availableCardsIndexes;
        EXPECT_EQ(std::count(faceUp.begin(), faceUp.end(), static_cast<int>(index)) == 1, top);
      }
    }
    ASSERT_EQ(StockPile().ChildCount(), 24);
    for (int k = 0; k < 24; ++k, ++index) {
      const Node& node = *StockPile().Child(k);
      EXPECT_EQ(node.name, CardName(pool[index])) << "stock child " << k;
      EXPECT_TRUE(node.GetComponent<Card>()->isReversed()) << node.name;
      EXPECT_FALSE(node.GetComponent<Card>()->canvasGroup->receivesInput) << node.name;
    }
    for (std::size_t i = 0; i < 52; ++i)
      EXPECT_EQ(Board().cardsPool[i]->name, CardName(pool[i])) << "pool index " << i;
  }

  // The creation order rotated left by `by`: what passes of an all-zero shuffle make of it.
  static std::vector<int> Rotated(std::vector<int> pool, int by) {
    std::rotate(pool.begin(), pool.begin() + by, pool.end());
    return pool;
  }
  static std::vector<int> CreationOrder() {
    std::vector<int> pool(52);
    std::iota(pool.begin(), pool.end(), 0);
    return pool;
  }
};

TEST_F(DealTest, AnAllZeroShuffleRotatesTheCreationOrderByOneAndDealsItColumnByColumn) {
  for (const Node* node : Board().cardsPool) {
    const Card& card = *node->GetComponent<Card>();
    EXPECT_EQ(node->name, CardName(card.cardID)) << "the name follows the creation index";
    EXPECT_EQ(card.cardID,
              static_cast<int>(card.cardColor) * 13 + static_cast<int>(card.cardValue) - 1);
  }
  ExpectDealt(Rotated(CreationOrder(), 1));
  EXPECT_EQ(StockPile().Child(0)->name, "hearts_Four") << "pool index 28 is drawn first";
  EXPECT_EQ(Column(6).Child(6)->name, "hearts_Three");
}

TEST_F(DealTest, ReplayDealsTheSameAgainAndNewGameShufflesTheReplayedOrder) {
  TapStock();
  ASSERT_TRUE(Settle());
  DragAndDrop(Named("clubs_Two"), DropPoint(Column(4)));
  ASSERT_EQ(Column(4).ChildCount(), 6) << "a move was played";

  Board().Replay();
  ASSERT_TRUE(SettleDeal());
  ExpectDealt(Rotated(CreationOrder(), 1));
  EXPECT_EQ(Stats().moves(), 0);
  EXPECT_EQ(Saves().SaveCount(), 0);
  EXPECT_TRUE(WastePile().Children().empty());

  Board().Replay();
  ASSERT_TRUE(SettleDeal());
  ExpectDealt(Rotated(CreationOrder(), 1));

  Board().NewGame();
  ASSERT_TRUE(SettleDeal());
  ExpectDealt(Rotated(CreationOrder(), 2));
}

TEST_F(DealTest, AResetDuringTheDealStartsItAfresh) {
  Board().NewGame();
  loop.RunFor(0.6);  // some cards have landed, one is in the air
  ASSERT_GT(Column(2).ChildCount(), 0);
  Board().Replay();
  ASSERT_TRUE(SettleDeal());
  ExpectDealt(Rotated(CreationOrder(), 2));
  EXPECT_EQ(Saves().SaveCount(), 0);
}

// ---- The retry rule.

// Hands out given values, then zeros.
class ScriptedTournament : public ZeroTournament {
 public:
  explicit ScriptedTournament(std::vector<double> values) : values_(std::move(values)) {}
  double RandomValue() override { return next_ < values_.size() ? values_[next_++] : 0; }

 private:
  std::vector<double> values_;
  std::size_t next_ = 0;
};

struct RetryCase {
  const char* name;
  std::set<int> acePlaces;  // pool indices the first pass leaves the four aces at
  int morePasses;           // all-zero passes after it until the deal is accepted
};

// The draws of one shuffle pass from the creation order that leave the aces at `places`, and
// the pool that pass leaves. Each idx from 51 down receives an ace exactly when it is one of
// the places; the draw for idx picks the lowest index below it that holds the right kind.
std::pair<std::vector<double>, std::vector<int>> PassLeavingAcesAt(const std::set<int>& places) {
  std::vector<int> pool(52);
  std::iota(pool.begin(), pool.end(), 0);
  std::vector<double> values;
  for (int idx = 51; idx >= 1; --idx) {
    const bool wantAce = places.count(idx) == 1;
    int j = 0;
    while (j < idx && IsAce(pool[static_cast<std::size_t>(j)]) != wantAce)
      ++j;
    if (j == idx)
      return {};
    values.push_back((j + 0.5) / idx);
    std::swap(pool[static_cast<std::size_t>(idx)], pool[static_cast<std::size_t>(j)]);
  }
  return {values, pool};
}

class DealRetryTest : public DealTest, public testing::WithParamInterface<RetryCase> {
 protected:
  void SetUp() override {
    std::tie(firstPass, afterFirstPass) = PassLeavingAcesAt(GetParam().acePlaces);
    ASSERT_EQ(afterFirstPass.size(), 52u) << "no pass leaves the aces there";
    DealTest::SetUp();
  }
  std::unique_ptr<Tournament> MakeTournament() override {
    return std::make_unique<ScriptedTournament>(firstPass);
  }

  std::vector<double> firstPass;
  std::vector<int> afterFirstPass;
};

TEST_P(DealRetryTest, APoolWithEveryAceFaceDownInTheColumnsIsShuffledAgain) {
  for (int place : GetParam().acePlaces)
    ASSERT_TRUE(IsAce(afterFirstPass[static_cast<std::size_t>(place)]));
  // Each further pass, drawn from the zeros that follow, rotates the pool by one more.
  ExpectDealt(Rotated(afterFirstPass, GetParam().morePasses));
}

INSTANTIATE_TEST_SUITE_P(
    Aces, DealRetryTest,
    testing::Values(
        // One rotation brings the ace at 21 up to index 20, the top of column 5.
        RetryCase{"AllFaceDownSpread", {12, 17, 21, 26}, 1},
        // Rotations keep all four face down until the first reaches index 20.
        RetryCase{"AllFaceDownTogether", {23, 24, 25, 26}, 3},
        RetryCase{"OneOnTheLastColumnTop", {24, 25, 26, 27}, 0},
        RetryCase{"OneFirstInTheStock", {24, 25, 26, 28}, 0}),
    [](const testing::TestParamInfo<RetryCase>& info) { return info.param.name; });

// ---- The deal in time, from the first frame of the scene.

class DealTimingTest : public DealTest {
 protected:
  void SetUp() override { firstBoard = true; }
};

TEST_F(DealTimingTest, CardsLeaveATwentiethOfASecondApartAndTheBoardStaysLockedUntilTheLastLands) {
  EXPECT_FALSE(engine.Store().HasKey("gameplayedd"));
  HeadlessLoop fine(engine, 1.0 / 240);
  Load(fine);
  ASSERT_FALSE(Board().canvasGroup->receivesInput) << "the reset locks the board at once";
  EXPECT_EQ(engine.Store().GetInt("gameplayedd", -1), 1);
  EXPECT_TRUE(Board().tutopanel->ActiveSelf()) << "the first start shows the tutorial";
  const double reset = engine.time.time;

  std::vector<double> left(28, -1);
  double landed = -1;
  double unlocked = -1;
  int tap = 0;  // a tap on the stock half a second in: pressed, then released
  while (unlocked < 0 && engine.time.time < reset + 3) {
    fine.Step();
    const double now = engine.time.time;
    for (std::size_t i = 0; i < 28; ++i) {
      if (left[i] < 0 && Board().cardsPool[i]->Parent() != &StockPile())
        left[i] = now;
    }
    if (landed < 0 && Board().cardsPool[27]->Parent() == &Column(6))
      landed = now;
    if (Board().canvasGroup->receivesInput) {
      unlocked = now;
      break;
    }
    EXPECT_EQ(Queue().animationStatus, AnimationStatus::inProgress) << "at " << now - reset;
    if (tap == 1)
      engine.input.PointerUp(StockPile().Position().xy());
    if (tap == 0 && now > reset + 0.5)
      engine.input.PointerDown(StockPile().Position().xy());
    tap += tap > 0 || now > reset + 0.5 ? 1 : 0;
  }

  constexpr double kFrame = 1.0 / 240;
  for (std::size_t i = 0; i < 28; ++i)
    EXPECT_NEAR(left[i] - reset, 0.1 + 0.05 * static_cast<double>(i), kFrame) << "card " << i;
  EXPECT_NEAR(landed - reset, 1.62, 2 * kFrame);
  EXPECT_NEAR(unlocked - landed, kFrame, kFrame / 2) << "unlocked one frame after the landing";
  EXPECT_EQ(Queue().animationStatus, AnimationStatus::none);
  EXPECT_TRUE(Queue().actionQueue.empty()) << "a tap during the deal does not reach the stock";
  EXPECT_EQ(StockPile().ChildCount(), 24);
  EXPECT_EQ(Saves().SaveCount(), 0);
  EXPECT_FALSE(Board().tutopanel->ActiveSelf()) << "the tap during the deal closed it";
}

}  // namespace
