#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/HeadlessAssets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/local/LocalAds.h"
#include "platform/local/LocalTournament.h"

// As large as a window or an offscreen picture can be: the most pixels a side of the screen has.
inline constexpr int kMaxPixels = 16384;

struct ScenarioOptions {
  std::uint64_t seed = 1;   // the match seed the deal is drawn from
  bool randomZero = false;  // every random value 0 instead, whatever the seed
  int fps = 60;             // frames of 1/fps s of unscaled time
  int width = 1080;         // the screen, a portrait phone unless told
  int height = 1920;
  std::string dataDir;       // empty: the store stays in memory, so a run leaves nothing behind
  double matchLength = 120;  // the match's countdown, in seconds
  bool cash = false;         // a match played for money
  // The local date and time the run starts at; it moves only when a script says so, so the
  // bests of the day do not depend on when the run happens.
  platform::DateTime date{2026, 1, 1, 12, 0, 0};
  // Start as the window does, at the boot scene, with no match until the platform's lobby
  // starts one; otherwise the board of the match above loads in the first frame.
  bool boot = false;
  // The launches before this run, as the store counts them: 0 makes it the first, which welcomes
  // the player; none keeps what the store holds.
  std::optional<int> launches;
  // With `boot`: the tournament platform the game stands on, made for the runner's engine; the
  // embedded one when none is given.
  std::function<std::unique_ptr<platform::Tournament>(platform::Engine&)> platform;
};

// Plays a script of player actions on the real board scene, headless, frame by frame with no
// clock read, so a run is a pure function of its options and its lines; tests, benchmarks and
// the replay of recorded matches drive the board through it. `dump` lines are written to `out`.
//
// A line is one command; `#` starts a comment and blank lines are skipped. Screen points count
// from the top-left corner, y downwards, as the window system reports them:
//   seed N | match CODE | size WxH | boards N
//                (`seed`, `match` and `boards` before the first frame only; a later `size`
//                resizes the window; `boards` is the board starts the store counted before the
//                run, 1 for a store that has counted none: 0 makes the board the player's
//                first, which shows the tutorial)
//   frames N | wait S | settle | step DT
//   tap CARD | tap-stock | drag CARD (PILE | nowhere | X,Y) | press | button NAME
//   slider NAME VALUE     (a settings slider set to VALUE, 0 to 1, as a drag there would)
//   down X,Y | move X,Y | up X,Y | key NAME | type TEXT | pause | focus
//                                                                 (queued for the next frame)
//   close                 (the window's close button, answered in the next frame, as Escape is)
//   dump | moves [all]
//   clock +S              (the local date and time, S whole seconds later)
//   platform fail submit N  (the platform's next N answers to a submitted score are failures)
//   platform fail progression|avatar|ads N  (the next N progression calls, avatar downloads or
//                         advertising calls fail)
//   platform delay progression N  (progression answers come N frames after the call; a large N
//                         stands for an answer that never comes)
//   avatar URL            (the picture the local player's record points at, from now on)
//   ad complete|skip|fail (the advertisement on screen: watched through and closed, closed
//                         before its countdown ends, or broken off)
// Commands that find cards or piles (tap, tap-stock, drag, press, moves) are refused until the
// first frame has started the board; `button` until the first frame, as it finds the controls of
// whatever scene is shown (the menu's, the lobby's, the board's). `type` is the text typed, UTF-8,
// with %XX (two hex digits) for a byte that is a space, '#', '%' or a control character.
// Once the game has quit (a close or Escape outside a match, a confirmed leave), no frame runs:
// a line that is running frames stops at the one that quit, every later line but `dump` is
// refused, and the dump says `"quit": true`.
// `moves` prints the moves the hint search finds now, as one line of JSON; with `all` it searches
// every stock and waste card, as the dead-end test does. It changes nothing in the game.
// The engine it holds is the running one, so one runner lives at a time.
class ScenarioRunner {
 public:
  using AssetRegistration = void (*)(platform::Engine&);
  // `assets` registers the images and sounds the scene loads; headless runs need no pixels.
  ScenarioRunner(const ScenarioOptions& options, std::ostream& out,
                 AssetRegistration assets = RegisterHeadlessAssets);
  ScenarioRunner(const ScenarioRunner&) = delete;
  ScenarioRunner& operator=(const ScenarioRunner&) = delete;

  // Runs the next line of the script. False when the line is wrong (a bad command, card, pile,
  // control or number, a card with nothing of it in sight, a board that does not settle); then
  // `Error()` says why, naming the line.
  bool Run(std::string_view line);
  // Every line until the end or the first wrong one, which may also be one past 64 KB: the exit
  // status, 0 or 2.
  int RunScript(std::istream& script);
  const std::string& Error() const { return error_; }
  // Writes the run as the window records a match, from its first frame: its match and size,
  // then each frame's input and its step, every pointer event in screen pixels.
  void RecordTo(std::ostream& recording);

  // The board as the `dump` command prints it; the log lines it reports are not reported again.
  std::string Dump();
  platform::Engine& GetEngine() { return engine_; }

 private:
  using Args = std::vector<std::string_view>;
  struct Command;
  static const Command kCommands[];

  void Seed(const Args& args);
  void Match(const Args& args);
  void Size(const Args& args);
  void Boards(const Args& args);
  void Frames(const Args& args);
  void Wait(const Args& args);
  void Settle(const Args& args);
  void Step(const Args& args);
  void Tap(const Args& args);
  void TapStock(const Args& args);
  void Drag(const Args& args);
  void Down(const Args& args);
  void Move(const Args& args);
  void Up(const Args& args);
  void Key(const Args& args);
  void Type(const Args& args);
  void Press(const Args& args);
  void Button(const Args& args);
  void SliderLine(const Args& args);
  void Pause(const Args& args);
  void Focus(const Args& args);
  void Close(const Args& args);
  void DumpLine(const Args& args);
  void Moves(const Args& args);
  void ClockForward(const Args& args);
  void Platform(const Args& args);
  void Avatar(const Args& args);
  void Ad(const Args& args);
  platform::LocalTournament* Local() const;
  // The platform with the match of `seed` begun, or with none (the lobby starts one).
  std::unique_ptr<platform::Tournament> MakeTournament(std::uint64_t seed);
  std::unique_ptr<platform::Tournament> MakePlatform();
  std::string PlatformFile() const;
  std::unique_ptr<platform::Tournament> Shown(std::unique_ptr<platform::LocalTournament> platform);

  platform::Vec2 FromScreen(std::string_view text) const;
  void PressAndRelease(platform::Vec2 point);
  void Record(const std::string& line);
  void Pointer(void (platform::PointerInput::*deliver)(platform::Vec2), const char* verb,
               platform::Vec2 world);
  // Runs frames of `delta` seconds, each written to the recording.
  void Advance(int frames, double delta);

  ScenarioOptions options_;
  platform::FixedClock* clock_ = nullptr;
  platform::LogCapture log_;
  platform::Engine engine_;
  platform::HeadlessLoop loop_;
  std::ostream& out_;
  int fps_;
  int line_ = 0;
  std::string error_;
  std::ostream* recording_ = nullptr;
  bool headerRecorded_ = false;
  platform::LocalAds* ads_ = nullptr;
  class ScriptedDownloads* downloads_ = nullptr;
  std::string avatarUrl_;
};
