// The game window: deals with the command line, sets up the engine with the SDL backends and the
// generated art and sounds, and runs the frame loop in a window or offscreen for a screenshot.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Assets.h"
#include "app/BoardProbe.h"
#include "app/DefaultAvatar.h"
#include "app/FirstBoard.h"
#include "app/FramePacer.h"
#include "app/MatchRecorder.h"
#include "app/Options.h"
#include "app/Recording.h"
#include "app/ScenarioDump.h"
#include "app/ScenarioRunner.h"
#include "app/WinnableCheck.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/local/ClipboardShare.h"
#include "platform/local/DesktopLinks.h"
#include "platform/local/LocalAds.h"
#include "platform/local/LocalNotifications.h"
#include "platform/local/LocalTournament.h"
#include "platform/local/MatchCode.h"
#include "platform/local/ProcessVerifier.h"
#include "platform/net/NetTournament.h"
#include "platform/sdl/AudioDevice.h"
#include "platform/sdl/CurlImageDownloader.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlClipboard.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/Window.h"
#include "scenes/GameScenes.h"

using namespace platform;

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr int kShotWidth = 720;
constexpr int kShotHeight = 1280;

// The match the command line asks for, begun at once on the board: a code's, a seed's (a
// recording always plays one match, on a new deal unless told), or none: the game starts at its
// boot scene and the platform's lobby starts the match.
struct StartingMatch {
  std::optional<MatchEntry> entry;
  std::string scriptLine;  // how a recording names it: "seed 7" or "match P4RX-96C3"
};

StartingMatch MatchToStart(const Options& options) {
  if (options.match) {
    return {LocalTournament::EntryFor(*options.match), "match " + *EncodeMatchCode(*options.match)};
  }
  if (!options.seed && options.record.empty())
    return {};
  const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
  return {LocalTournament::PracticeEntry(seed), "seed " + std::to_string(seed)};
}

// False, with the reason said, when the match cannot be entered (a cash match the balance
// cannot pay).
bool SetUpGame(Engine& engine, const Options& options, const StartingMatch& start) {
  engine.time.targetFrameRate = options.fps;
  engine.OpenStore(options.dataDir + "/brindle.db");
  if (!options.server.empty()) {
    auto platform = std::make_unique<NetTournament>(
        NetTournament::Settings{options.server, options.dataDir, 10, {}});
    platform->ShowScreensIn(engine.scenes);
    // A picture is one frame: every answer it shows has come by then.
    platform->WaitForAnswers(!options.screenshot.empty());
    engine.SetTournament(std::move(platform));
  } else {
    // The platform's own records (the player, the matches, their submitted scores) beside the
    // player's store: a score left unanswered when the window closed is delivered at the next
    // start.
    auto platform = std::make_unique<LocalTournament>(options.dataDir + "/platform.db");
    // A recording is one match: the board stays to its end rather than giving way to the platform.
    if (options.record.empty())
      platform->ShowScreensIn(engine.scenes);
    if (start.entry) {
      std::string error;
      if (!platform->BeginMatch(*start.entry, error)) {
        std::fprintf(stderr, "brindle: cannot join the match: %s\n", error.c_str());
        return false;
      }
    }
    platform->UseAvatar(DefaultAvatarUrl(options.dataDir));
    platform->PickSeedsWith(WinnableSeed);
    engine.SetTournament(std::move(platform));
  }
  engine.SetAds(std::make_unique<LocalAds>(engine));
  engine.SetDownloads(std::make_unique<CurlImageDownloader>());
  RegisterGeneratedAssets(engine);
  SetUpGameScenes(engine);
  if (start.entry)
    engine.scenes.LoadScene(kBoardScene);
  else
    engine.scenes.LoadScene(0);
  return true;
}

// Draws the engine's next frame offscreen at the screen's size and saves it.
int SaveShot(Engine& engine, double delta, const std::string& path) {
  const Vec2 screen = engine.ScreenSize();
  Offscreen target(static_cast<int>(screen.x), static_cast<int>(screen.y));
  if (!target.Ok())
    return 1;
  SdlRenderer renderer(target.Renderer());
  engine.SetRenderer(&renderer);  // software drawing is costly; only the last frame is drawn
  HeadlessLoop(engine, delta).Step();
  engine.SetRenderer(nullptr);
  if (!target.SavePng(path))
    return 1;
  Log::Info("Saved " + path);
  return 0;
}

int RunScreenshot(Engine& engine, const Options& options) {
  engine.SetScreenSize({kShotWidth, kShotHeight});
  HeadlessLoop(engine, 1.0 / options.fps).Step(options.frames - 1);
  return SaveShot(engine, 1.0 / options.fps, options.screenshot);
}

