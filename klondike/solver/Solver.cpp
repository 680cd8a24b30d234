#include "klondike/solver/Solver.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <memory>

#include "klondike/Deal.h"
#include "klondike/Play.h"

namespace klondike {

namespace {

// Six face-down cards under a King-to-Ace run: the longest column a deal can lead to.
constexpr int kColumnRoom = 19;
constexpr int kTalonRoom = CARDS_IN_DECK - STOCK_START_INDEX;
constexpr int kKing = 13;

// Cards by number (suit × 13 + rank − 1), as the board numbers them.
constexpr int SuitOf(int card) {
  return card / CARDS_IN_COLOR;
}
constexpr int RankOf(int card) {
  return card % CARDS_IN_COLOR + 1;
}
constexpr bool IsRed(int suit) {
  return suit == 1 || suit == 2;
}
// The other suit of the same colour: clubs and spades, diamonds and hearts.
constexpr int TwinSuit(int suit) {
  return 3 - suit;
}

struct Column {
  std::array<std::uint8_t, kColumnRoom> cards;
  std::uint8_t size = 0;
  std::uint8_t down = 0;  // the face-down cards, at the bottom

  int Top() const { return cards[size - 1u]; }
};

// The board as the search sees it. The stock and the waste are one cycle, in the order a fresh
// stock would deal it (the waste from its bottom, then the stock); `drawn` of its cards lie on
// the waste, so the waste's top card is cycle[drawn − 1].
struct State {
  std::array<Column, NUMBER_OF_TABLEAUS> columns;
  std::array<std::uint8_t, CARDS_COLORS> foundation{};  // cards on each suit's foundation
  std::array<std::uint8_t, kTalonRoom> cycle;
  std::uint8_t cycleSize = 0;
  std::uint8_t drawn = 0;
};

enum class Place : std::uint8_t { cycle, column, foundation };

// One move of the search: the card, where it comes from, and where it goes (a column's number,
// or its suit's foundation). A card from the cycle is drawn to the waste's top first.
struct Step {
  std::uint8_t card = 0;
  Place from = Place::column;
  Place to = Place::column;
  std::uint8_t fromIndex = 0;  // the column, or the cycle position whose card is played
  std::uint8_t cardIndex = 0;  // the card's place in its column
  std::uint8_t toColumn = 0;
};

struct Candidate {
  Step step;
  int promise = 0;
};

// Every move of one board fits: a cycle card has at most four destinations (its foundation, two
// columns, an empty column for a King), a face-up column card three, a foundation top two.
using Candidates = FixedVector<Candidate, 255>;

constexpr std::uint64_t Mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// Random keys for each card at each place; a board's key adds up its columns' keys, so the
// columns' order does not change it.
struct Keys {
  std::array<std::array<std::uint64_t, kColumnRoom>, CARDS_IN_DECK> faceUp;
  std::array<std::array<std::uint64_t, kColumnRoom>, CARDS_IN_DECK> faceDown;
  std::array<std::array<std::uint64_t, kTalonRoom>, CARDS_IN_DECK> cycle;
  std::array<std::uint64_t, kTalonRoom + 1> drawn;

  Keys() {
    std::uint64_t state = 0x5EED5EED5EEDULL;
    const auto next = [&state] {
      state += 0x9E3779B97F4A7C15ULL;
      return Mix(state);
    };
    for (int c = 0; c < CARDS_IN_DECK; ++c) {
      for (auto& key : faceUp[static_cast<std::size_t>(c)])
        key = next();
      for (auto& key : faceDown[static_cast<std::size_t>(c)])
        key = next();
      for (auto& key : cycle[static_cast<std::size_t>(c)])
        key = next();
    }
    for (auto& key : drawn)
      key = next();
  }
};

const Keys& TheKeys() {
  static const Keys keys;
  return keys;
}

// The seen boards' keys, open addressing; 0 marks a free slot.
class SeenTable {
 public:
  static constexpr std::size_t kMostSlots = std::size_t{1} << 25;

