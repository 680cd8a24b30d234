/*
 * Holds the active scene, replaced by loads, and a persistent one that lasts as long as the
 * manager. Load requests are checked and noted, and ProcessPendingLoad later carries them out, so
 * the code that asks is not destroyed in the middle of its own call. Replacing tears the old scene
 * down before the new one is built.
 */
#include "platform/SceneManager.h"

#include "platform/Log.h"

namespace platform {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, "Persistent", -1)) {}

SceneManager::~SceneManager() {
  UnloadAll();
}

// The active scene goes first, while the components of the persistent one still stand. The
// persistent scene is emptied but remains usable.
void SceneManager::UnloadAll() {
  active_.reset();
  if (persistent_)
    persistent_->DestroyAll();
}

void SceneManager::AddToBuild(std::string name, SceneBuilder builder) {
  build_.push_back({std::move(name), std::move(builder)});
}

int SceneManager::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < build_.size(); ++i) {
    if (build_[i].name == name)
      return static_cast<int>(i);
  }
  return -1;
}

bool SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= BuildCount()) {
    Log::Error("No scene with build index " + std::to_string(buildIndex) + " (the build has " +
               std::to_string(BuildCount()) + ")");
    return false;
  }
  // A later request before the load phase overwrites this one. Replace indexes the build list
  // unchecked and relies on the range test above.
  pending_ = buildIndex;
  return true;
}

bool SceneManager::LoadScene(std::string_view name) {
  const int index = IndexOf(name);
  if (index < 0) {
    Log::Error("No scene named \"" + std::string(name) + "\" in the build");
    return false;
  }
  return LoadScene(index);
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneInBackground(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= BuildCount()) {
    Log::Error("No scene with build index " + std::to_string(buildIndex) + " (the build has " +
               std::to_string(BuildCount()) + ")");
    return nullptr;
  }
  background_ = std::make_shared<SceneLoad>();
  backgroundIndex_ = buildIndex;
  return background_;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneInBackground(std::string_view name) {
  const int index = IndexOf(name);
  if (index < 0) {
    Log::Error("No scene named \"" + std::string(name) + "\" in the build");
    return nullptr;
  }
  return LoadSceneInBackground(index);
}

// No batch is opened here, so components are created as they are added unless the caller opens
// one.
Scene& SceneManager::CreateScene(std::string name) {
  active_.reset();
  active_ = std::make_unique<Scene>(engine_, std::move(name), -1);
  return *active_;
}

void SceneManager::Replace(int buildIndex) {
  const Entry& entry = build_[static_cast<std::size_t>(buildIndex)];
  active_.reset();  // the old scene's components are disabled and destroyed first
  active_ = std::make_unique<Scene>(engine_, entry.name, buildIndex);
  // Closes after the builder returns, so components are created with the tree complete and
  // `active_` already pointing to the new scene.
  CreationBatch batch(*active_);
  entry.builder(*active_);
}

void SceneManager::ProcessPendingLoad() {
  if (pending_ >= 0) {
    // Cleared before the swap, so a LoadScene call made by a hook during it is kept for the next
    // phase.
    const int index = std::exchange(pending_, -1);
    Replace(index);
  }
  if (background_) {
    // The first frame "loads", the next one swaps the scene in.
    if (background_->progress < 0.9f) {
      background_->progress = 0.9f;
      return;
    }
    // Taken out first, so hooks and `completed` may begin another background load.
    auto load = std::move(background_);
    background_.reset();
    Replace(backgroundIndex_);
    load->progress = 1;
    load->isDone = true;
    if (load->completed)
      load->completed();
  }
}

void SceneManager::KeepAcrossLoads(Node& root) {
  if (root.Parent() != nullptr) {
    Log::Warning("Only a root node can be kept across scene loads; \"" + root.name + "\" is not");
    return;
  }
  if (&root.GetScene() != persistent_.get())
    root.GetScene().MoveRootTo(root, *persistent_);
}

// When both scenes hold an instance of the type, the active scene's is answered.
Component* SceneManager::FindInstance(std::type_index type) const {
  for (Scene* scene : Loaded()) {
    if (Component* c = scene->Instance(type))
      return c;
  }
  return nullptr;
}

SceneManager::LoadedScenes SceneManager::Loaded() const {
  LoadedScenes out;
  if (active_)
    out.scenes_[out.count_++] = active_.get();
  out.scenes_[out.count_++] = persistent_.get();
  return out;
}

}  // namespace platform
