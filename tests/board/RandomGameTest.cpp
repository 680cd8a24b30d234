// Games of random player actions through the headless runner: whatever a finger or a key does,
// and whenever, the board must come back to rest as BoardAtRest.h describes.
//
// BRINDLE_RANDOM_SEED (the first seed), BRINDLE_RANDOM_GAMES and BRINDLE_RANDOM_ACTIONS (per
// game) size a run, which is split into slices that ctest runs side by side. A failing game is
// cut down to a short script that still fails the same way, printed ready to replay with
// brindle-sim. tools/soak plays a large range on every core.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/BoardProbe.h"
#include "app/ScenarioRunner.h"
#include "board/BoardManager.h"
#include "board/Card.h"
#include "board/Tableau.h"
#include "tests/board/BoardAtRest.h"

namespace {

using Script = std::vector<std::string>;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

std::uint64_t FromEnvironment(const char* name, std::uint64_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 10) : fallback;
}

// The check, where the board comes to rest: these lines, each followed by what it must find.
constexpr std::string_view kSettle = "settle";
constexpr int kMatchLength = 86400;
constexpr std::string_view kLabelsLand = "wait 1.5";

// The runner refuses a line aimed at what a press cannot reach now (a stock under flying cards,
// a table with no room left): a finger would have found nothing there, so the line is left out.
bool Unreachable(const std::string& error) {
  return error.find("has no visible point") != std::string::npos ||
         error.find("no empty space") != std::string::npos;
}

// A failure's kind: its text with numbers and card names blanked and each reason said once, so
// a shorter script that breaks the same thing with other cards still counts as the same failure.
std::string KindOf(const std::string& text) {
  static const std::regex line("^line [0-9]+: ");
  static const std::regex card("[a-z]+_[A-Z][a-z]+");
  static const std::regex number("-?[0-9]+(\\.[0-9]+)?(e[-+]?[0-9]+)?");
  std::istringstream reasons(std::regex_replace(
      std::regex_replace(std::regex_replace(text, line, ""), card, "CARD"), number, "N"));
  std::vector<std::string> said;
  std::string kind;
  for (std::string reason; std::getline(reasons, reason, ',');) {
    reason.erase(0, reason.find_first_not_of(' '));
    if (std::find(said.begin(), said.end(), reason) != said.end())
      continue;
    kind += (kind.empty() ? "" : ", ") + reason;
    said.push_back(reason);
  }
  return kind;
}

// Every run plays in a child process, so that a crash or a hang fails one game as a broken check
// does, instead of ending every game after it. The child reports on a pipe, a record a line, and
// reports each line of the script before it runs it: a crash still leaves the script to it.
class Reporter {
 public:
  explicit Reporter(int pipe) : pipe_(pipe) {}
  void Runs(std::string_view line) { Send('+', line); }
  void LeftOut() { Send('-', ""); }
  // What went wrong, after how many of the lines: the check that found it is not among them.
  void Failed(const std::string& text, std::size_t lines) {
    Send('!', text);
    Send('=', std::to_string(lines));
  }
  void Progress(bool won, int deepest) {
    Send('w', won ? "1" : "0");
    Send('d', std::to_string(deepest));
  }

 private:
  void Send(char tag, std::string_view text) const {
    std::string record = tag + std::string(text);
    std::replace(record.begin(), record.end(), '\n', ' ');
    record += '\n';
    for (std::size_t sent = 0; sent < record.size();) {
      const ssize_t n = write(pipe_, record.data() + sent, record.size() - sent);
      if (n <= 0)
        _exit(3);
      sent += static_cast<std::size_t>(n);
    }
  }
  int pipe_;
};

struct Failure {
  std::string text;
  Script lines;  // the script up to the failure, without the check that found it
};
struct Outcome {
  std::optional<Failure> failure;
  bool won = false;
  int deepest = 0;  // the most cards on the foundations
  Seconds took{};
};