  SeenTable() : slots_(std::make_unique<std::uint64_t[]>(kFirstSlots)), mask_(kFirstSlots - 1) {}

  enum class Added { yes, seenBefore, full };

  Added Add(std::uint64_t key) {
    key |= 1;  // never 0; the low bit is lost, which leaves 63 bits of key
    if ((count_ + 1) * 2 > mask_ + 1) {
      if (mask_ + 1 >= kMostSlots)
        return Added::full;
      Grow();
    }
    for (std::size_t i = key & mask_;; i = (i + 1) & mask_) {
      if (slots_[i] == key)
        return Added::seenBefore;
      if (slots_[i] == 0) {
        slots_[i] = key;
        ++count_;
        return Added::yes;
      }
    }
  }

 private:
  static constexpr std::size_t kFirstSlots = std::size_t{1} << 14;

  void Grow() {
    const std::size_t size = (mask_ + 1) * 2;
    auto slots = std::make_unique<std::uint64_t[]>(size);
    const std::size_t mask = size - 1;
    for (std::size_t j = 0; j <= mask_; ++j) {
      const std::uint64_t key = slots_[j];
      if (key == 0)
        continue;
      std::size_t i = key & mask;
      while (slots[i] != 0)
        i = (i + 1) & mask;
      slots[i] = key;
    }
    slots_ = std::move(slots);
    mask_ = mask;
  }

  std::unique_ptr<std::uint64_t[]> slots_;
  std::size_t mask_;
  std::size_t count_ = 0;
};

class Searcher {
 public:
  Searcher(int drawCount, const SolveBudget& budget)
      : draw_(std::max(drawCount, 1)), budget_(budget) {
    start_ = std::chrono::steady_clock::now();
  }

  // True when a winning line was found: then `path` holds it. Depth first, on a stack of its own,
  // as a line can run deep.
  bool Run(const State& start) {
    std::vector<Frame> stack;
    stack.reserve(256);
    if (Enter(start, stack) == Outcome::won)
      return true;
    while (!stack.empty() && !outOfBudget) {
      Frame& top = stack.back();
      if (top.next == top.candidates.size()) {
        path.resize(top.mark);
        stack.pop_back();
        if (!stack.empty())
          path.pop_back();
        continue;
      }
      const Step step = top.candidates[top.next++].step;
      State next = top.state;
      Play(next, step);
      path.push_back(step);
      const Outcome outcome = Enter(next, stack);
      if (outcome == Outcome::won)
        return true;
      if (outcome == Outcome::dead)
        path.pop_back();
    }
    return false;
  }

  std::vector<Step> path;
  std::int64_t nodes = 0;
  bool outOfBudget = false;

 private:
  struct Frame {
    State state;
    Candidates candidates;
    std::size_t next = 0;  // the next candidate to try
    std::size_t mark = 0;  // the path's length before the board's safe moves
  };

  enum class Outcome { won, dead, entered };

  // Plays the board's safe moves; a finished board wins, a board seen before (or past the
  // budget) is dead, any other goes on the stack with its moves.
  Outcome Enter(const State& board, std::vector<Frame>& stack) {
    State state = board;
    const std::size_t mark = path.size();
    PlaySafeMoves(state);
    if (IsFinished(state))
      return Outcome::won;
    const SeenTable::Added added = seen_.Add(Key(state));
    if (added != SeenTable::Added::yes || OverBudget()) {
      outOfBudget = outOfBudget || added == SeenTable::Added::full;
      path.resize(mark);
      return Outcome::dead;
    }
    Frame& frame = stack.emplace_back();
    frame.state = state;
    frame.mark = mark;
    Generate(state, frame.candidates);
    return Outcome::entered;
  }

