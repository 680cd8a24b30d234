// The title screen drawn offscreen by the software renderer, as the window draws it: the whole
// boot and intro frame by frame (the first paints of the title art included), and a frame of the
// finished screen, whose sparkles keep every frame changing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/Assets.h"
#include "platform/Engine.h"
#include "platform/local/LocalTournament.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlRenderer.h"
#include "scenes/BootScene.h"
#include "scenes/MenuScene.h"

using namespace platform;

namespace {

constexpr int kIntroFrames = 150;  // the boot, the second's wait, the title and the reveal

void SetUp(Engine& engine) {
  engine.SetTournament(std::make_unique<LocalTournament>(1));
  RegisterGeneratedAssets(engine);
  engine.SetScreenSize({720, 1280});
  engine.scenes.AddToBuild("Boot", BuildBootScene);
  engine.scenes.AddToBuild("Menu", BuildMenuScene);
  engine.scenes.LoadScene(0);
}

}  // namespace

static void BM_MenuIntro(benchmark::State& state) {
  double slowest = 0;
  int slowestFrame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<Engine>();
    SetUp(*engine);
    Offscreen target(720, 1280);
    SdlRenderer renderer(target.Renderer());
    engine->SetRenderer(&renderer);
    HeadlessLoop loop(*engine);
    state.ResumeTiming();
    for (int frame = 0; frame < kIntroFrames; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      loop.Step();
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      if (ms > slowest) {
        slowest = ms;
        slowestFrame = frame + 1;
      }
    }
    state.PauseTiming();
    engine->SetRenderer(nullptr);
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["slowest_ms"] = slowest;
  state.counters["slowest_frame"] = slowestFrame;
  state.SetLabel("150 frames, 720x1280 software");
}
BENCHMARK(BM_MenuIntro)->Unit(benchmark::kMillisecond);

static void BM_MenuFrame(benchmark::State& state) {
  Engine engine;
  SetUp(engine);
  HeadlessLoop loop(engine);
  Offscreen target(720, 1280);
  SdlRenderer renderer(target.Renderer());
  engine.SetRenderer(&renderer);
  loop.Step(kIntroFrames);
  for (auto _ : state)
    loop.Step();
  engine.SetRenderer(nullptr);
  state.SetLabel("720x1280 software");
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond);