// The board as a brindle-sim script leaves it, with the game's own art: a picture of any moment
// a script can reach (mid-drag, a hint, the automatic finish, a landscape window).
int RunScriptedScreenshot(const Options& options) {
  std::ifstream script(options.script);
  if (!script) {
    std::fprintf(stderr, "brindle: cannot read the script '%s'\n", options.script.c_str());
    return 2;
  }
  ScenarioOptions scenario;
  if (options.match) {
    scenario.seed = options.match->seed;
    scenario.matchLength = options.match->lengthSeconds;
    scenario.cash = options.match->kind == MatchKind::cash;
  } else if (options.seed) {
    scenario.seed = *options.seed;
  }
  scenario.fps = options.fps;
  if (options.boot) {
    scenario.boot = true;
    scenario.dataDir = options.dataDir;
  }
  if (!options.server.empty()) {
    scenario.platform = [&options](Engine& engine) -> std::unique_ptr<Tournament> {
      auto platform = std::make_unique<NetTournament>(
          NetTournament::Settings{options.server, options.dataDir, 10, {}});
      platform->ShowScreensIn(engine.scenes);
      platform->WaitForAnswers(true);
      return platform;
    };
  }
  scenario.width = kShotWidth;
  scenario.height = kShotHeight;
  ScenarioRunner runner(scenario, std::cout, RegisterGeneratedAssets);
  if (runner.RunScript(script) != 0) {
    std::fprintf(stderr, "brindle: %s: %s\n", options.script.c_str(), runner.Error().c_str());
    return 2;
  }
  if (runner.GetEngine().application.HasQuit()) {
    std::fprintf(stderr, "brindle: %s: the game quit; there is no frame left to draw\n",
                 options.script.c_str());
    return 2;
  }
  return SaveShot(runner.GetEngine(), 1.0 / options.fps, options.screenshot);
}

bool WriteDump(Engine& engine, const LogCapture& log, const std::string& path) {
  std::ofstream file(path, std::ios::out | std::ios::trunc);
  file << DumpBoard(engine, BoardProbe(engine), log.Lines()) << '\n';
  if (!file.flush()) {
    std::fprintf(stderr, "brindle: cannot write the state to '%s'\n", path.c_str());
    return false;
  }
  return true;
}

// How a recording names the platform's match: by its seed, or by its code for one a seed alone
// does not give.
template <class Platform>
std::string ScriptLineOf(const Platform& platform) {
  const MatchInfo info = platform.GetMatchInfo();
  if (info.lengthSeconds == 120 && !info.isCash)
    return "seed " + std::to_string(platform.Seed());
  return "match " + platform.Code();
}

// The replay verifier beside this program, or "" (with a log line) when it is not there.
std::string VerifierProgram() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path verifier = self.parent_path() / "brindle-verify";
  if (error || !std::filesystem::exists(verifier, error)) {
    Log::Warning("No brindle-verify beside the game: scores are ranked unverified");
    return "";
  }
  return verifier.string();
}

// The next free "screenshot-N.png" in the data folder's screenshots folder.
void SaveWindowShot(const Window& window, const std::string& dataDir) {
  const std::filesystem::path folder = std::filesystem::path(dataDir) / "screenshots";
  std::error_code fsError;
  std::filesystem::create_directories(folder, fsError);
  std::filesystem::path path;
  for (int n = 1; path.empty() || std::filesystem::exists(path, fsError); ++n)
    path = folder / ("screenshot-" + std::to_string(n) + ".png");
  std::string error;
  if (window.SaveShot(path.string(), error))
    Log::Info("Saved the screenshot " + path.string());
  else
    Log::Warning("Cannot save the screenshot " + path.string() + ": " + error);
}

