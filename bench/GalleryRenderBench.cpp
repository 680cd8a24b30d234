// One offscreen, software-rendered frame of the card gallery (52 faces and 8 backs on the felt).
#include <benchmark/benchmark.h>

#include "app/Assets.h"
#include "platform/Engine.h"
#include "platform/sdl/Offscreen.h"
#include "platform/sdl/SdlRenderer.h"
#include "scenes/GalleryScene.h"

using namespace platform;

static void BM_GalleryFrame(benchmark::State& state) {
  Engine engine;
  RegisterGeneratedAssets(engine);
  engine.SetScreenSize({720, 1280});
  engine.scenes.AddToBuild("Gallery", BuildGalleryScene);
  engine.scenes.LoadScene(0);
  HeadlessLoop loop(engine);
  loop.Step(2);
  Offscreen target(720, 1280);
  SdlRenderer renderer(target.Renderer());
  engine.SetRenderer(&renderer);
  loop.Step();  // textures are made on the first drawn frame
  for (auto _ : state) {
    renderer.Invalidate();  // an unchanged frame would not be drawn at all
    loop.Step();
  }
  engine.SetRenderer(nullptr);
  state.SetLabel("720x1280 software");
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond);

static void BM_GenerateAssets(benchmark::State& state) {
  for (auto _ : state) {
    Engine engine;
    RegisterGeneratedAssets(engine);
  }
}
BENCHMARK(BM_GenerateAssets)->Unit(benchmark::kMillisecond);
