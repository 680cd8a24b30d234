// Frames of the dealt board drawn as the window's software path draws them: SDL's software
// renderer into an ARGB8888 picture, with the real card art. A still frame (drawn although
// nothing changed, as after an expose) and a frame with a column's top card being dragged, each
// at the window's default size and at large portrait and landscape sizes; and the frames of the
// board waiting for its first move, where only the stock's glow pulses (at the window's calm
// rate of 30 a second, drawing only what changed).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/Assets.h"
#include "app/ScenarioRunner.h"
#include "board/BoardManager.h"
#include "board/Tableau.h"
#include "platform/Engine.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlRenderer.h"

using namespace platform;

namespace {

// A still frame drawn whole, a frame of a drag, or a frame of the waiting board's pulse.
enum class Frame { still, drag, pulse };

void BoardFrame(benchmark::State& state, Frame frame) {
  const int width = static_cast<int>(state.range(0));
  const int height = static_cast<int>(state.range(1));
  const bool drag = frame == Frame::drag;
  std::ostringstream out;
  ScenarioOptions options;
  options.width = width;
  options.height = height;
  ScenarioRunner runner(options, out, RegisterGeneratedAssets);
  runner.Run("settle");
  Engine& engine = runner.GetEngine();
  HeadlessLoop loop(engine, frame == Frame::pulse ? 1.0 / 30 : 1.0 / 60);
  Offscreen target(width, height);
  SdlRenderer renderer(target.Renderer());
  engine.SetRenderer(&renderer);

  // The pointer is in screen pixels from the bottom-left, as the engine's input takes it.
  Node& card = *BoardManager::instance()->tableaus[3]->GetNode().Children().back();
  const Vec2 start = card.Position().xy();
  if (drag) {
    engine.input.PointerDown(start);
    for (int i = 1; i <= 3; ++i) {
      engine.input.PointerMove(start + Vec2{0, -20.0f * static_cast<float>(i)});
      loop.Step();
    }
  }
  loop.Step();  // the textures are made on the first drawn frame
  float wiggle = 1;
  for (auto _ : state) {
    if (drag) {
      engine.input.PointerMove(start + Vec2{wiggle, -60});
      wiggle = -wiggle;
    }
    // The pulse's frames draw only what changed, as the window draws them.
    if (frame != Frame::pulse)
      renderer.Invalidate();
    loop.Step();
  }
  if (drag) {
    engine.input.PointerUp(start);
    loop.Step();
  }
  engine.SetRenderer(nullptr);
  state.SetLabel(std::to_string(width) + "x" + std::to_string(height) + " software");
}

void Sizes(benchmark::internal::Benchmark* bench) {
  bench->Args({540, 960})->Args({1080, 1920})->Args({1920, 1080})->Unit(benchmark::kMillisecond);
}

}  // namespace

static void BM_BoardStillFrame(benchmark::State& state) {
  BoardFrame(state, Frame::still);
}
BENCHMARK(BM_BoardStillFrame)->Apply(Sizes);

static void BM_BoardDragFrame(benchmark::State& state) {
  BoardFrame(state, Frame::drag);
}
BENCHMARK(BM_BoardDragFrame)->Apply(Sizes);

static void BM_BoardPulseFrame(benchmark::State& state) {
  BoardFrame(state, Frame::pulse);
}
BENCHMARK(BM_BoardPulseFrame)->Apply(Sizes);