// Runs `play` in a child and reads its report. A child still running after `limit` is taken
// for hung. `quiet` silences the child's error output: a replay's sanitizer report would only
// repeat the first run's.
Outcome Isolated(const std::function<void(Reporter&)>& play, Seconds limit, bool quiet) {
  const auto start = Clock::now();
  int pipe[2];
  if (::pipe(pipe) != 0)
    return {Failure{std::string("no pipe: ") + std::strerror(errno), {}}};
  std::fflush(nullptr);
  std::cout.flush();
  const pid_t child = fork();
  if (child < 0) {
    close(pipe[0]);
    close(pipe[1]);
    return {Failure{std::string("no child process: ") + std::strerror(errno), {}}};
  }
  if (child == 0) {
    close(pipe[0]);
    if (quiet)
      std::freopen("/dev/null", "w", stderr);
    alarm(static_cast<unsigned>(std::ceil(limit.count())));
    Reporter reporter(pipe[1]);
    play(reporter);
    _exit(0);
  }
  close(pipe[1]);
  std::string records;
  char buffer[4096];
  for (ssize_t n; (n = read(pipe[0], buffer, sizeof buffer)) > 0;)
    records.append(buffer, static_cast<std::size_t>(n));
  close(pipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  Outcome outcome;
  outcome.took = Clock::now() - start;
  Script lines;
  std::optional<std::string> text;
  std::size_t before = 0;
  std::istringstream in(records);
  for (std::string record; std::getline(in, record);) {
    const std::string value = record.substr(1);
    switch (record[0]) {
      case '+':
        lines.push_back(value);
        break;
      case '-':
        lines.pop_back();
        break;
      case '!':
        text = value;
        break;
      case '=':
        before = std::stoul(value);
        break;
      case 'w':
        outcome.won = value == "1";
        break;
      case 'd':
        outcome.deepest = std::stoi(value);
        break;
    }
  }
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
    outcome.failure = Failure{"hangs: still running after " +
                                  std::to_string(static_cast<int>(std::ceil(limit.count()))) + " s",
                              lines};
  } else if (WIFSIGNALED(status)) {
    outcome.failure = Failure{std::string("crashes: ") + strsignal(WTERMSIG(status)), lines};
  } else if (WEXITSTATUS(status) != 0) {
    outcome.failure = Failure{"exits with status " + std::to_string(WEXITSTATUS(status)), lines};
  } else if (text) {
    lines.resize(before);
    outcome.failure = Failure{*text, lines};
  }
  return outcome;
}

// One runner from a fresh start, telling its reporter each line it runs and what goes wrong.
class Session {
 public:
  Session(std::uint64_t seed, Reporter& reporter)
      : runner_(Options(seed), out_), reporter_(reporter) {}

  // False once the runner has refused the line, which is reported.
  bool Run(std::string_view line) {
    if (const std::optional<std::string> refused = Attempt(line)) {
      reporter_.Failed(*refused, lines_);
      return false;
    }
    return true;
  }

  // False once the board at rest is found wrong, which is reported.
  bool Check() {
    const std::size_t before = lines_;
    if (const std::optional<std::string> wrong = FindWrong()) {
      reporter_.Failed(*wrong, before);
      return false;
    }
    return true;
  }

  const platform::Engine& GetEngine() { return runner_.GetEngine(); }

 private:
  static ScenarioOptions Options(std::uint64_t seed) {
    ScenarioOptions options;
    options.seed = seed;
    // A match that outlasts every game played here: the time-up would end the play halfway.
    options.matchLength = kMatchLength;
    return options;
  }

  // The runner's refusal, if it refuses the line; a line aimed at what cannot be reached is left
  // out of the script.
  std::optional<std::string> Attempt(std::string_view line) {
    reporter_.Runs(line);
    const bool ran = runner_.Run(line);
    if (!ran && Unreachable(runner_.Error())) {
      reporter_.LeftOut();
      return std::nullopt;
    }
    ++lines_;
    return ran ? std::nullopt : std::optional(runner_.Error());
  }

