#include "animation/CanvasScaleFactorConverter.h"

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace {

platform::Canvas* gameCanvas = nullptr;

// Rides on the cached canvas's node and forgets the cache when that node goes, so the canvas of a
// scene that has been unloaded is never read; the next scene's canvas is looked up afresh.
class ForgetGameCanvas : public platform::Component {
 public:
  explicit ForgetGameCanvas(platform::Canvas& canvas) : canvas_(canvas) {}
  ~ForgetGameCanvas() override {
    if (gameCanvas == &canvas_)
      gameCanvas = nullptr;
  }

 private:
  const platform::Canvas& canvas_;
};

platform::Canvas* GameCanvas() {
  if (gameCanvas != nullptr)
    return gameCanvas;
  platform::Scene* scene = platform::Engine::Current().scenes.ActiveScene();
  platform::Node* node = scene != nullptr ? scene->FindWithTag("GameCanvas") : nullptr;
  platform::Canvas* canvas = node != nullptr ? node->GetComponent<platform::Canvas>() : nullptr;
  if (canvas == nullptr) {
    platform::Log::Error("Empty canvas!");
    return nullptr;
  }
  node->AddComponent<ForgetGameCanvas>(*canvas);
  gameCanvas = canvas;
  return gameCanvas;
}

}  // namespace

float CanvasScaleFactorConverter::MultiplyByScaleFactor(float value) {
  const platform::Canvas* canvas = GameCanvas();
  return canvas != nullptr ? value * canvas->ScaleFactor() : 0;
}

float CanvasScaleFactorConverter::DivideByScaleFactor(float value) {
  const platform::Canvas* canvas = GameCanvas();
  return canvas != nullptr ? value / canvas->ScaleFactor() : 0;
}