  bool OverBudget() {
    ++nodes;
    if (budget_.nodes && nodes > *budget_.nodes)
      outOfBudget = true;
    if (budget_.time && nodes % 1024 == 0 &&
        std::chrono::steady_clock::now() - start_ >= *budget_.time) {
      outOfBudget = true;
    }
    return outOfBudget;
  }

  static bool IsFinished(const State& state) {
    if (state.cycleSize != 0)
      return false;
    return std::all_of(state.columns.begin(), state.columns.end(),
                       [](const Column& column) { return column.down == 0; });
  }

  // Whether the card, whose foundation holds the rank below it, is never wanted on a column again:
  // every card that could lie on it (the other colour, one rank down) and every card that could
  // lie on those (its own colour, two down) is on a foundation already. Twos go too, as nothing
  // but an Ace would lie on one.
  static bool NeverWantedBack(const State& state, int card) {
    const int suit = SuitOf(card);
    const int rank = RankOf(card);
    if (rank <= 2)
      return true;
    const int twin = TwinSuit(suit);
    for (int other = 0; other < CARDS_COLORS; ++other) {
      if (other == suit || other == twin)
        continue;
      if (state.foundation[static_cast<std::size_t>(other)] < rank - 1)
        return false;
    }
    return state.foundation[static_cast<std::size_t>(twin)] >= rank - 2;
  }

  static bool FoundationTakes(const State& state, int card) {
    return state.foundation[static_cast<std::size_t>(SuitOf(card))] == RankOf(card) - 1;
  }

  static bool ColumnTakes(const Column& column, int card) {
    if (column.size == 0)
      return RankOf(card) == kKing;
    const int top = column.Top();
    return IsRed(SuitOf(top)) != IsRed(SuitOf(card)) && RankOf(top) == RankOf(card) + 1;
  }

  static void TurnOver(Column& column) {
    if (column.size != 0 && column.down == column.size)
      --column.down;
  }

  // Column tops that will never be wanted again go up at once; cycle cards do not, as taking one
  // out of the cycle changes which of the others a pass can reach.
  void PlaySafeMoves(State& state) {
    for (bool played = true; played;) {
      played = false;
      for (std::size_t c = 0; c < state.columns.size(); ++c) {
        Column& column = state.columns[c];
        if (column.size == 0)
          continue;
        const int card = column.Top();
        if (!FoundationTakes(state, card) || !NeverWantedBack(state, card))
          continue;
        Step step{static_cast<std::uint8_t>(card),
                  Place::column,
                  Place::foundation,
                  static_cast<std::uint8_t>(c),
                  static_cast<std::uint8_t>(column.size - 1),
                  0};
        Play(state, step);
        path.push_back(step);
        played = true;
      }
    }
  }

  static void Play(State& state, const Step& step) {
    const int card = step.card;
    switch (step.from) {
      case Place::cycle: {
        const std::size_t at = step.fromIndex;
        for (std::size_t i = at; i + 1 < state.cycleSize; ++i)
          state.cycle[i] = state.cycle[i + 1];
        --state.cycleSize;
        state.drawn = static_cast<std::uint8_t>(at);
        break;
      }
      case Place::column: {
        Column& from = state.columns[step.fromIndex];
        if (step.to == Place::column) {
          Column& to = state.columns[step.toColumn];
          for (std::size_t i = step.cardIndex; i < from.size; ++i)
            to.cards[to.size++] = from.cards[i];
        }
        from.size = step.cardIndex;
        TurnOver(from);
        if (step.to == Place::column)
          return;
        break;
      }
      case Place::foundation:
        --state.foundation[static_cast<std::size_t>(SuitOf(card))];
        break;
    }
    if (step.to == Place::foundation) {
      ++state.foundation[static_cast<std::size_t>(SuitOf(card))];
    } else {
      Column& to = state.columns[step.toColumn];
      to.cards[to.size++] = static_cast<std::uint8_t>(card);
    }
  }