  // Settles and checks the board at rest, then lets the score labels land and checks the score
  // shown and the cards: a pile may still be locked a moment after its cards have stopped.
  std::optional<std::string> FindWrong() {
    if (std::optional<std::string> refused = Attempt(kSettle))
      return refused;
    const platform::Engine& engine = runner_.GetEngine();
    if (const testing::AssertionResult ok = LegalPosition(engine); !ok)
      return ok.message();
    if (const testing::AssertionResult ok = NothingPending(engine); !ok)
      return ok.message();
    if (std::optional<std::string> refused = Attempt(kLabelsLand))
      return refused;
    if (const testing::AssertionResult ok = ScoreShown(); !ok)
      return ok.message();
    if (const testing::AssertionResult ok = CardsAtRest(engine); !ok)
      return ok.message();
    return std::nullopt;
  }

  std::ostringstream out_;
  ScenarioRunner runner_;
  Reporter& reporter_;
  std::size_t lines_ = 0;
};

// The script's lines and then the check, from a fresh start.
Outcome Replay(std::uint64_t seed, const Script& lines, Seconds limit) {
  return Isolated(
      [&](Reporter& reporter) {
        Session session(seed, reporter);
        for (const std::string& line : lines) {
          if (!session.Run(line))
            return;
        }
        session.Check();
      },
      limit, true);
}

// Frames stepped by one line or by two in a row are the same frames.
Script Joined(const Script& lines) {
  Script joined;
  for (const std::string& line : lines) {
    if (line.starts_with("frames ") && !joined.empty() && joined.back().starts_with("frames ")) {
      joined.back() = "frames " + std::to_string(std::stoi(joined.back().substr(7)) +
                                                 std::stoi(line.substr(7)));
    } else {
      joined.push_back(line);
    }
  }
  return joined;
}

// A failure cut down: runs of lines deleted, halving their length down to single lines, each
// deletion kept if a replay still fails the same way; until the deadline, and 300 replays at most.
struct Shrunk {
  Failure failure;
  int replays = 0;
};
Shrunk Shrink(std::uint64_t seed, Failure failure, Seconds limit, Clock::time_point deadline) {
  constexpr int kMaxReplays = 300;
  const std::string kind = KindOf(failure.text);
  Shrunk shrunk{std::move(failure), 0};
  const auto more = [&] { return shrunk.replays < kMaxReplays && Clock::now() < deadline; };
  Script& lines = shrunk.failure.lines;
  for (std::size_t chunk = lines.size() / 2; chunk > 0 && more();) {
    bool cut = false;
    for (std::size_t start = 0; start < lines.size() && more();) {
      Script candidate = lines;
      const auto from = candidate.begin() + static_cast<std::ptrdiff_t>(start);
      candidate.erase(from,
                      from + static_cast<std::ptrdiff_t>(std::min(chunk, lines.size() - start)));
      ++shrunk.replays;
      Outcome again = Replay(seed, Joined(candidate), limit);
      if (again.failure && KindOf(again.failure->text) == kind) {
        shrunk.failure = std::move(*again.failure);
        cut = true;
      } else {
        start += chunk;
      }
    }
    // Single lines go round again while a round still cuts one: a cut can free another.
    if (chunk > 1 || !cut)
      chunk /= 2;
  }
  return shrunk;
}

