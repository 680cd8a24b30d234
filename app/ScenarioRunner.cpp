/*
 * Plays a script of text commands against an engine without a window. RunScript reads lines and
 * hands them to Run, which splits a line into words, finds its row in the command table, checks it
 * and calls the method; a LineError thrown anywhere below becomes the message in error_. Input
 * commands talk to the engine's pointer and keyboard, and Advance runs the frames that let the
 * game react. Commands that choose the deal must come before the first frame. While a recording is
 * set, input and frames are also written out as script lines.
 */
#include "app/ScenarioRunner.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <istream>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <queue>
#include <string>
#include <thread>
#include <utility>

#include "app/BoardAtRest.h"
#include "app/BoardProbe.h"
#include "app/DefaultAvatar.h"
#include "app/FirstBoard.h"
#include "app/HeadlessAssets.h"
#include "app/ScenarioDump.h"
#include "app/ScriptControls.h"
#include "app/WholeNumber.h"
#include "app/WinnableCheck.h"
#include "assist/HintManager.h"
#include "board/BoardManager.h"
#include "board/Card.h"
#include "match/Scoresummury.h"
#include "platform/Keyboard.h"
#include "platform/Slider.h"
#include "platform/local/ClipboardShare.h"
#include "platform/local/LocalTournament.h"
#include "platform/local/MatchCode.h"
#include "platform/sdl/CurlImageDownloader.h"
#include "scenes/BoardScene.h"
#include "scenes/GameScenes.h"
#include "shell/MainFunctions.h"

using platform::Node;
using platform::Vec2;

namespace {

// A line that cannot be run; `Run` turns it into the error that names the line.
struct LineError {
  // Holds the reason alone; Run puts the line number in front, so helpers need not know where they
  // were called from.
  std::string why;
};

// Game time, not real time: Settle turns it into frames, 1800 of them at 60 fps.
constexpr int kSettleSeconds = 30;
// Far past any line a person or the recorder writes; a line longer than this is refused before
// more of it is read, so a runaway file cannot fill the memory.
constexpr std::size_t kMaxLineBytes = 64 * 1024;
// A drag moves in this many steps, one a frame, as a finger does over a few frames.
constexpr int kDragSteps = 3;

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// A '#' ends the line wherever it stands, inside a word too. For example, "tap  C5 # note" gives
// "tap" and "C5". The words are views into the caller's buffer, so a command that keeps one past
// its own line has to copy it.
std::vector<std::string_view> Words(std::string_view line) {
  line = line.substr(0, line.find('#'));
  constexpr std::string_view kSpace = " \t\r\v\f";
  std::vector<std::string_view> words;
  for (std::size_t start = line.find_first_not_of(kSpace); start != std::string_view::npos;
       start = line.find_first_not_of(kSpace, start)) {
    // The last word may run to the end of the line, where the search finds nothing; the minimum
    // turns that into the line's size.
    const std::size_t end = std::min(line.find_first_of(kSpace, start), line.size());
    words.push_back(line.substr(start, end - start));
    start = end;
  }
  return words;
}

int ParseCount(std::string_view text) {
  const std::optional<int> count = WholeNumber(text, 0, std::numeric_limits<int>::max());
  if (!count)
    throw LineError{"malformed number " + Quoted(text) + ": a whole number of 0 or more"};
  return *count;
}

// The whole word must be used up, so "1.5x" is refused although it starts with a number. The
// finite test is needed because from_chars also reads "inf" and "nan".
double ParseReal(std::string_view text, std::string_view wanted) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value))
    throw LineError{"malformed number " + Quoted(text) + ": " + std::string(wanted)};
  return value;
}

double ParseSeconds(std::string_view text) {
  const double seconds = ParseReal(text, "seconds, 0 or more");
  if (seconds < 0)
    throw LineError{"malformed number " + Quoted(text) + ": seconds, 0 or more"};
  return seconds;
}

// Where a card is drawn: its world matrix.
using CardPlace = std::array<std::array<float, 4>, 4>;

// Settle compares two of these lists exactly and by position, so a card that moved by any amount,
// or a pool that changed its size or order, counts as movement. Without a board the list is empty,
// and two empty lists are equal.
std::vector<CardPlace> CardPlaces() {
  std::vector<CardPlace> places;
  if (const BoardManager* manager = BoardManager::instance()) {
    for (const Node* card : manager->cardsPool)
      places.push_back(card->WorldMatrix().m);
  }
  return places;
}

Vec2 VisiblePointOf(const BoardProbe& board, const Node& node, std::string_view what) {
  const std::optional<Vec2> point = board.VisiblePoint(node);
  if (!point)
    throw LineError{std::string(what) + " has no visible point"};
  return *point;
}

}  // namespace

