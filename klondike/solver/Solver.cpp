#include "klondike/solver/Solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

#include "klondike/Deal.h"
#include "klondike/Play.h"

namespace klondike {

namespace {

// Six face-down cards under a King-to-Ace run: the longest column a deal can lead to.
constexpr int kColumnRoom = 19;
constexpr int kTalonRoom = CARDS_IN_DECK - STOCK_START_INDEX;
constexpr int kKing = 13;
constexpr std::uint32_t kEveryColumn = (1u << NUMBER_OF_TABLEAUS) - 1;

// The first, narrow searches: the moves each tries on a board, how many there are, their share of
// the budget (or their boards when the budget is not bounded by boards), and how far the promise
// of a move is shaken in all but the first, so that each follows lines of its own.
constexpr std::size_t kNarrowBreadth = 2;
constexpr int kNarrowPasses = 8;
constexpr int kNarrowShare = 3;
constexpr std::int64_t kMostNarrowNodes = std::int64_t{1} << 20;
constexpr std::uint64_t kShake = 40 * 64;
constexpr std::size_t kEveryMove = ~std::size_t{0};

// Cards by number (suit × 13 + rank − 1), as the board numbers them. The search asks a card's
// rank and suit at every turn, so they are looked up rather than divided out.
struct CardParts {
  std::array<std::uint8_t, CARDS_IN_DECK> suit;
  std::array<std::uint8_t, CARDS_IN_DECK> rank;
};
constexpr CardParts kCardParts = [] {
  CardParts parts{};
  for (int card = 0; card < CARDS_IN_DECK; ++card) {
    parts.suit[static_cast<std::size_t>(card)] = static_cast<std::uint8_t>(card / CARDS_IN_COLOR);
    parts.rank[static_cast<std::size_t>(card)] =
        static_cast<std::uint8_t>(card % CARDS_IN_COLOR + 1);
  }
  return parts;
}();
constexpr int SuitOf(int card) {
  return kCardParts.suit[static_cast<std::size_t>(card)];
}
constexpr int RankOf(int card) {
  return kCardParts.rank[static_cast<std::size_t>(card)];
}
constexpr bool IsRed(int suit) {
  return suit == 1 || suit == 2;
}
// The other suit of the same colour: clubs and spades, diamonds and hearts.
constexpr int TwinSuit(int suit) {
  return 3 - suit;
}

// A set of cards, by number.
using Cards = std::uint64_t;
constexpr Cards Bit(int card) {
  return Cards{1} << card;
}
constexpr bool Has(Cards cards, int card) {
  return (cards >> card & 1u) != 0;
}
constexpr Cards kSuitCards = (Cards{1} << CARDS_IN_COLOR) - 1;
constexpr Cards kAces =
    Bit(0) | Bit(CARDS_IN_COLOR) | Bit(2 * CARDS_IN_COLOR) | Bit(3 * CARDS_IN_COLOR);
constexpr Cards kBlackAces = Bit(0) | Bit(3 * CARDS_IN_COLOR);
constexpr Cards kRedAces = Bit(CARDS_IN_COLOR) | Bit(2 * CARDS_IN_COLOR);
constexpr Cards kBlackCards = kSuitCards | kSuitCards << (3 * CARDS_IN_COLOR);
constexpr Cards kRedCards = kSuitCards << CARDS_IN_COLOR | kSuitCards << (2 * CARDS_IN_COLOR);
// The cards' twins (see `TwinSuit`).
constexpr Cards Twins(Cards cards) {
  return (cards & kSuitCards) << (3 * CARDS_IN_COLOR) | (cards >> (3 * CARDS_IN_COLOR)) |
         (cards & kSuitCards << CARDS_IN_COLOR) << CARDS_IN_COLOR |
         (cards >> CARDS_IN_COLOR & kSuitCards << CARDS_IN_COLOR);
}

struct Column {
  std::array<std::uint8_t, kColumnRoom> cards;
  std::uint8_t size = 0;
  std::uint8_t down = 0;  // the face-down cards, at the bottom

  int Top() const { return cards[size - 1u]; }
};

// The board as the search sees it. The stock and the waste are one cycle, in the order a fresh
// stock would deal it (the waste from its bottom, then the stock); `drawn` of its cards lie on
// the waste, so the waste's top card is cycle[drawn − 1]. The keys of its columns and of its
// cycle (see `Keys`) are kept up to date by each move, so that a board's key costs little.
struct State {
  std::array<Column, NUMBER_OF_TABLEAUS> columns;
  std::array<std::uint8_t, CARDS_COLORS> foundation{};  // cards on each suit's foundation
  std::array<std::uint8_t, kTalonRoom> cycle;
  std::uint8_t cycleSize = 0;
  std::uint8_t drawn = 0;
  std::array<std::uint64_t, NUMBER_OF_TABLEAUS> columnKeys{};
  std::uint64_t cycleKey = 0;
  // The face-up column cards, and where each column card lies (its column × 32 + its place),
  // kept by each move too: the moves of a board are asked of them.
  Cards faceUp = 0;
  std::array<std::uint8_t, CARDS_IN_DECK> at{};
};
static_assert(std::is_trivially_copyable_v<State>, "a board is copied byte for byte");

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

// A move of the search: one step, or a few played as one where each is only ever worth making
// for the next.
struct Candidate {
  FixedVector<Step, 4> steps;
  int promise = 0;
};

using Candidates = std::vector<Candidate>;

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
  std::array<std::uint64_t, CARDS_IN_DECK> cycle;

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
      cycle[static_cast<std::size_t>(c)] = next();
    }
  }
};

const Keys& TheKeys() {
  static const Keys keys;
  return keys;
}

// The table's room: each bucket on a cache line of its own, so that a look-up is one line from
// memory; and, where the system has them, a large table on huge pages, as a table the size of a
// long search otherwise misses the processor's page translations on nearly every look-up too.
template <class T>
struct TableRoom {
  using value_type = T;
  static constexpr std::size_t kLine = 64;
  static constexpr std::size_t kHugePage = std::size_t{1} << 21;