// The failure as a report: its kind, and the shortest script found with what it breaks, as a
// shell command that replays it; past the deadline, how to cut it down alone. `took` is how long
// the game ran: a replay runs no longer, unless it hangs.
std::string Report(std::uint64_t seed, int actions, const Failure& failure, Seconds took,
                   Clock::time_point deadline) {
  const std::string kind = KindOf(failure.text);
  std::ostringstream report;
  report << "seed " << seed << " fails: " << kind << "\n";
  if (Clock::now() >= deadline) {
    report << failure.text << "\n(not cut down, for lack of time: BRINDLE_RANDOM_SEED=" << seed
           << " BRINDLE_RANDOM_GAMES=1 BRINDLE_RANDOM_ACTIONS=" << actions
           << " build/release/tests/board_RandomGameTest cuts it)\n";
    return report.str();
  }
  Script lines = Joined(failure.lines);
  // A hung game's time says nothing: the lines before the last one time a replay.
  if (kind.starts_with("hangs") && !lines.empty())
    took = Replay(seed, Script(lines.begin(), lines.end() - 1), took).took;
  const Seconds limit = 3 * took + Seconds(1);
  Outcome again = Replay(seed, lines, limit);
  Shrunk shrunk{failure, 1};
  if (!again.failure || KindOf(again.failure->text) != kind) {
    report << failure.text << "\n(a replay of the whole script does not fail so: "
           << (again.failure ? again.failure->text : "it passes") << ")\n";
  } else {
    shrunk = Shrink(seed, std::move(*again.failure), limit, deadline);
    ++shrunk.replays;
    report << shrunk.failure.text << "\n";
  }
  report << "replay (" << shrunk.failure.lines.size() << " lines and the check, cut from "
         << failure.lines.size() << " in " << shrunk.replays
         << " replays): build/release/app/brindle-sim --seed " << seed << " --match-length "
         << kMatchLength << " <<'EOF'\n";
  for (const std::string& line : shrunk.failure.lines)
    report << line << "\n";
  report << kSettle << "  # the check: a board at rest\n"
         << kLabelsLand << "  # then the score shown and the cards\n"
         << "EOF\n";
  return report.str();
}

// One game: random actions from its seed, the board checked whenever it has settled.
class RandomGame {
 public:
  RandomGame(std::uint64_t seed, Reporter& reporter) : session_(seed, reporter), random_(seed) {}

  // Until the actions are done or something is found wrong.
  void Play(int actions) {
    if (!Check())
      return;
    for (int action = 0; action < actions; ++action) {
      Script lines = Act();
      lines.push_back("frames " + std::to_string(Below(21)));
      for (const std::string& line : lines) {
        if (!session_.Run(line))
          return;
      }
      if (Chance(0.2) && !Check())
        return;
    }
    Check();
  }

  // How far the game got: whether a deal was won, and the most cards on the foundations.
  bool Won() const { return won_; }
  int Deepest() const { return deepest_; }

 private:
  bool Check() {
    if (!session_.Check())
      return false;
    const BoardProbe board(session_.GetEngine());
    int cards = 0;
    for (const std::string_view pile : {"Foundation0", "Foundation1", "Foundation2", "Foundation3"})
      cards += static_cast<int>(BoardProbe::CardsOf(*board.Pile(pile)).size());
    deepest_ = std::max(deepest_, cards);
    won_ = won_ || BoardManager::instance()->isGameWon;
    return true;
  }

  // What a player may do at any frame: weighted towards moving cards, so that games get deep, and
  // a new game (which asks first) or a replay one action in a hundred, so that a deal is played
  // for a while.
  Script Act() {
    double k = Uniform();
    const auto take = [&k](double weight) { return (k -= weight) < 0; };
    if (take(0.10))
      return {"tap-stock"};
    if (take(0.03))
      return {"key space"};
    if (take(0.04))
      return {"button undo"};
    if (take(0.02))
      return {"key ctrl+z"};
    if (take(0.02))
      return {"button hint"};
    if (take(0.01))
      return {"key h"};
    if (take(0.004))
      return {"button newgame"};
    if (take(0.003))
      return {"button replay"};
    if (take(0.003))
      return {"key n"};
    // During the match a new game asks first; the player keeps playing (while no question is
    // up, the line is left out).
    if (take(0.04))
      return {"button endgame-cancel"};
    if (take(0.02))
      return {"press"};
    if (take(0.01))
      return {"pause"};
    if (take(0.01))
      return {"focus"};
    if (take(0.04))
      return Hitch();
    if (take(0.06))
      return Wander(RandomPoint());
    // Mostly a move the rules allow, when one shows, so that games move on.
    const std::optional<Move> move = Chance(0.7) ? SomeMove() : std::nullopt;
    const std::optional<std::string> card = move ? move->card : SomeVisibleCard(Chance(0.9));
    if (!card)
      return {"press"};
    if (take(0.20))
      return {"tap " + *card};
    if (take(0.10))
      return Wander(Screen(*BoardProbe(session_.GetEngine()).VisiblePoint(NodeOf(*card))));
    return {"drag " + *card + " " + (move ? move->pile : SomeTarget())};
  }