int RunWindow(Engine& engine, const Options& options, const StartingMatch& start) {
  // Opening the window (SDL's video, the X server's answers, its input method) and setting up
  // the game (the player's files, the platform, the art) each take tens of milliseconds, and
  // neither needs the other: the game is set up beside the window's opening.
  std::future<bool> setUp =
      std::async(std::launch::async, [&] { return SetUpGame(engine, options, start); });
  std::string error;
  auto window = Window::Open("Brindle", kWindowWidth, kWindowHeight, error);
  if (!setUp.get())
    return 2;
  if (!window) {
    std::fprintf(stderr, "brindle: %s; use --screenshot FILE to draw offscreen\n", error.c_str());
    return 2;
  }
  engine.SetScreenSize(window->PixelSize());
  Recording recording;
  if (!options.record.empty()) {
    if (!recording.Open(options.record, start.scriptLine, engine.ScreenSize(), error)) {
      std::fprintf(stderr, "brindle: %s\n", error.c_str());
      return 2;
    }
    if (const std::string first = FirstBoardLine(engine.Store()); !first.empty())
      recording.Line(first);
  }
  // Every match is recorded to go with its score, which the platform verifies by replaying it.
  MatchRecorder match;
  auto* local = dynamic_cast<LocalTournament*>(&engine.TournamentPlatform());
  auto* net = dynamic_cast<NetTournament*>(&engine.TournamentPlatform());
  if (net != nullptr) {
    // The server verifies what it is sent.
    net->RecordMatchesWith([&match] { return match.Take(); });
  } else {
    local->RecordMatchesWith([&match] { return match.Take(); });
    if (const std::string verifier = VerifierProgram(); !verifier.empty()) {
      local->VerifyWith(
          std::make_unique<ProcessVerifier>(verifier, options.dataDir + "/verifying"));
    }
  }
  window->Record([&recording, &match](const std::string& line) {
    recording.Line(line);
    match.Line(line);
  });
  // A match starts its clocks from zero, as its replay does, with the frame that loads its board.
  const auto startMatchIfDue = [&] {
    if (engine.scenes.PendingName() != kBoardScene)
      return;
    engine.time.Restart();
    match.Begin(net != nullptr ? ScriptLineOf(*net) : ScriptLineOf(*local), engine.ScreenSize());
    if (const std::string first = FirstBoardLine(engine.Store()); !first.empty())
      match.Line(first);
  };
  startMatchIfDue();
  // The dump reports what the game logged, as brindle-sim's does; the lines still reach stderr.
  std::unique_ptr<LogCapture> log;
  if (!options.dumpOnExit.empty())
    log = std::make_unique<LogCapture>(true);
  engine.SetAudioBackend(std::make_unique<SdlAudioBackend>());
  // The desktop's own services: its URL opener, its clipboard and its notifications.
  engine.SetLinks(std::make_unique<DesktopLinks>());
  engine.SetClipboard(std::make_unique<SdlClipboard>());
  engine.SetShare(std::make_unique<ClipboardShare>(engine.TextClipboard()));
  auto reminders = std::make_unique<LocalNotifications>(options.dataDir + "/notifications.txt");
  LocalNotifications& notifications = *reminders;
  engine.SetNotifications(std::move(reminders));
  double remindersChecked = -1;
  SdlRenderer renderer(window->Renderer());
  renderer.waitForPaint = false;
  engine.SetRenderer(&renderer);
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  FramePacer pacer;
  bool shotWanted = false;
  while (window->Pump(engine)) {
    shotWanted = window->TakeShotRequest() || shotWanted;
    if (shotWanted)
      renderer.Invalidate();  // the frame is drawn again, so there is one to read back
    const Uint64 now = SDL_GetPerformanceCounter();
    const double delta =
        WholeMicroseconds(static_cast<double>(now - last) / static_cast<double>(frequency));
    match.StartFrame(delta);
    engine.Frame(delta);
    // Reminders are due to the second; a look each second is enough.
    if (engine.time.unscaledTime - remindersChecked >= 1) {
      remindersChecked = engine.time.unscaledTime;
      notifications.DeliverDue(engine.LocalClock().Now());
    }
    if (recording.IsOpen())
      recording.EndFrame(delta);
    last = now;
    startMatchIfDue();
    if (shotWanted && renderer.Drew() && !renderer.Painting()) {
      shotWanted = false;
      SaveWindowShot(*window, options.dataDir);
    }
    // A frame that would look as the last one did is neither drawn nor presented.
    if (renderer.Drew())
      window->Present(renderer.Changed());
    // Wait until the next frame is due, or until input arrives, which starts it at once.
    const Uint64 end = SDL_GetPerformanceCounter();
    const double sleep =
        pacer.SleepAfter({.drew = renderer.Drew(),
                          .moved = renderer.Moved(),
                          .busy = renderer.Painting() || engine.tweens.ActiveCount() > 0,
                          .now = static_cast<double>(end) / static_cast<double>(frequency),
                          .spent = static_cast<double>(end - now) / static_cast<double>(frequency),
                          .frameRate = static_cast<double>(engine.time.targetFrameRate),
                          .due = engine.scheduler.SecondsToNextDue()});
    if (sleep > 0)
      window->WaitForInput(sleep);
  }
  engine.SetRenderer(nullptr);
  // The sound device goes with the window: its opening thread must not be starting SDL's audio
  // while the window shuts SDL's video. Voices asked of it after this are only written down.
  engine.SetAudioBackend(std::make_unique<RecordingAudioBackend>());
  if (log && !WriteDump(engine, *log, options.dumpOnExit))
    return 1;
  // The game played on, but a script that stops short must not pass for the whole game.
  return recording.Failed() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
    return parsed.exitCode;
  }
  const Options& options = *parsed.options;
  // The game's log keeps every line for what reads it (the dump, the platform's verifier); a
  // player's terminal hears only of what went wrong.
  if (!options.verbose)
    Log::SetStderrLevel(LogLevel::Warning);
  SDL_SetMainReady();
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "brindle: SDL did not start: %s\n", SDL_GetError());
    return 1;
  }
  int status = 0;
  if (!options.script.empty()) {
    status = RunScriptedScreenshot(options);
  } else {
    Engine engine;
    const StartingMatch start = MatchToStart(options);
    if (options.screenshot.empty())
      status = RunWindow(engine, options, start);
    else if (!SetUpGame(engine, options, start))
      status = 2;
    else
      status = RunScreenshot(engine, options);
  }
  SDL_Quit();
  return status;
}
