#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/Scene.h"

// Scenes by build index or by name. A load replaces the active scene at the start of a frame;
// nodes moved to the persistent scene survive it.
namespace platform {

using SceneBuilder = std::function<void(Scene&)>;

// A background load: done once the new scene has replaced the old one.
struct SceneLoad {
  float progress = 0;
  bool isDone = false;
  std::function<void()> completed;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The build list: a scene's build index is its place in it.
  void AddToBuild(std::string name, SceneBuilder builder);
  int BuildCount() const { return static_cast<int>(build_.size()); }

  // At once: the scene replaces the active one at the next frame's load phase. False, with a log
  // line, for an index or a name that is not in the build list.
  bool LoadScene(int buildIndex);
  bool LoadScene(std::string_view name);
  // In the background: loads over a frame, then replaces the active scene. nullptr when unknown.
  std::shared_ptr<SceneLoad> LoadSceneInBackground(int buildIndex);
  std::shared_ptr<SceneLoad> LoadSceneInBackground(std::string_view name);

  // A scene built now, outside the build list, made active (tests build their scenes this way).
  Scene& CreateScene(std::string name);

  Scene* ActiveScene() const { return active_.get(); }
  // The scene the next frame loads at once, or "" for none.
  std::string_view PendingName() const {
    return pending_ >= 0 ? std::string_view(build_[static_cast<std::size_t>(pending_)].name)
                         : std::string_view();
  }
  Scene& PersistentScene() const { return *persistent_; }
  // Moves a root node (and its subtree) to the persistent scene.
  void KeepAcrossLoads(Node& root);

  Component* FindInstance(std::type_index type) const;
  // Active first, then the persistent scene: at most two, handed out without a list to build,
  // since every frame asks several times.
  class LoadedScenes {
   public:
    Scene* const* begin() const { return scenes_; }
    Scene* const* end() const { return scenes_ + count_; }

   private:
    friend class SceneManager;
    Scene* scenes_[2] = {};
    int count_ = 0;
  };
  LoadedScenes Loaded() const;

  // Frame phase.
  void ProcessPendingLoad();
  void UnloadAll();

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  int IndexOf(std::string_view name) const;
  void Replace(int buildIndex);

  Engine& engine_;
  std::vector<Entry> build_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  int pending_ = -1;
  std::shared_ptr<SceneLoad> background_;
  int backgroundIndex_ = -1;
};

}  // namespace platform
