/*
 * Runs the frame loop and holds the pointer to the current engine. Frame goes from time, scene
 * loading and input through hooks and updates to scheduled work, tweens, layout and drawing, and
 * sweeps destroyed nodes after that. Layout groups queue themselves through MarkLayoutDirty until
 * the layout phase.
 */
#include "platform/Engine.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"

namespace platform {
namespace {

Engine* g_current = nullptr;

}  // namespace

Engine::Engine() : audio_(std::make_unique<RecordingAudioBackend>()) {
  if (g_current != nullptr)
    Log::Error("A second engine was started; the newest one runs");
  g_current = this;
  screen.WindowResized(screen_);
}

Engine::~Engine() {
  // Scenes go first, while Current() can still answer code that runs as they unload.
  scenes.UnloadAll();
  if (g_current == this)
    g_current = nullptr;
}

Engine& Engine::Current() {
  if (g_current == nullptr)
    Log::Fatal("No engine is running");
  return *g_current;
}

Tournament& Engine::TournamentPlatform() const {
  if (tournament_ == nullptr)
    Log::Fatal("No tournament platform: Engine::SetTournament must come before the deal");
  return *tournament_;
}

void Engine::SetTournament(std::unique_ptr<Tournament> tournament) {
  // The events move to the replacement before the assignment below destroys the old platform.
  if (tournament != nullptr && tournament_ != nullptr)
    tournament->SetEvents(tournament_->Events());
  tournament_ = std::move(tournament);
}

void Engine::SetScreenSize(Vec2 pixels) {
  screen_ = pixels;
  screen.WindowResized(pixels);
  for (Scene* scene : scenes.Loaded()) {
    for (Canvas* canvas : scene->FindObjectsOfType<Canvas>(true))
      canvas->FitScreen(pixels);
  }
}

void Engine::Frame(double unscaledDelta) {
  time.Advance(unscaledDelta);
  scenes.ProcessPendingLoad();
  input.ProcessEvents();
  keyboard.ProcessEvents();
  application.ProcessEvents(keyboard);
  const auto loaded = scenes.Loaded();
  for (Scene* scene : loaded)
    scene->RunFirstActiveHooks();
  for (Scene* scene : loaded)
    scene->RunUpdates();
  scheduler.RunDueInvokes();
  scheduler.ResumeDueTasks();
  if (tournament_ != nullptr)
    tournament_->DeliverAnswers();
  tweens.Step();
  // Comes after updates, tasks and tweens, so layouts they dirtied are rebuilt before this frame
  // is drawn.
  RebuildLayouts();
  if (renderer_ != nullptr)
    renderer_->Render(*this);
  scheduler.ResumeEndOfFrameTasks();
  for (Scene* scene : scenes.Loaded())
    scene->SweepDestroyed();
  audio_->Advance(time.unscaledDeltaTime);
}

void Engine::MarkLayoutDirty(LayoutGroup& group) {
  dirtyLayouts_.push_back(&group);
}

void Engine::ForgetLayout(LayoutGroup& group) {
  // The queue holds raw pointers, so a group must be removed before it is freed.
  std::erase(dirtyLayouts_, &group);
}

void Engine::RebuildLayouts() {
  // A rebuild may dirty another group (a nested one); those follow in the same phase.
  for (std::size_t i = 0; i < dirtyLayouts_.size(); ++i) {
    // Rebuild may grow the queue and move its storage, hence the index and the copied pointer.
    LayoutGroup* group = dirtyLayouts_[i];
    if (group->IsDirty())
      group->Rebuild();
  }
  dirtyLayouts_.clear();
}

void Engine::NodeDestroyed(const Node& node) {
  tweens.KillTarget(&node);
  scheduler.StopDriving(node);
  for (const auto& c : node.Components())
    tweens.KillTarget(c.get());
  input.NodeDestroyed(node);
}

void HeadlessLoop::Step(int frames) {
  for (int i = 0; i < frames && !engine_.application.HasQuit(); ++i)
    engine_.Frame(delta_);
}

void HeadlessLoop::RunFor(double seconds) {
  // Half a step is taken off so rounding can't add a frame: from time 0, 1 second at 0.1 steps
  // ends at 0.95, after ten frames.
  const double end = engine_.time.unscaledTime + seconds - delta_ * 0.5;
  while (engine_.time.unscaledTime < end && !engine_.application.HasQuit())
    engine_.Frame(delta_);
}

}  // namespace platform