  TableRoom() = default;
  template <class U>
  explicit TableRoom(const TableRoom<U>&) {}

  static std::size_t Alignment(std::size_t n) {
    return n * sizeof(T) >= kHugePage ? kHugePage : kLine;
  }
  T* allocate(std::size_t n) {
    void* room = ::operator new (n * sizeof(T), std::align_val_t{Alignment(n)});
#ifdef MADV_HUGEPAGE
    if (Alignment(n) == kHugePage)
      madvise(room, n * sizeof(T), MADV_HUGEPAGE);
#endif
    return static_cast<T*>(room);
  }
  void deallocate(T* room, std::size_t n) {
    ::operator delete (room, std::align_val_t{Alignment(n)});
  }
  friend bool operator==(const TableRoom&, const TableRoom&) = default;
};

// The boards searched. A board is its columns, foundations and cycle (its `Layout`) and the cards
// drawn (`Drawn`, 0 for a fresh pass); the table keeps, for each layout, the draws searched and
// how much the search of the layout cost (the log of the boards under it). The draws say more
// than the board: a layout with d cards drawn reaches every card that it reaches with d + draw,
// d + 2 draws... drawn, and a fresh pass reaches nothing that a drawn one does not, while every
// card played leaves the same board from either; so a board is taken as seen when its layout
// was searched with the same draw or a lower one of the same remainder, or with any draw when
// it is fresh.
//
// Four layouts to a bucket (64 bytes); when a bucket is full, the cheapest layout in it is
// forgotten, so a full table keeps working: a board forgotten only costs its search again. The
// layouts on the search's own path are pinned and never forgotten, so that a line cannot come
// back round to one of them and the search always ends (the few that find their bucket full of
// pinned ones wait aside).
class SeenTable {
 public:
  static constexpr std::size_t kMostSlots = std::size_t{1} << 24;  // 256 MB

  explicit SeenTable(int draw) : slots_(kFirstSlots), buckets_(kFirstSlots / kWays) {
    for (std::size_t d = 0; d < below_.size(); ++d) {
      for (std::size_t e = d; e >= 1 && e <= d; e -= static_cast<std::size_t>(draw))
        below_[d] |= std::uint32_t{1} << e;
    }
  }

  // False when the board counts as seen (or lies on the path); otherwise it is added, pinned.
  bool Add(std::uint64_t layout, int drawn) {
    const std::uint64_t tag = Tag(layout);
    const std::uint32_t bit = std::uint32_t{1} << drawn;
    if (Slot* slot = Find(tag)) {
      if (drawn == 0 || (slot->draws & below_[static_cast<std::size_t>(drawn)]) != 0)
        return false;
      slot->draws |= bit;
      ++slot->pins;
      return true;
    }
    if (count_ * 4 > slots_.size() * 3 && slots_.size() < kMostSlots)
      Grow();
    Put({tag, bit, 1, 0});
    ++count_;
    return true;
  }

  void Prefetch(std::uint64_t layout) const { __builtin_prefetch(Bucket(Tag(layout))); }

  // The board's search is over: its layout keeps the draw and what its search cost.
  void Finish(std::uint64_t layout, std::int64_t boards) {
    Slot* slot = Find(Tag(layout));
    if (slot == nullptr)
      return;  // a pinned layout is always found
    // The bits of the count, at least 1 and at most 63.
    const auto cost = static_cast<std::uint8_t>(
        std::clamp(static_cast<int>(std::bit_width(static_cast<std::uint64_t>(boards))), 1, 63));
    slot->cost = std::max(slot->cost, cost);
    if (--slot->pins == 0 && slot >= aside_.data() && slot < aside_.data() + aside_.size()) {
      *slot = aside_.back();
      aside_.pop_back();
    }
  }

 private:
  struct Slot {
    std::uint64_t tag = 0;  // 0: free
    std::uint32_t draws = 0;
    std::uint16_t pins = 0;
    std::uint8_t cost = 0;
  };
  static constexpr std::size_t kWays = 4;
  static constexpr std::size_t kFirstSlots = std::size_t{1} << 12;

  static std::uint64_t Tag(std::uint64_t layout) { return layout | 1; }
  Slot* Bucket(std::uint64_t tag) {
    return &slots_[(static_cast<std::size_t>(Mix(tag)) & (buckets_ - 1)) * kWays];
  }
  const Slot* Bucket(std::uint64_t tag) const {
    return &slots_[(static_cast<std::size_t>(Mix(tag)) & (buckets_ - 1)) * kWays];
  }

  Slot* Find(std::uint64_t tag) {
    Slot* bucket = Bucket(tag);
    // All the ways at once, without a branch for each: which one holds the layout is chance.
    unsigned ways = 0;
    for (std::size_t i = 0; i < kWays; ++i)
      ways |= unsigned{bucket[i].tag == tag} << i;
    if (ways != 0)
      return &bucket[std::countr_zero(ways)];
    for (Slot& slot : aside_) {
      if (slot.tag == tag)
        return &slot;
    }
    return nullptr;
  }

  // Into a free slot, or over the cheapest layout that is not pinned.
  void Put(const Slot& entry) {
    Slot* bucket = Bucket(entry.tag);
    Slot* chosen = nullptr;
    // The first free way found without a branch for each, as which one it is is chance.
    unsigned free = 0;
    for (std::size_t i = 0; i < kWays; ++i)
      free |= unsigned{bucket[i].tag == 0} << i;
    if (free != 0) {
      chosen = &bucket[std::countr_zero(free)];
    } else {
      for (std::size_t i = 0; i < kWays; ++i) {
        Slot& slot = bucket[i];
        if (slot.pins == 0 && (chosen == nullptr || slot.cost < chosen->cost))
          chosen = &slot;
      }
    }
    if (chosen != nullptr)
      *chosen = entry;
    else if (entry.pins > 0)
      aside_.push_back(entry);
  }