// The real downloads, finished before the frame goes on, so a run stays a pure function of its
// script however long the network takes; the next few fail when a script says so.
class ScriptedDownloads : public platform::ImageDownloader {
 public:
  int failures = 0;
  // While `failures` is above zero a request is answered at once with an error and the count goes
  // down by one; after that the real downloader is used again.
  std::shared_ptr<platform::ImageRequest> Download(std::string url) override {
    if (failures <= 0) {
      std::shared_ptr<platform::ImageRequest> request = real_.Download(std::move(url));
      // This blocks the calling thread, so the downloader has to finish the request without its
      // help. A request that never gets done would hang the run.
      while (!request->done.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return request;
    }
    --failures;
    auto request = std::make_shared<platform::ImageRequest>();
    request->error = "the download failed (scripted)";
    // Set last, so that whoever sees the request done also finds its error in place.
    request->done.store(true);
    return request;
  }

 private:
  platform::CurlImageDownloader real_;
};

// One row of the command table. The argument counts leave out the command's own name, and `usage`
// is quoted in the error when the count does not fit.
struct ScenarioRunner::Command {
  std::string_view name;
  std::size_t minArguments;
  std::size_t maxArguments;
  void (ScenarioRunner::*run)(const Args&);
  std::string_view usage;
  bool needsBoard;  // it looks for cards, piles or controls, which the first frame makes
};

// Names must stay unique, since Run scans the whole table and keeps the last match. "button" and
// "slider" are not marked as needing the board because they work in any loaded scene; they test
// for the first frame themselves.
const ScenarioRunner::Command ScenarioRunner::kCommands[] = {
    {"seed", 1, 1, &ScenarioRunner::Seed, "seed N", false},
    {"match", 1, 1, &ScenarioRunner::Match, "match CODE", false},
    {"size", 1, 1, &ScenarioRunner::Size, "size WxH", false},
    {"boards", 1, 1, &ScenarioRunner::Boards, "boards N", false},
    {"frames", 1, 1, &ScenarioRunner::Frames, "frames N", false},
    {"wait", 1, 1, &ScenarioRunner::Wait, "wait SECONDS", false},
    {"settle", 0, 0, &ScenarioRunner::Settle, "settle", false},
    {"step", 1, 1, &ScenarioRunner::Step, "step SECONDS", false},
    {"tap", 1, 1, &ScenarioRunner::Tap, "tap CARD", true},
    {"tap-stock", 0, 0, &ScenarioRunner::TapStock, "tap-stock", true},
    {"drag", 2, 2, &ScenarioRunner::Drag, "drag CARD PILE|nowhere|X,Y", true},
    {"down", 1, 1, &ScenarioRunner::Down, "down X,Y", false},
    {"move", 1, 1, &ScenarioRunner::Move, "move X,Y", false},
    {"up", 1, 1, &ScenarioRunner::Up, "up X,Y", false},
    {"key", 1, 1, &ScenarioRunner::Key, "key NAME", false},
    {"type", 1, 1, &ScenarioRunner::Type, "type TEXT", false},
    {"press", 0, 0, &ScenarioRunner::Press, "press", true},
    {"button", 1, 1, &ScenarioRunner::Button, "button NAME", false},
    {"slider", 2, 2, &ScenarioRunner::SliderLine, "slider NAME VALUE", false},
    {"pause", 0, 0, &ScenarioRunner::Pause, "pause", false},
    {"focus", 0, 0, &ScenarioRunner::Focus, "focus", false},
    {"close", 0, 0, &ScenarioRunner::Close, "close", false},
    {"dump", 0, 0, &ScenarioRunner::DumpLine, "dump", false},
    {"moves", 0, 1, &ScenarioRunner::Moves, "moves [all]", true},
    {"clock", 1, 1, &ScenarioRunner::ClockForward, "clock +SECONDS", false},
    {"platform", 3, 3, &ScenarioRunner::Platform,
     "platform fail submit|progression|avatar|ads N | platform delay progression N", false},
    {"avatar", 1, 1, &ScenarioRunner::Avatar, "avatar URL", false},
    {"ad", 1, 1, &ScenarioRunner::Ad, "ad complete|skip|fail", false},
};

// The order matters here. The clock and the avatar address are set before a tournament is made,
// because Shown passes both on to it, and the store is opened before its keys are read or written.
// The clock, the advertisements and the downloads belong to the engine once moved in; the raw
// pointers kept from them are valid only while the engine holds those same objects.
ScenarioRunner::ScenarioRunner(const ScenarioOptions& options, std::ostream& out,
                               AssetRegistration assets)
    : options_(options), loop_(engine_, 1.0 / options.fps), out_(out), fps_(options.fps) {
  engine_.SetScreenSize({static_cast<float>(options.width), static_cast<float>(options.height)});
  auto clock = std::make_unique<platform::FixedClock>(options.date);
  clock_ = clock.get();
  engine_.SetClock(std::move(clock));
  if (!options.dataDir.empty()) {
    engine_.OpenStore((std::filesystem::path(options.dataDir) / "brindle.db").string());
    avatarUrl_ = DefaultAvatarUrl(options.dataDir);
  }
  auto ads = std::make_unique<platform::LocalAds>(engine_);
  ads_ = ads.get();
  engine_.SetAds(std::move(ads));
  auto downloads = std::make_unique<ScriptedDownloads>();
  downloads_ = downloads.get();
  engine_.SetDownloads(std::move(downloads));
  if (options.launches)
    engine_.Store().SetInt(MainFunctions::kLaunchesKey, *options.launches);
  // A run plays a board past the player's first, as most recorded matches are, unless its store
  // or its script says otherwise: the tutorial of a first board takes the presses made while it
  // shows (see `boards`).
  if (!engine_.Store().HasKey(BoardManager::kBoardStartsKey))
    engine_.Store().SetInt(BoardManager::kBoardStartsKey, 1);
  // The everyday random numbers (the music, the reminders' words) drawn alike run after run.
  engine_.random.Seed(0);
  // Sharing goes to the clipboard as on a desktop; both only keep what they are given.
  engine_.SetShare(std::make_unique<platform::ClipboardShare>(engine_.TextClipboard()));
  engine_.SetTournament(options.boot ? MakePlatform() : MakeTournament(options.seed));
  assets(engine_);
  SetUpGameScenes(engine_);
  // As the window starts, or as the tournament platform starts a match: the board scene loads in
  // the first frame.
  if (options.boot)
    engine_.scenes.LoadScene(0);
  else
    engine_.scenes.LoadScene(kBoardScene);
}

// Returns false when the line could not be run, with the reason in error_. Nothing is rolled back:
// frames and input that ran before the error stay done. Exceptions other than LineError pass
// through to the caller.
bool ScenarioRunner::Run(std::string_view line) {
  // Counted before the blank test, so that empty and comment lines keep the number in step with
  // the script.
  ++line_;
  const Args words = Words(line);
  if (words.empty())
    return true;
  try {
    const Command* command = nullptr;
    for (const Command& c : kCommands) {
      if (c.name == words[0])
        command = &c;
    }
    if (command == nullptr)
      throw LineError{"unknown command " + Quoted(words[0])};
    const Args args(words.begin() + 1, words.end());
    if (args.size() < command->minArguments || args.size() > command->maxArguments)
      throw LineError{"wrong number of arguments; usage: " + std::string(command->usage)};
    // After a quit Advance runs no more frames, so other commands would quietly do nothing; they
    // are refused, while the final state can still be dumped.
    if (engine_.application.HasQuit() && command->run != &ScenarioRunner::DumpLine) {
      throw LineError{"the game has quit (at frame " + std::to_string(engine_.time.frameCount) +
                      "): only `dump` runs after that"};
    }
    if (command->needsBoard && !BoardStarted()) {
      throw LineError{Quoted(command->name) +
                      " needs the board, which has not started: run `frames 1` or `settle` first"};
    }
    (this->*command->run)(args);
    return true;
  } catch (const LineError& e) {
    error_ = "line " + std::to_string(line_) + ": " + e.why;
    return false;
  }
}

// Returns 0 when the script was played to its end and 2 when it stopped early, with the reason in
// error_. The loop can end in three ways, told apart below it: a read error, a line too long for
// the buffer, or the end of the file.
int ScenarioRunner::RunScript(std::istream& script) {
  std::vector<char> line(kMaxLineBytes + 1);  // and the terminating zero
  while (script.getline(line.data(), static_cast<std::streamsize>(line.size()))) {
    // Without the newline, which the last line may lack.
    const auto length = static_cast<std::size_t>(script.gcount()) - (script.eof() ? 0 : 1);
    if (!Run(std::string_view(line.data(), length)))
      return 2;
  }
  if (script.bad()) {
    error_ = "the script could not be read past line " + std::to_string(line_);
    return 2;
  }
  // Stopped short of the end: the line filled the buffer without ending.
  if (!script.eof()) {
    error_ = "line " + std::to_string(line_ + 1) + ": longer than " +
             std::to_string(kMaxLineBytes / 1024) + " KB, the most a line may hold";
    return 2;
  }
  return 0;
}

// Clearing the log after use means a dump carries the lines logged since the one before it.
std::string ScenarioRunner::Dump() {
  std::string json = DumpBoard(engine_, BoardProbe(engine_), log_.Lines());
  log_.Clear();
  return json;
}

void ScenarioRunner::Seed(const Args& args) {
  // The deal is drawn in the first frame; a seed after it would change nothing that was dealt.
  if (engine_.time.frameCount > 0)
    throw LineError{"seed comes before the first frame"};
  const std::optional<std::uint64_t> seed =
      WholeNumber(args[0], std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max());
  if (!seed)
    throw LineError{"malformed seed " + Quoted(args[0]) + ": a whole number of 0 or more"};
  // Kept as well as used, because the recording's header is written later from it.
  options_.seed = *seed;
  engine_.SetTournament(MakeTournament(*seed));
}

void ScenarioRunner::Boards(const Args& args) {
  // The board reads its count as it starts.
  if (engine_.time.frameCount > 0)
    throw LineError{"boards comes before the first frame"};
  // The limit is one below the largest int, so a count raised by one still fits.
  const std::optional<int> boards = WholeNumber(args[0], 0, std::numeric_limits<int>::max() - 1);
  if (!boards)
    throw LineError{"malformed board count " + Quoted(args[0]) + ": a whole number of 0 or more"};
  engine_.Store().SetInt(BoardManager::kBoardStartsKey, *boards);
}

void ScenarioRunner::Match(const Args& args) {
  if (engine_.time.frameCount > 0)
    throw LineError{"match comes before the first frame"};
  const platform::DecodedMatchCode code = platform::DecodeMatchCode(args[0]);
  if (!code.terms)
    throw LineError{"malformed match code " + Quoted(args[0]) + ": " + code.error};
  // All the terms must be in place before the tournament is made, since MakeTournament takes
  // length and kind from the options. They also stay there: a `seed` line after a `match` line
  // changes the deal but keeps the code's length and kind.
  options_.randomZero = false;
  options_.matchLength = code.terms->lengthSeconds;
  options_.cash = code.terms->kind == platform::MatchKind::cash;
  options_.seed = code.terms->seed;
  engine_.SetTournament(MakeTournament(code.terms->seed));
}

// With randomZero set the seed has no effect on what is made; a `match` line clears that flag, a
// `seed` line does not.
std::unique_ptr<platform::Tournament> ScenarioRunner::MakeTournament(std::uint64_t seed) {
  const platform::MatchInfo match{options_.matchLength, options_.cash};
  if (options_.randomZero)
    return std::make_unique<platform::ZeroTournament>(match);
  return Shown(std::make_unique<platform::LocalTournament>(seed, match, PlatformFile()));
}

// A platform supplied through the options comes first and is used as it is, without the clock,
// avatar and screens that Shown would give it.
std::unique_ptr<platform::Tournament> ScenarioRunner::MakePlatform() {
  if (options_.platform)
    return options_.platform(engine_);
  auto platform = std::make_unique<platform::LocalTournament>(PlatformFile());
  platform->PickSeedsWith(WinnableSeed);
  return Shown(std::move(platform));
}

std::string ScenarioRunner::PlatformFile() const {
  return options_.dataDir.empty()
             ? std::string()
             : (std::filesystem::path(options_.dataDir) / "platform.db").string();
}

std::unique_ptr<platform::Tournament> ScenarioRunner::Shown(
    std::unique_ptr<platform::LocalTournament> platform) {
  // Only a run of the whole game leaves the board for the platform's screens; a run of one
  // match keeps its board to the end, as a recording of it expects.
  if (options_.boot)
    platform->ShowScreensIn(engine_.scenes);
  platform->UseClock(*clock_);
  platform->UseAvatar(avatarUrl_);
  return platform;
}

// Moves the calendar clock without running a frame, so "clock +86400" makes it a day later at the
// same point of the game. The plus sign is required, and the step may be at most 2^40 seconds, far
// from overflowing the 64-bit sum.
void ScenarioRunner::ClockForward(const Args& args) {
  const std::string_view text = args[0];
  const std::optional<std::int64_t> seconds =
      text.starts_with('+') ? WholeNumber(text.substr(1), std::int64_t{0}, std::int64_t{1} << 40)
                            : std::nullopt;
  if (!seconds)
    throw LineError{"malformed clock step " + Quoted(text) + ": +SECONDS, a whole number"};
  clock_->Set(clock_->Now().Plus(*seconds));
}

// Null when the tournament in use is of another type, such as the one for randomZero, so callers
// have to test it.
platform::LocalTournament* ScenarioRunner::Local() const {
  return dynamic_cast<platform::LocalTournament*>(&engine_.TournamentPlatform());
}

// The avatar and advertisement failures are handled first because they do not go through the
// tournament, and so they work whichever one is in use. The others need the local tournament. As
// an example, "platform fail avatar 2" makes the next two downloads fail and the third one real; a
// count of 0 calls off failures still waiting.
void ScenarioRunner::Platform(const Args& args) {
  constexpr std::string_view kUsage =
      "usage: platform fail submit|progression|avatar|ads N, platform delay progression N";
  const bool fail = args[0] == "fail";
  if (!(fail || (args[0] == "delay" && args[1] == "progression")))
    throw LineError{"unknown platform command; " + std::string(kUsage)};
  const std::optional<int> count = WholeNumber(args[2], 0, 1000000000);
  if (!count)
    throw LineError{"malformed count " + Quoted(args[2]) + ": a whole number of 0 or more"};
  if (fail && args[1] == "avatar") {
    downloads_->failures = *count;
    return;
  }
  if (fail && args[1] == "ads") {
    ads_->FailNext(*count);
    return;
  }
  // Past this test `fail` can only mean "submit" or "progression", which the final branches rely
  // on.
  if (fail && args[1] != "submit" && args[1] != "progression")
    throw LineError{"unknown platform command; " + std::string(kUsage)};
  platform::LocalTournament* local = Local();
  if (local == nullptr)
    throw LineError{"the platform of --random-zero answers every call; it cannot fail"};
  if (!fail)
    local->DelayProgression(static_cast<std::uint64_t>(*count));
  else if (args[1] == "submit")
    local->FailNextSubmissions(*count, "the platform refused the score (scripted)");
  else
    local->FailNextProgression(*count, "the platform refused the progression call (scripted)");
}

// The address is copied, as the argument is a view into the current line. It goes to the
// tournament in use and is kept for one that a later `seed` or `match` makes.
void ScenarioRunner::Avatar(const Args& args) {
  avatarUrl_ = std::string(args[0]);
  if (platform::LocalTournament* local = Local())
    local->UseAvatar(avatarUrl_);
}

// Completing runs the countdown out before closing, while skipping closes with whatever time is
// left. No frame runs here, so the script has to advance the game itself to see what follows.
void ScenarioRunner::Ad(const Args& args) {
  if (!ads_->Showing())
    throw LineError{"no advertisement is showing"};
  if (args[0] == "complete") {
    ads_->FinishCountdown();
    ads_->Close();
  } else if (args[0] == "skip") {
    ads_->Close();
  } else if (args[0] == "fail") {
    ads_->BreakOff();
  } else {
    throw LineError{"unknown ad command " + Quoted(args[0]) + "; usage: ad complete|skip|fail"};
  }
}

void ScenarioRunner::Size(const Args& args) {
  const std::optional<PixelSize> size = ScreenSize(args[0], kMaxPixels);
  if (!size) {
    throw LineError{"malformed size " + Quoted(args[0]) + ": WxH in pixels, each 1 to " +
                    std::to_string(kMaxPixels)};
  }
  if (engine_.time.frameCount > 0)
    Record("size " + std::string(args[0]));
  engine_.SetScreenSize({static_cast<float>(size->width), static_cast<float>(size->height)});
}

void ScenarioRunner::Frames(const Args& args) {
  Advance(ParseCount(args[0]), loop_.Delta());
}

void ScenarioRunner::Wait(const Args& args) {
  // Every frame that begins before the time is up; the slack keeps 0.1 s at 60 fps at 6 frames
  // although 0.1 × 60 is a hair above 6 in doubles.
  const double frames = std::ceil(ParseSeconds(args[0]) * fps_ - 1e-9);
  // Tested while still a double, because converting a value that does not fit an int is undefined.
  if (frames > std::numeric_limits<int>::max())
    throw LineError{"malformed number " + Quoted(args[0]) + ": too many seconds"};
  Advance(static_cast<int>(frames), loop_.Delta());
}

// Runs frames until the board is at rest and has stood still, or the game quits; running out of
// time is an error. Even a resting board takes two frames, since stillness is counted from zero on
// each call.
void ScenarioRunner::Settle(const Args&) {
  // At rest also means cards that stay put: a pile lays out a card it takes over the frames
  // after the landing, twice, and a press aimed between the two would miss. Two frames without a
  // move see past that.
  constexpr int kStillFrames = 2;
  const int limit = kSettleSeconds * fps_;
  std::vector<CardPlace> places = CardPlaces();
  int still = 0;
  for (int frames = 0;; ++frames) {
    // Tested ahead of the limit, so a board that comes to rest in the last frame allowed still
    // passes. The quit test is needed because Advance runs nothing after a quit, and a busy board
    // would then never change.
    if ((still >= kStillFrames && WhyNotAtRest(engine_).empty()) || engine_.application.HasQuit())
      return;
    if (frames >= limit) {
      const std::string busy = WhyNotAtRest(engine_);
      throw LineError{"the board did not settle within " + std::to_string(kSettleSeconds) +
                      " s: " + (busy.empty() ? "cards keep moving" : busy)};
    }
    Advance(1, loop_.Delta());
    std::vector<CardPlace> now = CardPlaces();
    // One moving frame starts the count again, so the still frames must be consecutive.
    still = now == places ? still + 1 : 0;
    places = std::move(now);
  }
}

// Uses the given time instead of the loop's own, which lets a recorded game replay with the uneven
// frames it was played with.
void ScenarioRunner::Step(const Args& args) {
  Advance(1, ParseSeconds(args[0]));
}

void ScenarioRunner::Tap(const Args& args) {
  const BoardProbe board(engine_);
  const Card* card = board.FindCard(args[0]);
  if (card == nullptr)
    throw LineError{"unknown card " + Quoted(args[0])};
  PressAndRelease(VisiblePointOf(board, card->GetNode(), "card " + Quoted(args[0])));
}

void ScenarioRunner::TapStock(const Args&) {
  const BoardProbe board(engine_);
  const Node* stock = board.Pile("Stock");
  if (stock == nullptr)
    throw LineError{"the scene has no pile \"Stock\""};
  PressAndRelease(VisiblePointOf(board, *stock, "the stock"));
}

// Takes five frames: one for the press, three for the moves at 1/3, 2/3 and the whole of the way,
// and one for the release. The target and the card's visible point are both found before the
// press, so a bad name or a covered card leaves the board untouched.
void ScenarioRunner::Drag(const Args& args) {
  const BoardProbe board(engine_);
  const Card* card = board.FindCard(args[0]);
  if (card == nullptr)
    throw LineError{"unknown card " + Quoted(args[0])};
  Vec2 to;
  const Node* pile = nullptr;
  if (args[1] == "nowhere") {
    const std::optional<Vec2> space = board.EmptyTableSpace();
    if (!space)
      throw LineError{"the table has no empty space to drop on"};
    to = *space;
  } else if (args[1].find(',') != std::string_view::npos) {
    // `pile` stays null for a point or for empty space, which keeps those targets fixed in the
    // loop below.
    to = FromScreen(args[1]);
  } else if ((pile = board.Pile(args[1])) != nullptr) {
    to = board.DropPoint(*pile);
  } else {
    throw LineError{"unknown pile " + Quoted(args[1])};
  }
  const Vec2 from = VisiblePointOf(board, card->GetNode(), "card " + Quoted(args[0]));
  Pointer(&platform::PointerInput::PointerDown, "down", from);
  Advance(1, loop_.Delta());
  for (int k = 1; k <= kDragSteps + 1; ++k) {
    // The finger follows the pile as drawn now: piles shift while a drag lengthens their drop
    // areas.
    if (pile != nullptr)
      to = BoardProbe(engine_).DropPoint(*pile);
    if (k > kDragSteps) {
      Pointer(&platform::PointerInput::PointerUp, "up", to);
    } else {
      const float t = static_cast<float>(k) / kDragSteps;
      Pointer(&platform::PointerInput::PointerMove, "move",
              {platform::Lerp(from.x, to.x, t), platform::Lerp(from.y, to.y, t)});
    }
    Advance(1, loop_.Delta());
  }
}

// Delivers the press without running a frame, so several input lines can fall into the same one.
// Down, Move and Up record the point as the script wrote it, already in screen pixels.
void ScenarioRunner::Down(const Args& args) {
  Record("down " + std::string(args[0]));
  engine_.input.PointerDown(FromScreen(args[0]));
}

void ScenarioRunner::Move(const Args& args) {
  Record("move " + std::string(args[0]));
  engine_.input.PointerMove(FromScreen(args[0]));
}

void ScenarioRunner::Up(const Args& args) {
  Record("up " + std::string(args[0]));
  engine_.input.PointerUp(FromScreen(args[0]));
}

void ScenarioRunner::Key(const Args& args) {
  // Checked before anything is recorded, so that an unknown key does not end up in the recording.
  if (!platform::Keyboard::Knows(args[0])) {
    throw LineError{"unknown key " + Quoted(args[0]) + " (a key is " +
                    platform::Keyboard::Naming() + ")"};
  }
  Record("key " + std::string(args[0]));
  engine_.keyboard.Press(std::string(args[0]));
}

// Words splits at blanks and cuts at '#', so neither can stand in the text as itself. The
// recording gets the escaped form, which a replay can read again, and the keyboard gets the
// decoded one.
void ScenarioRunner::Type(const Args& args) {
  const std::optional<std::string> text = platform::Keyboard::FromScriptText(args[0]);
  if (!text)
    throw LineError{"malformed text " + Quoted(args[0]) + ": %XX needs two hex digits"};
  Record("type " + std::string(args[0]));
  engine_.keyboard.Type(*text);
}

void ScenarioRunner::Press(const Args&) {
  const std::optional<Vec2> space = BoardProbe(engine_).EmptyTableSpace();
  if (!space)
    throw LineError{"the table has no empty space to press on"};
  PressAndRelease(*space);
}

// The script's name for a control is first mapped to a node name through kControls, then the node
// is looked up in the scene. The press goes to its visible point, so a control that is hidden or
// fully covered is an error rather than a silent miss.
void ScenarioRunner::Button(const Args& args) {
  if (engine_.time.frameCount == 0)
    throw LineError{"\"button\" needs a scene, which the first frame loads: run `frames 1` first"};
  const auto control = std::find_if(std::begin(kControls), std::end(kControls),
                                    [&](const auto& c) { return c.first == args[0]; });
  if (control == std::end(kControls)) {
    std::string known;
    for (const auto& c : kControls)
      known += (known.empty() ? "" : ", ") + std::string(c.first);
    throw LineError{"unknown control " + Quoted(args[0]) + " (known: " + known + ")"};
  }
  const Node* node = FindNode(engine_, control->second);
  if (node == nullptr)
    throw LineError{"the scene has no control " + Quoted(control->second)};
  PressAndRelease(VisiblePointOf(BoardProbe(engine_), *node, "control " + Quoted(args[0])));
}

void ScenarioRunner::SliderLine(const Args& args) {
  if (engine_.time.frameCount == 0)
    throw LineError{"\"slider\" needs a scene, which the first frame loads: run `frames 1` first"};
  const auto known = std::find_if(std::begin(kSliders), std::end(kSliders),
                                  [&](const auto& c) { return c.first == args[0]; });
  if (known == std::end(kSliders))
    throw LineError{"unknown slider " + Quoted(args[0]) + " (known: music, effects)"};
  const double value = ParseReal(args[1], "a value from 0 to 1");
  if (value < 0 || value > 1)
    throw LineError{"malformed value " + Quoted(args[1]) + ": a value from 0 to 1"};
  Node* node = FindNode(engine_, known->second);
  platform::Slider* slider = node != nullptr ? node->GetComponent<platform::Slider>() : nullptr;
  // A slider that was found implies a node that was found, so `node` is not null by the time it is
  // asked whether it is active.
  if (slider == nullptr || !node->ActiveInHierarchy())
    throw LineError{"the slider " + Quoted(args[0]) + " is not in sight: open the settings first"};
  // Sets the value directly rather than by dragging, then runs one frame for the game to take it
  // in.
  slider->SetValue(static_cast<float>(value));
  loop_.Step();
}

void ScenarioRunner::Pause(const Args&) {
  Record("pause");
  engine_.input.Pause(true);
}

void ScenarioRunner::Focus(const Args&) {
  Record("focus");
  engine_.input.Focus(true);
}

void ScenarioRunner::Close(const Args&) {
  Record("close");
  engine_.application.RequestClose();
}

void ScenarioRunner::DumpLine(const Args&) {
  out_ << Dump() << '\n';
}

// Borrows the game's own hint search. The lists it fills are moved aside first and put back after
// the output, so the search leaves no trace in a hint on screen. DumpMoves takes over the queue
// and empties it, so the result cannot be read again.
void ScenarioRunner::Moves(const Args& args) {
  if (!args.empty() && args[0] != "all")
    throw LineError{"unknown argument " + Quoted(args[0]) + "; usage: moves [all]"};
  HintManager* hints = HintManager::instance();
  if (hints == nullptr)
    throw LineError{"the scene has no HintManager: no hint search to run"};
  // The search fills the hint's own lists and queue; a hint being shown goes on with what it had.
  HintPossibilities possibilities = std::move(hints->hintPossibilities);
  std::queue<HintManager::HintMove> shown = std::move(hints->hintMoves);
  hints->SearchForPossibilitiesOfMove(!args.empty());
  out_ << DumpMoves(std::move(hints->hintMoves)) << '\n';
  hints->hintPossibilities = std::move(possibilities);
  hints->hintMoves = std::move(shown);
}

// Turns a script's point, counted from the top left, into the engine's, where y grows upwards: on
// a screen 800 high, "100,50" becomes 100 and 750. Pointer does the reverse when it records. A
// second comma is refused, because the rest then fails to parse as a number.
Vec2 ScenarioRunner::FromScreen(std::string_view text) const {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos)
    throw LineError{"malformed point " + Quoted(text) + ": X,Y in screen pixels"};
  const double x = ParseReal(text.substr(0, comma), "X,Y in screen pixels");
  const double y = ParseReal(text.substr(comma + 1), "X,Y in screen pixels");
  return {static_cast<float>(x), engine_.ScreenSize().y - static_cast<float>(y)};
}

