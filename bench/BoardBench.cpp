// The board scene, headless: a whole deal, and one frame while a card is being dragged.
#include <benchmark/benchmark.h>

#include <sstream>

#include "app/ScenarioRunner.h"
#include "board/BoardManager.h"
#include "board/Card.h"
#include "board/Tableau.h"
#include "platform/Engine.h"

using namespace platform;

namespace {

// The board stays locked from the reset until the frame after the last dealt card has landed.
bool Dealing(Engine& engine) {
  const BoardManager* board = BoardManager::instance();
  return engine.scheduler.IsRunning(board->dealCardsCoroutine) ||
         !board->canvasGroup->receivesInput;
}

}  // namespace

// From the reset of a new game to the frame after the last dealt card has landed.
static void BM_WholeDeal(benchmark::State& state) {
  std::ostringstream out;
  ScenarioRunner runner({}, out);
  runner.Run("settle");
  Engine& engine = runner.GetEngine();
  HeadlessLoop loop(engine);
  int frames = 0;
  for (auto _ : state) {
    BoardManager::instance()->NewGame();
    frames = 0;
    do {
      loop.Step();
      ++frames;
    } while (Dealing(engine));
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_WholeDeal)->Unit(benchmark::kMillisecond);

// One frame of the dealt board while the pointer drags a column's top card around.
static void BM_BoardFrameDuringDrag(benchmark::State& state) {
  std::ostringstream out;
  ScenarioRunner runner({}, out);
  runner.Run("settle");
  Engine& engine = runner.GetEngine();
  HeadlessLoop loop(engine);
  Node& column = *BoardManager::instance()->tableaus[3]->GetNode().Children().back();
  const Vec2 start = column.Position().xy();
  engine.input.PointerDown(start);
  for (int i = 1; i <= 3; ++i) {
    engine.input.PointerMove(start + Vec2{0, -20.0f * static_cast<float>(i)});
    loop.Step();
  }
  float wiggle = 1;
  for (auto _ : state) {
    engine.input.PointerMove(start + Vec2{wiggle, -60});
    wiggle = -wiggle;
    loop.Step();
  }
  engine.input.PointerUp(start);
  loop.Step();
}
BENCHMARK(BM_BoardFrameDuringDrag)->Unit(benchmark::kMicrosecond);