  void Grow() {
    std::vector<Slot, TableRoom<Slot>> old(slots_.size() * 2);
    old.swap(slots_);
    buckets_ *= 2;
    for (const Slot& slot : old) {
      if (slot.tag != 0)
        Put(slot);
    }
  }

  std::vector<Slot, TableRoom<Slot>> slots_;
  std::size_t buckets_;
  std::size_t count_ = 0;
  std::vector<Slot> aside_;
  std::array<std::uint32_t, kTalonRoom + 1> below_{};
};

class Searcher {
 public:
  // A `shake` other than 0 shakes the promise of each move by an amount of its own.
  Searcher(int drawCount, const SolveBudget& budget, std::size_t breadth, std::uint64_t shake)
      : draw_(std::max(drawCount, 1)),
        budget_(budget),
        breadth_(breadth),
        shake_(shake),
        seen_(draw_) {
    start_ = std::chrono::steady_clock::now();
  }

  // True when a winning line was found: then `path` holds it. Depth first, on a stack of its own,
  // as a line can run deep.
  bool Run(const State& start) {
    root_.state = start;
    KeyFully(root_.state);
    root_.steps.clear();
    Reach(root_, kEveryColumn);
    path = root_.steps;
    if (Enter(root_) == Outcome::won)
      return true;
    while (depth_ > 0 && !outOfBudget) {
      Frame& top = *frames_[depth_ - 1];
      if (top.next == top.moves) {
        seen_.Finish(top.layout, nodes - top.nodesBefore);
        --depth_;
        continue;
      }
      if (Enter(top.children[top.next++]) == Outcome::won) {
        // The line is the steps to each board on the stack, the one that won last.
        for (std::size_t d = 0; d < depth_; ++d) {
          const Frame& frame = *frames_[d];
          const std::vector<Step>& steps = frame.children[frame.next - 1].steps;
          path.insert(path.end(), steps.begin(), steps.end());
        }
        return true;
      }
    }
    return false;
  }

  std::vector<Step> path;
  std::int64_t nodes = 0;
  bool outOfBudget = false;

 private:
  // A board a move leads to, its safe moves played: the steps there and its layout.
  struct Child {
    State state;
    std::vector<Step> steps;
    std::uint64_t layout = 0;
    bool finished = false;
  };

  // A board on the search's path, kept from one visit of its depth to the next so that its moves'
  // room is not given back.
  struct Frame {
    // The boards the moves tried lead to, all made ready on entry: their places in the table are
    // then on their way from memory together, well before the first is asked for.
    std::vector<Child> children;
    std::size_t moves = 0;  // the candidates tried
    std::size_t next = 0;   // the next candidate to try
    std::uint64_t layout = 0;
    std::int64_t nodesBefore = 0;
  };

  enum class Outcome { won, dead, entered };

  // The board the move leads to from the board given, whose safe moves were all played: only
  // what the move changes can make others.
  void Reach(const State& state, const Candidate& move, Child& child) {
    // In two halves: whole, a board this size is copied with a string instruction, which costs
    // more than the moves each half is copied with.
    constexpr std::size_t half = sizeof(State) / 2;
    std::memcpy(static_cast<void*>(&child.state), &state, half);
    std::memcpy(reinterpret_cast<char*>(&child.state) + half,
                reinterpret_cast<const char*>(&state) + half, sizeof(State) - half);
    child.steps.clear();
    std::uint32_t changed = 0;
    for (const Step& step : move.steps) {
      Play(child.state, step);
      child.steps.push_back(step);
      if (step.from == Place::foundation || step.to == Place::foundation)
        changed = kEveryColumn;
      if (step.from == Place::column)
        changed |= 1u << step.fromIndex;
      changed |= 1u << step.toColumn;
    }
    Reach(child, changed);
  }

  // Plays the board's safe moves, looking first at the columns `changed`, and asks the table for
  // its layout's place.
  void Reach(Child& child, std::uint32_t changed) {
    PlaySafeMoves(child.state, child.steps, changed);
    child.finished = IsFinished(child.state);
    if (!child.finished) {
      child.layout = Layout(child.state);
      seen_.Prefetch(child.layout);
    }
  }

