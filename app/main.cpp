// The game window: deals with the command line, sets up the engine with the SDL backends and the
// generated art and sounds, and runs the frame loop in a window or offscreen for a screenshot.
#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Assets.h"
#include "app/Options.h"
#include "platform/Engine.h"
#include "platform/Log.h"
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

void SetUpGame(Engine& engine, const Options& options) {
  engine.time.targetFrameRate = options.fps;
  engine.OpenStore(options.dataDir + "/brindle.db");
  RegisterGeneratedAssets(engine);
  engine.scenes.AddToBuild("Board", BuildBoardScene);
  engine.scenes.AddToBuild("Gallery", BuildGalleryScene);
  engine.scenes.LoadScene(0);
}

int RunScreenshot(Engine& engine, const Options& options) {
  engine.SetScreenSize({kShotWidth, kShotHeight});
  Offscreen target(kShotWidth, kShotHeight);
  if (!target.Ok())
    return 1;
  SdlRenderer renderer(target.Renderer());
  HeadlessLoop loop(engine, 1.0 / options.fps);
  loop.Step(options.frames - 1);
  engine.SetRenderer(&renderer);  // software drawing is costly; only the last frame is drawn
  loop.Step();
  engine.SetRenderer(nullptr);
  if (!target.SavePng(options.screenshot))
    return 1;
  Log::Info("Saved " + options.screenshot);
  return 0;
}

int RunWindow(Engine& engine) {
  std::string error;
  auto window = Window::Open("Brindle", kWindowWidth, kWindowHeight, error);
  if (!window) {
    std::fprintf(stderr, "brindle: %s; use --screenshot FILE to draw offscreen\n", error.c_str());
    return 2;
  }
  engine.SetScreenSize(window->PixelSize());
  engine.SetAudioBackend(std::make_unique<SdlAudioBackend>());
  SdlRenderer renderer(window->Renderer());
  engine.SetRenderer(&renderer);
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  Uint64 last = SDL_GetPerformanceCounter();
  while (window->Pump(engine)) {
    const Uint64 now = SDL_GetPerformanceCounter();
    engine.Frame(static_cast<double>(now - last) / static_cast<double>(frequency));
    last = now;
    window->Present();
    // Sleep off what is left of the frame at the target rate.
    const double budget = 1.0 / std::max(engine.time.targetFrameRate, 1);
    const double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
    if (spent < budget)
      SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
  }
  engine.SetRenderer(nullptr);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.options) {
    std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
    return parsed.exitCode;
  }
  const Options& options = *parsed.options;
  SDL_SetMainReady();
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "brindle: SDL did not start: %s\n", SDL_GetError());
    return 1;
  }
  int status = 0;
  {
    Engine engine;
    SetUpGame(engine, options);
    status = options.screenshot.empty() ? RunWindow(engine) : RunScreenshot(engine, options);
  }
  SDL_Quit();
  return status;
}