  // The key of the board with its columns in any order. The cards drawn count only as far as
  // they change what can be reached: a multiple of the draw, or the whole cycle, reaches what a
  // fresh pass reaches.
  std::uint64_t Key(const State& state) const {
    const Keys& keys = TheKeys();
    std::uint64_t key = 0;
    for (const Column& column : state.columns) {
      std::uint64_t columnKey = 0;
      for (std::size_t i = 0; i < column.size; ++i) {
        const auto& table = i < column.down ? keys.faceDown : keys.faceUp;
        columnKey ^= table[column.cards[i]][i];
      }
      key += Mix(columnKey);
    }
    for (std::size_t i = 0; i < state.cycleSize; ++i)
      key ^= keys.cycle[state.cycle[i]][i];
    const bool fresh = state.drawn % draw_ == 0 || state.drawn == state.cycleSize;
    return key ^ keys.drawn[fresh ? 0 : state.drawn];
  }

  // The cycle positions whose card can come to the waste's top, with the taps it takes: the
  // top itself, the rest of this pass, then a pass from the start.
  void Reachable(const State& state, std::array<int, kTalonRoom + 1>& taps) const {
    taps.fill(-1);
    const int size = state.cycleSize;
    int at = state.drawn;
    int count = 0;
    if (at > 0)
      taps[static_cast<std::size_t>(at)] = 0;
    while (at < size) {
      at = std::min(at + draw_, size);
      taps[static_cast<std::size_t>(at)] = ++count;
    }
    ++count;  // the tap that recycles
    for (at = 0; at < size;) {
      at = std::min(at + draw_, size);
      ++count;
      if (taps[static_cast<std::size_t>(at)] < 0)
        taps[static_cast<std::size_t>(at)] = count;
    }
  }

  static void Offer(Candidates& out, const Step& step, int promise) {
    if (out.size() < Candidates::capacity())
      out.push_back({step, promise});
  }