void ScenarioRunner::PressAndRelease(Vec2 point) {
  // In one frame, as a quick tap arrives: the press and the release meet the same board, which
  // a pile laying itself out between two frames could otherwise move away from under the finger.
  Pointer(&platform::PointerInput::PointerDown, "down", point);
  Pointer(&platform::PointerInput::PointerUp, "up", point);
  Advance(1, loop_.Delta());
}

// Keeps a pointer and does not take ownership, so the stream must live until the recording ends.
// Call it before the first frame; after that Record no longer writes the header a replay starts
// with.
void ScenarioRunner::RecordTo(std::ostream& recording) {
  recording_ = &recording;
}

void ScenarioRunner::Record(const std::string& line) {
  if (recording_ == nullptr)
    return;
  // The header waits for the first recorded line, so that seed, match and size lines before it are
  // taken into account.
  if (engine_.time.frameCount == 0 && !headerRecorded_) {
    headerRecorded_ = true;
    auto* local = dynamic_cast<const platform::LocalTournament*>(&engine_.TournamentPlatform());
    // A practice match of 120 seconds can be told by its seed alone, as in "seed 7". Other lengths
    // and cash matches need their code, and past the check below `local` is known to be set for
    // them.
    const bool plain = options_.matchLength == 120 && !options_.cash;
    if (!plain && (local == nullptr || local->Code().empty()))
      throw LineError{"a match of this length and kind has no code: it cannot be recorded"};
    *recording_ << (plain ? "seed " + std::to_string(options_.seed) : "match " + local->Code())
                << "\nsize " << static_cast<int>(engine_.ScreenSize().x) << 'x'
                << static_cast<int>(engine_.ScreenSize().y) << '\n';
    if (const std::string first = FirstBoardLine(engine_.Store()); !first.empty())
      *recording_ << first << '\n';
  }
  *recording_ << line << '\n';
}