  // A slow frame or a few: the engine takes at most 1/3 s of one.
  Script Hitch() {
    Script lines;
    for (int n = 1 + Below(3); n > 0; --n) {
      std::ostringstream step;
      step << "step " << Below(334) / 1000.0;
      lines.push_back(step.str());
    }
    return lines;
  }

  // A finger that presses, wanders over a few frames, maybe meets a pause notice, a focus notice
  // or a hitch on the way, and lets go anywhere.
  Script Wander(std::pair<int, int> at) {
    auto [x, y] = at;
    Script lines{"down " + Point(x, y), "frames " + std::to_string(1 + Below(3))};
    for (int step = Below(5); step > 0; --step) {
      x += Below(401) - 200;
      y += Below(601) - 300;
      lines.push_back("move " + Point(x, y));
      lines.push_back("frames " + std::to_string(Below(3)));
      if (Chance(0.04))
        lines.push_back("pause");
      if (Chance(0.02))
        lines.push_back("focus");
      if (Chance(0.03))
        lines.push_back(Hitch().front());
    }
    lines.push_back("up " + Point(x, y));
    return lines;
  }

  // A card a press can reach now, face up when asked and one shows. Cards are tried in a random
  // order until one fits: looking at every card each time would cost most of the run.
  std::optional<std::string> SomeVisibleCard(bool faceUp) {
    const BoardProbe board(session_.GetEngine());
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

  // Any pile, the bare table or any point.
  std::string SomeTarget() {
    const int pick = Below(static_cast<int>(kPileNames.size()) + 2);
    if (pick < static_cast<int>(kPileNames.size()))
      return std::string(kPileNames[static_cast<std::size_t>(pick)]);
    if (pick == static_cast<int>(kPileNames.size()))
      return "nowhere";
    const auto [x, y] = RandomPoint();
    return Point(x, y);
  }

  struct Move {
    std::string card;
    std::string pile;
    bool gains;
  };
  // A card in sight that the rules let onto another pile, and that pile.
  std::optional<Move> SomeMove() {
    const BoardProbe board(session_.GetEngine());
    std::vector<Move> moves;
    for (const Card* card : board.Cards()) {
      for (const std::string_view pile : kPileNames) {
        if (Takes(board, *board.Pile(pile), *card))
          moves.push_back({card->GetNode().name, std::string(pile), Gains(*card, pile)});
      }
    }
    std::shuffle(moves.begin(), moves.end(), random_);
    // Mostly one that gains something, as a player plays: moves to and fro would go nowhere.
    if (Chance(0.8))
      std::stable_partition(moves.begin(), moves.end(), [](const Move& m) { return m.gains; });
    for (const Move& move : moves) {
      if (board.VisiblePoint(board.FindCard(move.card)->GetNode()))
        return move;
    }
    return std::nullopt;
  }

  // Whether the move takes the game on: onto a foundation, off the waste, or turning up the card
  // it leaves.
  static bool Gains(const Card& card, std::string_view pile) {
    const platform::Node& from = *card.GetNode().Parent();
    const int below = card.GetNode().SiblingIndex() - 1;
    return pile.starts_with("Foundation") || from.name == "Waste" ||
           (below >= 0 && from.Child(below)->GetComponent<Card>() != nullptr &&
            from.Child(below)->GetComponent<Card>()->isReversed());
  }

  // Klondike's rule for a move: a card a player may pick up (any face-up one of a column, the
  // top one of another pile) goes onto a foundation alone, of its suit and one above the top (an
  // Ace onto an empty one; from one foundation to another would gain nothing), or onto a column one
  // below its face-up top in the other colour (a King onto an empty one).
  static bool Takes(const BoardProbe& board, const platform::Node& pile, const Card& card) {
    const platform::Node& from = *card.GetNode().Parent();
    if (!board.InPile(card) || &from == &pile || card.isReversed())
      return false;
    const bool alone = from.Child(from.ChildCount() - 1) == &card.GetNode();
    if (!alone && from.GetComponent<Tableau>() == nullptr)
      return false;
    const std::vector<Card*> cards = BoardProbe::CardsOf(pile);
    const int value = static_cast<int>(card.cardValue);
    if (pile.name.starts_with("Foundation")) {
      return alone && !from.name.starts_with("Foundation") &&
             (cards.empty() ? value == 1
                            : cards.back()->cardColor == card.cardColor &&
                                  static_cast<int>(cards.back()->cardValue) + 1 == value);
    }
    if (pile.GetComponent<Tableau>() == nullptr)
      return false;
    if (cards.empty())
      return value == 13;
    const Card& top = *cards.back();
    return !top.isReversed() && top.isRed != card.isRed &&
           static_cast<int>(top.cardValue) == value + 1;
  }

  const platform::Node& NodeOf(const std::string& card) {
    return BoardProbe(session_.GetEngine()).FindCard(card)->GetNode();
  }

  // Screen points count from the top-left, as a script writes them; the engine's from the
  // bottom-left.
  static std::pair<int, int> Screen(platform::Vec2 engine) {
    return {static_cast<int>(engine.x), kHeight - static_cast<int>(engine.y)};
  }
  std::pair<int, int> RandomPoint() { return {Below(kWidth), Below(kHeight)}; }
  static std::string Point(int x, int y) {
    return std::to_string(std::clamp(x, 0, kWidth - 1)) + "," +
           std::to_string(std::clamp(y, 0, kHeight - 1));
  }

  double Uniform() { return std::uniform_real_distribution<double>(0, 1)(random_); }
  bool Chance(double p) { return Uniform() < p; }
  int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

  static constexpr int kWidth = 1080;
  static constexpr int kHeight = 1920;

  Session session_;
  std::mt19937_64 random_;
  bool won_ = false;
  int deepest_ = 0;
};

// Far beyond a game's time in the slowest build: past it the game is taken for hung.
constexpr Seconds kGameLimit{120};

Outcome PlayGame(std::uint64_t seed, int actions) {
  return Isolated(
      [&](Reporter& reporter) {
        RandomGame game(seed, reporter);
        game.Play(actions);
        reporter.Progress(game.Won(), game.Deepest());
      },
      kGameLimit, false);
}

// The games are cut into this many slices of seeds, each a test of its own that ctest runs in
// parallel with the others. A slice spends at most a minute cutting its failures down, so that a
// sanitizer build stays quick while failures are many.
constexpr int kSlices = 12;
constexpr Seconds kCutting{60};

class RandomGameTest : public testing::TestWithParam<int> {};

TEST_P(RandomGameTest, EveryGameOfRandomActionsStaysLegal) {
  const std::uint64_t first = FromEnvironment("BRINDLE_RANDOM_SEED", 1);
  const std::uint64_t games = FromEnvironment("BRINDLE_RANDOM_GAMES", 192);
  const int actions = static_cast<int>(FromEnvironment("BRINDLE_RANDOM_ACTIONS", 300));
  const auto slice = static_cast<std::uint64_t>(GetParam());
  const std::uint64_t begin = first + games * slice / kSlices;
  const std::uint64_t end = first + games * (slice + 1) / kSlices;
  int failed = 0;
  int won = 0;
  int deepest = 0;
  std::optional<Clock::time_point> deadline;
  for (std::uint64_t seed = begin; seed < end; ++seed) {
    const Outcome outcome = PlayGame(seed, actions);
    won += outcome.won ? 1 : 0;
    deepest += outcome.deepest;
    if (outcome.failure) {
      ++failed;
      if (!deadline)
        deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(kCutting);
      ADD_FAILURE() << Report(seed, actions, *outcome.failure, outcome.took, *deadline);
    }
  }
  std::cout << "random games: seeds " << begin << " to " << end << ", " << end - begin
            << " games of " << actions << " actions, " << failed << " failed, " << won << " won, "
            << deepest << " cards on the foundations at the games' deepest, all told\n";
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomGameTest, testing::Range(0, kSlices));

}  // namespace