  void Generate(const State& state, Candidates& out) const {
    int firstEmpty = -1;
    for (int c = 0; c < NUMBER_OF_TABLEAUS; ++c) {
      if (state.columns[static_cast<std::size_t>(c)].size == 0) {
        firstEmpty = c;
        break;
      }
    }
    // Onto the first empty column only: the others would give the same board.
    const auto columnsTaking = [&](int card, int except, auto&& each) {
      for (int c = 0; c < NUMBER_OF_TABLEAUS; ++c) {
        const Column& column = state.columns[static_cast<std::size_t>(c)];
        if (c == except || (column.size == 0 && c != firstEmpty))
          continue;
        if (ColumnTakes(column, card))
          each(c, column.size == 0);
      }
    };

    std::array<int, kTalonRoom + 1> taps;
    Reachable(state, taps);
    // The cards that can be played now: the face-up ones, and those a pass reaches.
    std::array<bool, CARDS_IN_DECK> inPlay{};
    for (std::size_t at = 1; at <= state.cycleSize; ++at)
      inPlay[state.cycle[at - 1]] = taps[at] >= 0;
    for (const Column& column : state.columns) {
      for (std::size_t i = column.down; i < column.size; ++i)
        inPlay[column.cards[i]] = true;
    }
    for (int at = 1; at <= state.cycleSize; ++at) {
      const int cost = taps[static_cast<std::size_t>(at)];
      if (cost < 0)
        continue;
      const int card = state.cycle[static_cast<std::size_t>(at - 1)];
      Step step{static_cast<std::uint8_t>(card),
                Place::cycle,
                Place::foundation,
                static_cast<std::uint8_t>(at - 1),
                0,
                0};
      if (FoundationTakes(state, card))
        Offer(out, step, 90 * 64 - cost);
      step.to = Place::column;
      columnsTaking(card, -1, [&](int c, bool empty) {
        step.toColumn = static_cast<std::uint8_t>(c);
        Offer(out, step, (empty ? 45 : 50) * 64 - cost);
      });
    }

    for (int c = 0; c < NUMBER_OF_TABLEAUS; ++c) {
      const Column& column = state.columns[static_cast<std::size_t>(c)];
      if (column.size == 0)
        continue;
      const int top = column.Top();
      if (FoundationTakes(state, top)) {
        Offer(out,
              {static_cast<std::uint8_t>(top), Place::column, Place::foundation,
               static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(column.size - 1), 0},
              100 * 64);
      }
      for (int i = column.down; i < column.size; ++i) {
        const int card = column.cards[static_cast<std::size_t>(i)];
        const bool turnsOver = i == column.down && column.down > 0;
        const bool empties = i == 0;
        // Taking a run off a face-up card only frees that card: for its foundation, or for the
        // run's twin (same rank and colour) to lie on it. Until one of them can go now, it can
        // wait, as nothing but the twin can take the place it would go to.
        if (!turnsOver && !empties) {
          const int below = column.cards[static_cast<std::size_t>(i - 1)];
          const int twin = TwinSuit(SuitOf(card)) * CARDS_IN_COLOR + RankOf(card) - 1;
          if (!FoundationTakes(state, below) && !inPlay[static_cast<std::size_t>(twin)])
            continue;
        }
        const int promise = turnsOver ? 80 + column.down : empties ? 60 : 20;
        columnsTaking(card, c, [&](int d, bool empty) {
          // A whole column onto an empty one only renames the columns.
          if (empty && empties)
            return;
          Offer(out,
                {static_cast<std::uint8_t>(card), Place::column, Place::column,
                 static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(i),
                 static_cast<std::uint8_t>(d)},
                promise * 64);
        });
      }
    }

    for (int suit = 0; suit < CARDS_COLORS; ++suit) {
      const int onFoundation = state.foundation[static_cast<std::size_t>(suit)];
      if (onFoundation == 0)
        continue;
      const int card = suit * CARDS_IN_COLOR + onFoundation - 1;
      // A card that would go straight back up is never wanted down.
      State down = state;
      --down.foundation[static_cast<std::size_t>(suit)];
      if (NeverWantedBack(down, card))
        continue;
      columnsTaking(card, -1, [&](int c, bool) {
        Offer(out,
              {static_cast<std::uint8_t>(card), Place::foundation, Place::column, 0, 0,
               static_cast<std::uint8_t>(c)},
              10 * 64);
      });
    }

    // The most promising first; equals keep the order they were found in.
    for (std::size_t i = 1; i < out.size(); ++i) {
      const Candidate moving = out[i];
      std::size_t j = i;
      for (; j > 0 && out[j - 1].promise < moving.promise; --j)
        out[j] = out[j - 1];
      out[j] = moving;
    }
  }