// Sends a pointer event given in engine coordinates and records it in the script's, with y turned
// over. Without arguments for precision, to_chars writes the shortest digits that read back as the
// same float, and two of those with a comma fit the buffer easily.
void ScenarioRunner::Pointer(void (platform::PointerInput::*deliver)(Vec2), const char* verb,
                             Vec2 world) {
  if (recording_ != nullptr) {
    char text[64];
    char* end = std::to_chars(text, text + sizeof text, world.x).ptr;
    *end++ = ',';
    end = std::to_chars(end, text + sizeof text, engine_.ScreenSize().y - world.y).ptr;
    Record(std::string(verb) + " " + std::string(text, end));
  }
  (engine_.input.*deliver)(world);
}

// Runs up to `frames` frames and stops without an error when the game quits, so "frames 100" may
// run fewer.
void ScenarioRunner::Advance(int frames, double delta) {
  for (int i = 0; i < frames && !engine_.application.HasQuit(); ++i) {
    // The step is recorded before its frame runs. In a script without earlier input this is the
    // line that brings out the header, and Record writes that only while the frame count is still
    // 0.
    if (recording_ != nullptr) {
      char text[32];
      const auto written = std::to_chars(text, text + sizeof text, delta);
      Record("step " + std::string(text, written.ptr));
    }
    // The loop is made anew with this delta because `step` may ask for a time other than the one
    // loop_ was built with.
    platform::HeadlessLoop(engine_, delta).Step();
    // As the window's, the recording ends with the frame that submitted the match's score.
    const Scoresummury* summary = Scoresummury::instance();
    if (recording_ != nullptr && summary != nullptr && !summary->Submissions().empty()) {
      recording_->flush();
      // From here on Record and Pointer write nothing, while the script itself plays on.
      recording_ = nullptr;
    }
  }
}