  // A finished board wins, a board seen before (or past the budget) is dead, any other goes on
  // the path with its moves.
  Outcome Enter(const Child& child) {
    if (child.finished)
      return Outcome::won;
    if (!seen_.Add(child.layout, Drawn(child.state)) || OverBudget())
      return Outcome::dead;
    if (depth_ == frames_.size())
      frames_.push_back(std::make_unique<Frame>());
    Frame& frame = *frames_[depth_++];
    frame.next = 0;
    frame.layout = child.layout;
    frame.nodesBefore = nodes;
    candidates_.clear();
    Generate(child.state, candidates_);
    // The most promising first; equals keep the order they were found in. The moves are put in
    // order by their promises and places in the list, which costs less than moving them.
    order_.resize(candidates_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) {
      const int promise = candidates_[i].promise;
      std::size_t j = i;
      for (; j > 0 && order_[j - 1].first < promise; --j)
        order_[j] = order_[j - 1];
      order_[j] = {promise, i};
    }
    frame.moves = std::min(candidates_.size(), breadth_);
    if (frame.children.size() < frame.moves)
      frame.children.resize(frame.moves);
    for (std::size_t at = 0; at < frame.moves; ++at)
      Reach(child.state, candidates_[order_[at].second], frame.children[at]);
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

  // Whether the card, which its foundation takes and which lies on a face-up card, loses nothing
  // by going up: it can come back down onto that card whenever wanted. It would only ever have
  // to lie bare on a column for the card under it on its foundation to come out, and that card
  // (and any under it) is never wanted back when the cards it could take are up, and those they
  // could take.
  static bool Parked(const State& state, int card) {
    return RankOf(card) <= 2 || NeverWantedBack(state, card - 1);
  }

  static bool FoundationTakes(const State& state, int card) {
    return state.foundation[static_cast<std::size_t>(SuitOf(card))] == RankOf(card) - 1;
  }

  void TurnOver(State& state, std::size_t c) const {
    Column& column = state.columns[c];
    if (column.size != 0 && column.down == column.size) {
      --column.down;
      const std::uint8_t card = column.cards[column.down];
      state.columnKeys[c] ^= keys_.faceDown[card][column.down] ^ keys_.faceUp[card][column.down];
      state.faceUp |= Bit(card);
    }
  }

  // Takes column c's top card off, or puts a face-up card on.
  void Lift(State& state, std::size_t c) const {
    Column& column = state.columns[c];
    --column.size;
    const std::uint8_t card = column.cards[column.size];
    state.columnKeys[c] ^= keys_.faceUp[card][column.size];
    state.faceUp &= ~Bit(card);
  }
  void Lay(State& state, std::size_t c, std::uint8_t card) const {
    Column& column = state.columns[c];
    state.columnKeys[c] ^= keys_.faceUp[card][column.size];
    state.at[card] = static_cast<std::uint8_t>(c << 5 | column.size);
    column.cards[column.size++] = card;
  }

  // Column tops that will never be wanted again, or that lose nothing by going up, go up at once;
  // cycle cards do not, as taking one out of the cycle changes which of the others a pass can
  // reach. While no foundation changes, a top that was not played stays so: only the columns
  // `changed` since the safe moves were last played are looked at, until a card goes up.
  void PlaySafeMoves(State& state, std::vector<Step>& steps, std::uint32_t changed) const {
    for (bool played = true; played; changed = kEveryColumn) {
      played = false;
      for (std::uint32_t left = changed; left != 0; left &= left - 1) {
        const auto c = static_cast<std::size_t>(std::countr_zero(left));
        Column& column = state.columns[c];
        if (column.size == 0)
          continue;
        const int card = column.Top();
        if (!FoundationTakes(state, card) ||
            !(NeverWantedBack(state, card) ||
              (column.size - 1 > column.down && Parked(state, card))))
          continue;
        Step step{static_cast<std::uint8_t>(card),
                  Place::column,
                  Place::foundation,
                  static_cast<std::uint8_t>(c),
                  static_cast<std::uint8_t>(column.size - 1),
                  0};
        Play(state, step);
        steps.push_back(step);
        played = true;
        left |= kEveryColumn & ~((2u << c) - 1);  // a foundation changed: the columns after too
      }
    }
  }

  void Play(State& state, const Step& step) const {
    const auto card = step.card;
    switch (step.from) {
      case Place::cycle: {
        const std::size_t at = step.fromIndex;
        std::copy(state.cycle.begin() + at + 1, state.cycle.begin() + state.cycleSize,
                  state.cycle.begin() + at);
        --state.cycleSize;
        state.drawn = static_cast<std::uint8_t>(at);
        state.cycleKey ^= keys_.cycle[card];
        break;
      }
      case Place::column: {
        Column& from = state.columns[step.fromIndex];
        if (step.to == Place::column) {
          std::uint64_t& fromKey = state.columnKeys[step.fromIndex];
          for (std::size_t i = step.cardIndex; i < from.size; ++i) {
            fromKey ^= keys_.faceUp[from.cards[i]][i];
            Lay(state, step.toColumn, from.cards[i]);
          }
          from.size = step.cardIndex;
          TurnOver(state, step.fromIndex);
          return;
        }
        assert(step.cardIndex + 1u == from.size);  // only a top goes up
        Lift(state, step.fromIndex);
        TurnOver(state, step.fromIndex);
        break;
      }
      case Place::foundation:
        --state.foundation[static_cast<std::size_t>(SuitOf(card))];
        break;
    }
    if (step.to == Place::foundation) {
      ++state.foundation[static_cast<std::size_t>(SuitOf(card))];
    } else {
      Lay(state, step.toColumn, card);
      state.faceUp |= Bit(card);
    }
  }

  // A board from outside has its keys and its cards' places worked out in full; the moves keep
  // them from then on.
  void KeyFully(State& state) const {
    state.faceUp = 0;
    for (std::size_t c = 0; c < state.columns.size(); ++c) {
      const Column& column = state.columns[c];
      std::uint64_t& key = state.columnKeys[c];
      key = 0;
      for (std::size_t i = 0; i < column.size; ++i) {
        const std::uint8_t card = column.cards[i];
        key ^= (i < column.down ? keys_.faceDown : keys_.faceUp)[card][i];
        state.at[card] = static_cast<std::uint8_t>(c << 5 | i);
        state.faceUp |= Cards{i >= column.down} << card;
      }
    }
    state.cycleKey = 0;
    for (std::size_t i = 0; i < state.cycleSize; ++i)
      state.cycleKey ^= keys_.cycle[state.cycle[i]];
  }

  // The key of the board's layout, with its columns in any order. The cycle is always the deal's
  // cycle less the cards played from it, so the cards left in it say it all.
  static std::uint64_t Layout(const State& state) {
    std::uint64_t key = 0;
    for (const std::uint64_t columnKey : state.columnKeys)
      key += Mix(columnKey);
    return key ^ state.cycleKey;
  }

  // The cards drawn, as far as they change what can be reached: a multiple of the draw, or the
  // whole cycle, reaches what a fresh pass reaches (0).
  int Drawn(const State& state) const {
    const bool fresh = state.drawn % draw_ == 0 || state.drawn == state.cycleSize;
    return fresh ? 0 : state.drawn;
  }

  // The cycle positions whose card can come to the waste's top, with the taps it takes: the
  // top itself, the rest of this pass, then a pass from the start. Returns the positions as bits,
  // for going through them alone.
  std::uint32_t Reachable(const State& state, std::array<int, kTalonRoom + 1>& taps) const {
    taps.fill(-1);
    std::uint32_t reached = 0;
    const int size = state.cycleSize;
    int at = state.drawn;
    int count = 0;
    if (at > 0) {
      taps[static_cast<std::size_t>(at)] = 0;
      reached |= 1u << at;
    }
    while (at < size) {
      at = std::min(at + draw_, size);
      taps[static_cast<std::size_t>(at)] = ++count;
      reached |= 1u << at;
    }
    ++count;  // the tap that recycles
    for (at = 0; at < size;) {
      at = std::min(at + draw_, size);
      ++count;
      if (taps[static_cast<std::size_t>(at)] < 0)
        taps[static_cast<std::size_t>(at)] = count;
      reached |= 1u << at;
    }
    return reached;
  }

  // The steps that a move is made for, played after it.
  using FollowUp = FixedVector<Step, 2>;

  static void Offer(Candidates& out, int promise, std::initializer_list<Step> steps,
                    const FollowUp& then = {}) {
    Candidate& move = out.emplace_back();
    for (const Step& step : steps)
      move.steps.push_back(step);
    for (const Step& step : then)
      move.steps.push_back(step);
    move.promise = promise;
  }

  void Generate(const State& state, Candidates& out) const {
    // By card, as bits, the cards their foundations take: asked of nearly every card below.
    // And the cards on the foundations, and their tops.
    Cards goingUp = 0;
    Cards onFoundations = 0;
    Cards foundationTops = 0;
    for (int suit = 0; suit < CARDS_COLORS; ++suit) {
      const int onFoundation = state.foundation[static_cast<std::size_t>(suit)];
      const int first = suit * CARDS_IN_COLOR;
      goingUp |= Cards{onFoundation < kKing} << (first + onFoundation);
      onFoundations |= ((Cards{1} << onFoundation) - 1) << first;
      foundationTops |= (Cards{onFoundation > 0} << (first + onFoundation)) >> 1;
    }
    const auto goesUp = [goingUp](int card) { return Has(goingUp, card); };
    // By card, the columns that take it: the two cards that fit on each top, and the Kings onto
    // the first empty column only (the others would give the same board).
    std::array<std::uint8_t, CARDS_IN_DECK> takers{};
    Cards wanted = 0;  // the cards some column takes
    bool anyEmpty = false;
    for (int c = 0; c < NUMBER_OF_TABLEAUS; ++c) {
      const Column& column = state.columns[static_cast<std::size_t>(c)];
      const auto bit = static_cast<std::uint8_t>(1u << c);
      if (column.size == 0) {
        if (!anyEmpty) {
          for (int suit = 0; suit < CARDS_COLORS; ++suit)
            takers[static_cast<std::size_t>(suit * CARDS_IN_COLOR + kKing - 1)] |= bit;
          wanted |= kAces << (kKing - 1);  // the Kings
        }
        anyEmpty = true;
        continue;
      }
      const int top = column.Top();
      const int rank = RankOf(top);
      if (rank == 1)
        continue;
      const int first = IsRed(SuitOf(top)) ? 0 : 1;
      const int one = first * CARDS_IN_COLOR + rank - 2;
      const int other = (3 - first) * CARDS_IN_COLOR + rank - 2;
      takers[static_cast<std::size_t>(one)] |= bit;
      takers[static_cast<std::size_t>(other)] |= bit;
      wanted |= Bit(one) | Bit(other);
    }
    const auto columnsTaking = [&](int card, int except, auto&& each) {
      unsigned mask = takers[static_cast<std::size_t>(card)];
      if (except >= 0)
        mask &= ~(1u << except);
      for (; mask != 0; mask &= mask - 1) {
        const int c = std::countr_zero(mask);
        each(c, state.columns[static_cast<std::size_t>(c)].size == 0);
      }
    };

    std::array<int, kTalonRoom + 1> taps;
    const std::uint32_t reachable = Reachable(state, taps);
    // The cards the search will play onto a column now (`movable`): those a pass reaches, the
    // face-up ones (a run taken off a face-up card only as below), and the foundations' tops that
    // some movable card can then be played onto (a card comes down from its foundation for
    // nothing else). Of them, `unpinned` need not be taken off a face-up card: only they can be
    // the twin a run makes room for, as a twin on a face-up card lies on the very card the run
    // would go to. All by card, as bits.
    Cards movable = 0;
    Cards unpinned = 0;
    // Where each card that can be played is, for the moves made two steps in one.
    std::array<std::uint8_t, CARDS_IN_DECK> cycleAt{};  // its cycle position + 1
    const auto columnAt = [&state](std::size_t card) {
      return static_cast<std::uint8_t>(state.at[card] >> 5);
    };
    const auto indexAt = [&state](std::size_t card) {
      return static_cast<std::uint8_t>(state.at[card] & 31);
    };
    // A card on its own (a cycle card, a column's top) that its foundation takes goes up rather
    // than onto a column: from there it can come down onto the same place, so nothing is lost.
    for (std::uint32_t left = reachable; left != 0; left &= left - 1) {
      const auto at = static_cast<std::size_t>(std::countr_zero(left));
      const std::uint8_t card = state.cycle[at - 1];
      cycleAt[card] = static_cast<std::uint8_t>(at);
      movable |= Cards{!goesUp(card)} << card;
    }
    unpinned = movable;
    // The face-up cards, less the tops that go up: a top that goes up goes nowhere else.
    Cards tops = 0;
    Cards bare = 0;
    for (const Column& column : state.columns) {
      if (column.size > column.down) {
        tops |= Bit(column.Top());
        bare |= Bit(column.cards[column.down]);
      }
    }
    const Cards faceUp = state.faceUp & ~(tops & goingUp);
    unpinned |= bare & faceUp;
    // A face-up card is free when it is bare, or when the card under it goes up.
    Cards free = unpinned & faceUp;
    for (Cards left = goingUp & faceUp; left != 0; left &= left - 1) {
      const int card = std::countr_zero(left);
      const Column& column = state.columns[columnAt(static_cast<std::size_t>(card))];
      const std::size_t above = indexAt(static_cast<std::size_t>(card)) + 1u;
      if (above < column.size)
        free |= Bit(column.cards[above]) & faceUp;
    }
    movable |= free;
    const Cards waitingForTwin = faceUp & ~free;
    // By column, the places of the face-up cards that another column takes: the only ones that
    // have moves onto a column.
    std::array<std::uint32_t, NUMBER_OF_TABLEAUS> taken{};
    for (Cards left = wanted & faceUp; left != 0; left &= left - 1) {
      const auto card = static_cast<std::size_t>(std::countr_zero(left));
      const unsigned c = columnAt(card);
      if ((takers[card] & ~(1u << c)) != 0)
        taken[c] |= std::uint32_t{1} << indexAt(card);
    }
    const auto twinOf = [](int card) {
      return TwinSuit(SuitOf(card)) * CARDS_IN_COLOR + RankOf(card) - 1;
    };
    // A foundation card `takes` a card when one could be played onto it were it down: a movable
    // card, or one from deeper in a foundation that takes a card in turn (the cards above that
    // one coming down first, to let it out). Only the tops can come down now. Rank by rank
    // upwards, as the lower decide for the higher; above the highest foundation no card comes
    // down. A card waiting for its twin is free once the twin is unpinned, a top come down too.
    Cards takes = 0;
    movable |= waitingForTwin & Twins(unpinned);
    const int highest = *std::max_element(state.foundation.begin(), state.foundation.end());
    for (int rank = 2; rank <= highest; ++rank) {
      // Red cards take black ones, black ones red.
      const Cards lower = (movable | takes) >> (rank - 2);
      const Cards colours =
          ((lower & kBlackAces) != 0 ? kRedCards : 0) | ((lower & kRedAces) != 0 ? kBlackCards : 0);
      const Cards taking = onFoundations & colours & (kAces << (rank - 1));
      takes |= taking;
      const Cards comeDown = taking & foundationTops;
      movable |= comeDown | (waitingForTwin & Twins(comeDown));
      unpinned |= comeDown;
    }
    // The step that plays a movable card onto column `to` (which takes it), with its promise.
    const auto playOnto = [&](int card, int to, Step& step) {
      const auto at = static_cast<std::size_t>(card);
      step.card = static_cast<std::uint8_t>(card);
      step.to = Place::column;
      step.toColumn = static_cast<std::uint8_t>(to);
      if (cycleAt[at] != 0) {
        step.from = Place::cycle;
        step.fromIndex = static_cast<std::uint8_t>(cycleAt[at] - 1);
        return 45 * 64 - taps[cycleAt[at]];
      }
      if (state.foundation[static_cast<std::size_t>(SuitOf(card))] == RankOf(card)) {
        step.from = Place::foundation;
        return 10 * 64;
      }
      const Column& column = state.columns[columnAt(at)];
      step.from = Place::column;
      step.fromIndex = columnAt(at);
      step.cardIndex = indexAt(at);
      if (indexAt(at) == column.down)
        return (column.down > 0 ? 80 + column.down : 60) * 64;
      return 20 * 64;
    };
    // An empty column takes nothing but a King, so emptying one can wait until a King goes there:
    // the two are one move. The Kings for column `c` once emptied, each with its promise (not a
    // King that heads a column of its own: that move only renames the columns):
    const auto kingsInto = [&](int c, auto&& each) {
      for (int suit = 0; suit < CARDS_COLORS; ++suit) {
        const int king = suit * CARDS_IN_COLOR + kKing - 1;
        const auto at = static_cast<std::size_t>(king);
        if (!Has(unpinned, king) ||
            (cycleAt[at] == 0 && state.foundation[static_cast<std::size_t>(suit)] != kKing &&
             indexAt(at) == 0))
          continue;
        FollowUp then;
        then.push_back({});
        const int promise = playOnto(king, c, then.back());
        each(then, std::min(promise, 60 * 64) - 1);
      }
    };
    // Taking a run off a face-up card only frees that card: for its foundation, or for the run's
    // twin (same rank and colour) to lie on it. Until one of them goes there the move can wait, as
    // nothing but the twin can take the place it would go to; so the move and the use are one. A
    // twin that lies on a face-up card lies on that very place; one that heads a column leaves it
    // empty, for a King. The uses of the place that the run from `i` leaves in column `c`, each
    // with its promise:
    const auto usesOfPlaceLeft = [&](int c, int i, auto&& each) {
      const Column& column = state.columns[static_cast<std::size_t>(c)];
      const int below = column.cards[static_cast<std::size_t>(i - 1)];
      if (goesUp(below)) {
        FollowUp up;
        up.push_back({static_cast<std::uint8_t>(below), Place::column, Place::foundation,
                      static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(i - 1), 0});
        each(up, 70 * 64);
      }
      const int twin = twinOf(column.cards[static_cast<std::size_t>(i)]);
      if (Has(unpinned, twin)) {
        FollowUp then;
        then.push_back({});
        const Step& onto = then.back();
        const int promise = playOnto(twin, c, then.back());
        if (onto.from != Place::column || onto.cardIndex != 0) {
          each(then, promise - 1);
        } else {
          kingsInto(onto.fromIndex, [&](const FollowUp& king, int) {
            FollowUp both = then;
            both.push_back(king[0]);
            each(both, promise - 1);
          });
        }
      }
    };
    for (std::uint32_t left = reachable; left != 0; left &= left - 1) {
      const int at = std::countr_zero(left);
      const int cost = taps[static_cast<std::size_t>(at)];
      const int card = state.cycle[static_cast<std::size_t>(at - 1)];
      Step step{static_cast<std::uint8_t>(card),
                Place::cycle,
                Place::foundation,
                static_cast<std::uint8_t>(at - 1),
                0,
                0};
      if (goesUp(card)) {
        Offer(out, 90 * 64 - cost, {step});
        continue;
      }
      step.to = Place::column;
      columnsTaking(card, -1, [&](int c, bool empty) {
        step.toColumn = static_cast<std::uint8_t>(c);
        Offer(out, (empty ? 45 : 50) * 64 - cost, {step});
      });
    }

    for (int c = 0; c < NUMBER_OF_TABLEAUS; ++c) {
      const Column& column = state.columns[static_cast<std::size_t>(c)];
      if (column.size == 0)
        continue;
      const int top = column.Top();
      if (goesUp(top)) {
        Offer(out, 100 * 64,
              {{static_cast<std::uint8_t>(top), Place::column, Place::foundation,
                static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(column.size - 1), 0}});
      }
      for (std::uint32_t left = taken[static_cast<std::size_t>(c)]; left != 0; left &= left - 1) {
        const int i = std::countr_zero(left);
        const int card = column.cards[static_cast<std::size_t>(i)];
        const bool turnsOver = i == column.down && column.down > 0;
        const bool empties = i == 0;
        // A run off a face-up card goes with the use of the place it leaves.
        if (!turnsOver && !empties) {
          columnsTaking(card, c, [&](int d, bool) {
            const Step off{static_cast<std::uint8_t>(card),
                           Place::column,
                           Place::column,
                           static_cast<std::uint8_t>(c),
                           static_cast<std::uint8_t>(i),
                           static_cast<std::uint8_t>(d)};
            usesOfPlaceLeft(
                c, i, [&](const FollowUp& then, int promise) { Offer(out, promise, {off}, then); });
          });
          continue;
        }
        columnsTaking(card, c, [&](int d, bool empty) {
          // A whole column onto an empty one only renames the columns.
          if (empty && empties)
            return;
          const Step step{static_cast<std::uint8_t>(card),
                          Place::column,
                          Place::column,
                          static_cast<std::uint8_t>(c),
                          static_cast<std::uint8_t>(i),
                          static_cast<std::uint8_t>(d)};
          if (turnsOver) {
            Offer(out, (80 + column.down) * 64, {step});
            return;
          }
          kingsInto(c,
                    [&](const FollowUp& then, int promise) { Offer(out, promise, {step}, then); });
        });
      }
    }

    for (int suit = 0; suit < CARDS_COLORS; ++suit) {
      const int onFoundation = state.foundation[static_cast<std::size_t>(suit)];
      if (onFoundation == 0)
        continue;
      const int card = suit * CARDS_IN_COLOR + onFoundation - 1;
      // A card comes down only to take a card that can be played onto it now, or to let the card
      // under it out, when that one (or one under it) takes a card and has a place to go to now:
      // a column's top, or a foundation card that comes down for it. Any other move can come
      // first, as the card down takes nothing else and only covers the column it lies on. And a
      // card that would go straight back up is never wanted down.
      const int rank = RankOf(card);
      const int first = IsRed(suit) ? 0 : 1;
      bool lowerGoes =
          (takes >> (suit * CARDS_IN_COLOR) & ((Cards{1} << (onFoundation - 1)) - 1)) != 0;
      lowerGoes = lowerGoes && (takers[static_cast<std::size_t>(card - 1)] != 0 ||
                                state.foundation[static_cast<std::size_t>(first)] >= rank ||
                                state.foundation[static_cast<std::size_t>(3 - first)] >= rank);
      if (!Has(takes, card) && !lowerGoes)
        continue;
      if (NeverWantedBack(state, card))  // which reads the other suits' foundations alone
        continue;
      // So the two are one move, or the card comes down alone for the one under it.
      columnsTaking(card, -1, [&](int c, bool) {
        const Step comesDown{
            static_cast<std::uint8_t>(card), Place::foundation, Place::column, 0, 0,
            static_cast<std::uint8_t>(c)};
        if (lowerGoes)
          Offer(out, 5 * 64, {comesDown});
        for (const int other : {first, 3 - first}) {
          const int onto = other * CARDS_IN_COLOR + rank - 2;
          if (!Has(movable, onto))
            continue;
          Step then;
          const int promise = std::min(playOnto(onto, c, then), 45 * 64) - 1;
          const int down = then.from == Place::column ? state.columns[then.fromIndex].down : 0;
          if (then.from != Place::column || (then.cardIndex == down && down > 0)) {
            Offer(out, promise, {comesDown, then});
            continue;
          }
          // A card that leaves a column empty, or a face-up card bare, goes for what the place it
          // leaves is then used for, as from one column to another.
          const auto andThen = [&](const FollowUp& last, int) {
            // A King come down is no longer on its foundation.
            if (std::none_of(last.begin(), last.end(),
                             [&](const Step& step) { return step.card == card; }))
              Offer(out, promise, {comesDown, then}, last);
          };
          if (then.cardIndex == 0)
            kingsInto(then.fromIndex, andThen);
          else
            usesOfPlaceLeft(then.fromIndex, then.cardIndex, andThen);
        }
      });
    }

    if (shake_ != 0) {
      for (Candidate& move : out) {
        const Step& step = move.steps[0];
        const std::uint64_t which = step.card | std::uint64_t{step.toColumn} << 8 |
                                    std::uint64_t{step.to == Place::foundation} << 16 |
                                    std::uint64_t{move.steps.size()} << 24;
        move.promise += static_cast<int>(Mix(shake_ << 32 ^ which) % kShake);
      }
    }
  }

  const Keys& keys_ = TheKeys();
  int draw_;
  SolveBudget budget_;
  std::size_t breadth_;
  std::uint64_t shake_;
  std::chrono::steady_clock::time_point start_;
  // Each frame on its own, so that it keeps its place while frames are added.
  std::vector<std::unique_ptr<Frame>> frames_;
  std::size_t depth_ = 0;  // the frames in use
  SeenTable seen_;
  Child root_;
  // The moves of the board being entered, and their order.
  Candidates candidates_;
  std::vector<std::pair<int, std::size_t>> order_;
};

// Whether some column cards can never leave their columns, so that the board cannot be won. Only
// cards nothing under them can carry away count: the face-down ones and the lowest face-up card of
// each column. Take a set of them and the moment just before the first of them leaves: every card
// under one of the set (`covered`) still lies where it lies now. The card can leave for its
// foundation only once every card of its suit below it has gone up, none of them covered; or onto
// a card of the other colour one rank up lying on top of a column. A column card can lie on top
// only while uncovered; a card of the cycle or a foundation only once it has been played onto a
// card that could, or a King onto an empty column. If no card of the set can leave so, none ever
// leaves. Aces always can go; Kings are left out, as an empty column takes them. The largest such
// set: start from every card that counts and drop those with a way out, until none is left to drop.
bool HasCardsThatCannotLeave(const State& state) {
  constexpr int kNowhere = -1;
  std::array<int, CARDS_IN_DECK> columnOf;
  std::array<int, CARDS_IN_DECK> indexOf{};
  std::array<bool, CARDS_IN_DECK> held{};
  columnOf.fill(kNowhere);
  for (int c = 0; c < NUMBER_OF_TABLEAUS; ++c) {
    const Column& column = state.columns[static_cast<std::size_t>(c)];
    for (int i = 0; i < column.size; ++i) {
      const auto card = static_cast<std::size_t>(column.cards[static_cast<std::size_t>(i)]);
      columnOf[card] = c;
      indexOf[card] = i;
      const int rank = RankOf(static_cast<int>(card));
      held[card] = i <= column.down && rank != 1 && rank != kKing;
    }
  }
  const auto otherColour = [](int card, int rank) {
    const int first = IsRed(SuitOf(card)) ? 0 : 1;
    return std::array<std::size_t, 2>{
        static_cast<std::size_t>(first * CARDS_IN_COLOR + rank - 1),
        static_cast<std::size_t>((3 - first) * CARDS_IN_COLOR + rank - 1)};
  };
  for (bool dropped = true; dropped;) {
    dropped = false;
    // In each column, the highest card of the set: everything under it stays covered.
    std::array<int, NUMBER_OF_TABLEAUS> highest;
    highest.fill(kNowhere);
    for (int card = 0; card < CARDS_IN_DECK; ++card) {
      if (held[static_cast<std::size_t>(card)]) {
        auto& top = highest[static_cast<std::size_t>(columnOf[static_cast<std::size_t>(card)])];
        top = std::max(top, indexOf[static_cast<std::size_t>(card)]);
      }
    }
    const auto covered = [&](int card) {
      const int at = columnOf[static_cast<std::size_t>(card)];
      return at != kNowhere &&
             indexOf[static_cast<std::size_t>(card)] < highest[static_cast<std::size_t>(at)];
    };
    // Which cards can come to lie on top of a column meanwhile: from the Kings down, as a card
    // out of the columns needs a card one rank up to be played onto.
    std::array<bool, CARDS_IN_DECK> canBeTop{};
    for (int rank = kKing; rank >= 1; --rank) {
      for (int suit = 0; suit < CARDS_COLORS; ++suit) {
        const int card = suit * CARDS_IN_COLOR + rank - 1;
        bool can = rank == kKing;
        if (columnOf[static_cast<std::size_t>(card)] != kNowhere) {
          can = !covered(card);
        } else if (rank != kKing) {
          const auto onto = otherColour(card, rank + 1);
          can = canBeTop[onto[0]] || canBeTop[onto[1]];
        }
        canBeTop[static_cast<std::size_t>(card)] = can;
      }
    }
    for (int card = 0; card < CARDS_IN_DECK; ++card) {
      if (!held[static_cast<std::size_t>(card)])
        continue;
      const int suit = SuitOf(card);
      const int rank = RankOf(card);
      bool homeBlocked = false;
      for (int below = state.foundation[static_cast<std::size_t>(suit)] + 1; below < rank; ++below)
        homeBlocked = homeBlocked || covered(suit * CARDS_IN_COLOR + below - 1);
      const auto onto = otherColour(card, rank + 1);
      if (!homeBlocked || canBeTop[onto[0]] || canBeTop[onto[1]]) {
        held[static_cast<std::size_t>(card)] = false;
        dropped = true;
      }
    }
  }
  return std::any_of(held.begin(), held.end(), [](bool card) { return card; });
}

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
  if (HasCardsThatCannotLeave(*state)) {
    solution.verdict = Verdict::unwinnable;
    return solution;
  }
  // First the two most promising moves of each board alone, on a share of the budget: most
  // winnable deals are won so, long before a search of every move would come round to the line.
  // The share goes to a few such searches, all but the first with their promises shaken: where
  // the first misses, one of the others often falls on a line that wins. Then every move, which
  // alone can show a deal unwinnable.
  const auto began = std::chrono::steady_clock::now();
  SolveBudget narrow;
  narrow.nodes = (budget.nodes ? *budget.nodes / kNarrowShare : kMostNarrowNodes) / kNarrowPasses;
  if (budget.time)
    narrow.time = *budget.time / (kNarrowShare * kNarrowPasses);
  for (int pass = 0; pass < kNarrowPasses; ++pass) {
    Searcher quick(board.drawCount, narrow, kNarrowBreadth, static_cast<std::uint64_t>(pass));
    const bool won = quick.Run(*state);
    solution.nodes += quick.nodes;
    if (won) {
      solution.verdict = Verdict::won;
      solution.line = LineOf(board, quick.path);
      return solution;
    }
  }
  SolveBudget rest = budget;
  if (rest.nodes)
    rest.nodes = std::max<std::int64_t>(1, *rest.nodes - solution.nodes);
  if (rest.time) {
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - began);
    rest.time = std::max(std::chrono::milliseconds(1), *rest.time - spent);
  }
  Searcher searcher(board.drawCount, rest, kEveryMove, 0);
  const bool won = searcher.Run(*state);
  solution.nodes += searcher.nodes;
  if (won) {
    solution.verdict = Verdict::won;
    solution.line = LineOf(board, searcher.path);
  } else {
    solution.verdict = searcher.outOfBudget ? Verdict::unknown : Verdict::unwinnable;
  }
  return solution;
}

}  // namespace klondike