  int draw_;
  SolveBudget budget_;
  std::chrono::steady_clock::time_point start_;
  SeenTable seen_;
};

// The search's board of a board at rest; none when it holds more than a deal can lead to.
std::optional<State> Read(const Board& board) {
  State state;
  for (std::size_t c = 0; c < board.tableaus.size(); ++c) {
    const Pile& pile = board.tableaus[c];
    if (pile.size() > static_cast<std::size_t>(kColumnRoom))
      return std::nullopt;
    Column& column = state.columns[c];
    for (const PlacedCard& placed : pile) {
      column.cards[column.size++] = static_cast<std::uint8_t>(placed.card.cardID());
      if (!placed.faceUp)
        column.down = column.size;
    }
  }
  for (const Pile& pile : board.foundations) {
    if (!pile.empty())
      state.foundation[static_cast<std::size_t>(pile[0].card.cardColor)] =
          static_cast<std::uint8_t>(pile.size());
  }
  if (board.waste.size() + board.stock.size() > static_cast<std::size_t>(kTalonRoom))
    return std::nullopt;
  for (const Pile* pile : {&board.waste, &board.stock}) {
    for (const PlacedCard& placed : *pile)
      state.cycle[state.cycleSize++] = static_cast<std::uint8_t>(placed.card.cardID());
  }
  state.drawn = static_cast<std::uint8_t>(board.waste.size());
  return state;
}

// The search's steps as a player's actions, played on the board itself so that every one is
// named as the board names it: the foundation a suit went to, the place of a card in its column.
std::vector<LineStep> LineOf(Board board, const std::vector<Step>& path) {
  std::vector<LineStep> line;
  for (const Step& step : path) {
    if (FinishesItself(board))
      break;
    const Card card = Card::FromID(step.card);
    Move move{card, kWastePile, 0, kWastePile};
    switch (step.from) {
      case Place::cycle: {
        // Within two passes the card is on top, as the search reckoned.
        for (int tap = 0; TopCard(board.waste) != card; ++tap) {
          assert(tap <= 2 * CARDS_IN_DECK);
          TapStock(board);
          line.push_back({true, {}});
        }
        move.index = static_cast<std::uint8_t>(board.waste.size() - 1);
        break;
      }
      case Place::column: {
        move.from = TableauPile(step.fromIndex);
        move.index = static_cast<std::uint8_t>(step.cardIndex);
        break;
      }
      case Place::foundation:
        for (int f = 0; f < NUMBER_OF_FOUNDATIONS; ++f) {
          if (TopCard(board.foundations[static_cast<std::size_t>(f)]) == card)
            move.from = FoundationPile(f);
        }
        move.index = static_cast<std::uint8_t>(board[move.from].size() - 1);
        break;
    }
    assert(board[move.from][move.index].card == card);
    if (step.to == Place::column) {
      move.to = TableauPile(step.toColumn);
    } else {
      // The suit's foundation, or the first empty one for an Ace.
      int chosen = -1;
      for (int f = 0; f < NUMBER_OF_FOUNDATIONS && chosen < 0; ++f) {
        const Pile& pile = board.foundations[static_cast<std::size_t>(f)];
        if (!pile.empty() && pile[0].card.cardColor == card.cardColor)
          chosen = f;
      }
      for (int f = 0; f < NUMBER_OF_FOUNDATIONS && chosen < 0; ++f) {
        if (board.foundations[static_cast<std::size_t>(f)].empty())
          chosen = f;
      }
      move.to = FoundationPile(chosen);
    }
    // The game notices a win only while a card is left to play, so the last card, a King from
    // the waste, goes to an empty column rather than its foundation, and the game finishes itself.
    if (card.cardValue == CardValue::King && move.from == kWastePile &&
        move.to.kind == PileKind::foundation && board.waste.size() == 1 && board.stock.empty() &&
        std::all_of(board.tableaus.begin(), board.tableaus.end(),
                    [](const Pile& pile) { return pile.empty(); })) {
      move.to = TableauPile(0);
    }
    Apply(board, move);
    line.push_back({false, move});
  }
  return line;
}

}  // namespace

bool FinishesItself(const Board& board) {
  if (!board.stock.empty() || !board.waste.empty())
    return false;
  return std::all_of(board.tableaus.begin(), board.tableaus.end(), [](const Pile& pile) {
    return std::all_of(pile.begin(), pile.end(),
                       [](const PlacedCard& placed) { return placed.faceUp; });
  });
}

Solution Solve(const Board& board, const SolveBudget& budget) {
  Solution solution;
  const std::optional<State> state = Read(board);
  if (!state)
    return solution;
  Searcher searcher(board.drawCount, budget);
  const bool won = searcher.Run(*state);
  solution.nodes = searcher.nodes;
  if (won) {
    solution.verdict = Verdict::won;
    solution.line = LineOf(board, searcher.path);
  } else {
    solution.verdict = searcher.outOfBudget ? Verdict::unknown : Verdict::unwinnable;
  }
  return solution;
}

}  // namespace klondike
