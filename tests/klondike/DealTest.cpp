#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "klondike/Deal.h"
#include "tests/klondike/KlondikeText.h"

namespace klondike {
namespace {

using text::C;
using text::Code;
using text::Describe;

// The tournament platform's stand-in: SplitMix64 on the match seed, a uniform value in [0, 1)
// from the top 53 bits, and the range min + ⌊value × (max − min)⌋.
class SplitMix : public RandomSource {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  int RandomRange(int min, int max) override {
    ++draws;
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    const double value = static_cast<double>(z >> 11) * 0x1.0p-53;
    return min + static_cast<int>(value * (max - min));
  }
  int draws = 0;

 private:
  std::uint64_t state_;
};

// Every draw the smallest value, remembering what was asked.
class Lowest : public RandomSource {
 public:
  int RandomRange(int min, int max) override {
    asked.emplace_back(min, max);
    return min;
  }
  std::vector<std::pair<int, int>> asked;
};

std::string Codes(const Pool& pool) {
  std::string out;
  for (const Card card : pool)
    out += (out.empty() ? "" : " ") + Code(card);
  return out;
}

TEST(KlondikeDealTest, ThePoolStartsInCreationOrderClubsFirst) {
  const Pool pool = CreationOrder();
  for (int i = 0; i < CARDS_IN_DECK; ++i)
    EXPECT_EQ(pool[static_cast<std::size_t>(i)].cardID(), i);
  EXPECT_EQ(Codes(pool).substr(0, 41), "Ac 2c 3c 4c 5c 6c 7c 8c 9c Tc Jc Qc Kc Ad");
}

// A pass asks for 0..idx − 1 for idx = 51 down to 1; with the lowest value each time it swaps
// entry idx with entry 0, which rotates the pool by one.
TEST(KlondikeDealTest, EachPassDrawsBelowIdxSoTheLowestValuesRotateThePoolByOne) {
  Lowest random;
  Pool pool = CreationOrder();
  ShuffleCards(pool, random);
  ASSERT_EQ(random.asked.size(), 51u) << "the rotated pool has an Ace face up: one pass";
  for (std::size_t k = 0; k < random.asked.size(); ++k)
    EXPECT_EQ(random.asked[k], std::pair(0, 51 - static_cast<int>(k)));
  for (int i = 0; i < CARDS_IN_DECK; ++i)
    EXPECT_EQ(pool[static_cast<std::size_t>(i)].cardID(), (i + 1) % 52) << "pool index " << i;

  // The next game shuffles the order this one was dealt from.
  ShuffleCards(pool, random);
  EXPECT_EQ(pool[0].cardID(), 2);
}

TEST(KlondikeDealTest, ADealWithEveryAceAmongTheFaceDownColumnCardsIsShuffledAgain) {
  // The four Aces at the given pool indices, the other cards in creation order around them.
  const auto withAces = [](std::vector<std::size_t> at) {
    std::vector<Card> aces;
    std::vector<Card> others;
    for (const Card card : CreationOrder())
      (card.cardValue == CardValue::Ace ? aces : others).push_back(card);
    Pool pool;
    for (std::size_t i = 0, ace = 0, other = 0; i < pool.size(); ++i) {
      const bool here = std::find(at.begin(), at.end(), i) != at.end();
      pool[i] = here ? aces[ace++] : others[other++];
    }
    return pool;
  };
  EXPECT_FALSE(CheckIfGameIsPossibleToPlay(withAces({1, 3, 4, 26})));
  EXPECT_FALSE(CheckIfGameIsPossibleToPlay(withAces({6, 13, 21, 25})));
  EXPECT_TRUE(CheckIfGameIsPossibleToPlay(withAces({1, 3, 4, 27})));
  EXPECT_TRUE(CheckIfGameIsPossibleToPlay(withAces({0, 1, 3, 4})));
  EXPECT_TRUE(CheckIfGameIsPossibleToPlay(withAces({1, 3, 4, 28})));
  EXPECT_TRUE(CheckIfGameIsPossibleToPlay(withAces({1, 3, 4, 51})));

  // Match seed 70's first pass hides every Ace; the second pass goes on drawing from there.
  SplitMix random(70);
  Pool pool = CreationOrder();
  ShuffleCards(pool, random);
  EXPECT_EQ(random.draws, 2 * 51);
}

TEST(KlondikeDealTest, ColumnsTakeConsecutivePoolCardsWithTheLastFaceUpAndTheStockTheRest) {
  Pool pool = CreationOrder();
  const Board board = DealCards(pool, 3, ScoreType::normal);
  const char* columns[] = {"Ac",
                           "~2c 3c",
                           "~4c ~5c 6c",
                           "~7c ~8c ~9c Tc",
                           "~Jc ~Qc ~Kc ~Ad 2d",
                           "~3d ~4d ~5d ~6d ~7d 8d",
                           "~9d ~Td ~Jd ~Qd ~Kd ~Ah 2h"};
  for (std::size_t c = 0; c < board.tableaus.size(); ++c)
    EXPECT_EQ(Describe(board.tableaus[c]), columns[c]) << "Tableau" << c;
  EXPECT_EQ(Describe(board.stock),
            "~3h ~4h ~5h ~6h ~7h ~8h ~9h ~Th ~Jh ~Qh ~Kh ~As ~2s ~3s ~4s ~5s ~6s ~7s ~8s ~9s ~Ts "
            "~Js ~Qs ~Ks");
  EXPECT_TRUE(board.waste.empty());
  for (const Pile& foundation : board.foundations)
    EXPECT_TRUE(foundation.empty());
  for (const auto& above : board.lastCardAbove)
    EXPECT_FALSE(above.has_value());
  EXPECT_EQ(board.stocklimitrate, 0);
  EXPECT_EQ(std::pair(board.drawCount, board.stockLimit), std::pair(3, 3));
  EXPECT_EQ(board.scoreType, ScoreType::normal);

  const Board drawOne = DealCards(pool, 1, ScoreType::vegas);
  EXPECT_EQ(std::pair(drawOne.drawCount, drawOne.stockLimit), std::pair(1, 1));
  EXPECT_EQ(drawOne.scoreType, ScoreType::vegas);
}

// What the board scene deals for these match seeds today (brindle-sim --seed N, settle, dump):
// the columns bottom first, then the stock from child 0.
TEST(KlondikeDealTest, MatchSeedsDealWhatTheSceneDeals) {
  const struct {
    std::uint64_t seed;
    const char* piles;
  } cases[] = {
      {0,
       "Kc | 3c 9c | Td 3s Js | Ks Qc 3h Kd | Jh Th 7h 6c Ts | 4c Qd Ad Kh Ac 9s | "
       "2s 4s 4h 6s 5s 2d Jd | Tc 6h 7d 9h 2h 7c Qh 5d 6d Ah Qs 8d 5h 4d As Jc 8h 8c 3d 5c 8s 2c "
       "9d 7s"},
      {1,
       "7h | 2s Ad | Kh Ac 6s | 4s Jh 6c 5h | 6d Tc 3d 4h Jc | Qs 9c 5c 7d 9h Qc | "
       "Kd Ts Ah 7s 5s 2c 8c | 4c 2d 6h 3c Ks 8s 2h Td 7c 3s Js 5d Qd 4d 8h Kc Jd As Th 8d 9d 9s "
       "Qh 3h"},
      {7,
       "3s | 3h 7c | 6d Jc Kc | 3d 9c Qs As | 4d Jh Js 3c Ad | 7s 4s Td 5s 8c Kd | "
       "Jd Ah Qh 4h 2c Ts 7h | 9h Tc 4c 2s Qd 8d 8s 5h Ks 6h 8h Th Kh 5c 5d 6c 2d 9s Qc 9d 2h 6s "
       "Ac 7d"},
      // Shuffled twice: the first pass hid every Ace.
      {70,
       "Qc | Ad 9h | Jh 6d Tc | Qh 4s Ts 8h | 4c 3s 7d 4h 2s | Td 7h 2d Th 5s 5c | "
       "9c 3d 9s Qd Kd 6h 6s | 5h Ac 7c Js Jd 8s As 9d 5d 3h 2h 8d 3c Jc 2c Ah 7s 4d Qs Ks Kh 8c "
       "6c Kc"},
  };
  for (const auto& c : cases) {
    SplitMix random(c.seed);
    Pool pool = CreationOrder();
    ShuffleCards(pool, random);
    const Board board = DealCards(pool, 3, ScoreType::normal);
    std::string piles;
    for (const Pile& column : board.tableaus)
      piles += Describe(column) + " | ";
    piles += Describe(board.stock);
    std::erase(piles, '~');
    EXPECT_EQ(piles, c.piles) << "seed " << c.seed;
  }
}

}  // namespace
}  // namespace klondike
