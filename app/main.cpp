// The game window: deals with the command line, sets up the engine with the SDL backends and the
// generated art and sounds, and runs the frame loop in a window or offscreen for a screenshot.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/Assets.h"
#include "app/BoardProbe.h"
#include "app/Options.h"
#include "app/Recording.h"
#include "app/ScenarioDump.h"
#include "app/ScenarioRunner.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/local/LocalTournament.h"
#include "platform/sdl/AudioDevice.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/Window.h"
#include "scenes/BoardScene.h"
#include "scenes/GalleryScene.h"

using namespace platform;

namespace {

constexpr int kWindowWidth = 540;
constexpr int kWindowHeight = 960;
constexpr int kShotWidth = 720;
constexpr int kShotHeight = 1280;
// A board that has looked the same for this many frames waits for input at the idle rate: the
// clock in the top bar, the only thing that changes while a player thinks, moves once a second.
constexpr int kStillFrames = 6;
constexpr double kIdleRate = 10;

void SetUpGame(Engine& engine, const Options& options, std::uint64_t seed) {
  engine.time.targetFrameRate = options.fps;
  engine.OpenStore(options.dataDir + "/brindle.db");
  // The platform's own records (the match, its submitted score) beside the player's store: a score
  // left unanswered when the window closed is delivered at the next start.
  engine.SetTournament(std::make_unique<LocalTournament>(seed, platform::MatchInfo{},
                                                         options.dataDir + "/platform.db"));
  RegisterGeneratedAssets(engine);
  engine.scenes.AddToBuild("Board", BuildBoardScene);
  engine.scenes.AddToBuild("Gallery", BuildGalleryScene);
  engine.scenes.LoadScene(0);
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
int RunScriptedScreenshot(const Options& options, std::uint64_t seed) {
  std::ifstream script(options.script);
  if (!script) {
    std::fprintf(stderr, "brindle: cannot read the script '%s'\n", options.script.c_str());
    return 2;
  }
  ScenarioOptions scenario;
  scenario.seed = seed;
  scenario.fps = options.fps;
  scenario.width = kShotWidth;
  scenario.height = kShotHeight;
  ScenarioRunner runner(scenario, std::cout, RegisterGeneratedAssets);
  if (runner.RunScript(script) != 0) {
    std::fprintf(stderr, "brindle: %s: %s\n", options.script.c_str(), runner.Error().c_str());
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

bool MatchReturned(Engine& engine) {
  const auto* platform = dynamic_cast<const LocalTournament*>(&engine.TournamentPlatform());
  return platform != nullptr && platform->ReturnsToPlatform() > 0;
}

void StartNextMatch(Engine& engine, const Options& options) {
  engine.SetTournament(std::make_unique<LocalTournament>(
      std::random_device{}(), platform::MatchInfo{}, options.dataDir + "/platform.db"));
  engine.scenes.LoadScene("Board");
}

int RunWindow(Engine& engine, const Options& options, std::uint64_t seed) {
  std::string error;
  auto window = Window::Open("Brindle", kWindowWidth, kWindowHeight, error);
  if (!window) {
    std::fprintf(stderr, "brindle: %s; use --screenshot FILE to draw offscreen\n", error.c_str());
    return 2;
  }
  engine.SetScreenSize(window->PixelSize());
  Recording recording;
  if (!options.record.empty()) {
    if (!recording.Open(options.record, seed, engine.ScreenSize(), error)) {
      std::fprintf(stderr, "brindle: %s\n", error.c_str());
      return 2;
    }
    window->Record([&recording](const std::string& line) { recording.Line(line); });
  }
  // The dump reports what the game logged, as brindle-sim's does; the lines still reach stderr.
  std::unique_ptr<LogCapture> log;
  if (!options.dumpOnExit.empty())
    log = std::make_unique<LogCapture>(true);
  engine.SetAudioBackend(std::make_unique<SdlAudioBackend>());
  SdlRenderer renderer(window->Renderer());
  engine.SetRenderer(&renderer);
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  int stillFrames = 0;
  while (window->Pump(engine)) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double delta = static_cast<double>(now - last) / static_cast<double>(frequency);
    engine.Frame(delta);
    if (recording.IsOpen())
      recording.EndFrame(delta);
    last = now;
    // Handed back to the platform after a match, the desktop starts the next one; a recorded
    // game is one match, so it stays on its summary.
    if (!recording.IsOpen() && MatchReturned(engine))
      StartNextMatch(engine, options);
    // A frame that would look as the last one did is neither drawn nor presented.
    if (renderer.Drew()) {
      window->Present();
      stillFrames = 0;
    } else {
      ++stillFrames;
    }
    // Wait out what is left of the frame, or until input arrives, which starts the next at once.
    const double rate =
        stillFrames >= kStillFrames ? kIdleRate : std::max(engine.time.targetFrameRate, 1);
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
    if (spent < 1 / rate)
      window->WaitForInput(1 / rate - spent);
  }
  engine.SetRenderer(nullptr);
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
  const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
  SDL_SetMainReady();
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "brindle: SDL did not start: %s\n", SDL_GetError());
    return 1;
  }
  int status = 0;
  if (!options.script.empty()) {
    status = RunScriptedScreenshot(options, seed);
  } else {
    Engine engine;
    SetUpGame(engine, options, seed);
    status = options.screenshot.empty() ? RunWindow(engine, options, seed)
                                        : RunScreenshot(engine, options);
  }
  SDL_Quit();
  return status;
}
