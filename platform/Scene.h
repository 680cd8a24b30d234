#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/Node.h"

// A scene: its root nodes, the one-per-scene components registered with it, and the lifecycle
// bookkeeping of its components (pending creations and first-active hooks, pending destroys).
namespace platform {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  Engine& GetEngine() const { return engine_; }

  // A new root node (a canvas, usually).
  Node& CreateRoot(std::string name);
  std::vector<Node*> Roots() const;
  // The message to every node of the scene, root by root.
  void BroadcastMessage(MessageName name, const MessageArg& arg = {});
  // Without a copy, for walks that run every frame; nullptr out of range.
  int RootCount() const { return static_cast<int>(roots_.size()); }
  Node* Root(int index) const {
    return index >= 0 && index < RootCount() ? roots_[static_cast<std::size_t>(index)].get()
                                             : nullptr;
  }

  // Look-ups over active nodes; a miss logs a line and answers nullptr / an empty list.
  Node* FindByName(std::string_view name) const;
  Node* FindWithTag(std::string_view tag) const;
  std::vector<Node*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType() const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  Component* Instance(std::type_index type) const;
  // Hands a root node and its subtree, with their registrations, to another scene.
  void MoveRootTo(Node& root, Scene& other);

  // Components added while a batch is open are created (OnCreate, OnEnable) when the outermost
  // batch closes, so a template's components see the whole tree that the template builds.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();

  // Frame phases, run by the engine.
  void RunFirstActiveHooks();
  void RunUpdates();
  void SweepDestroyed();
  void DestroyAll();

 private:
  friend class Node;
  friend class Component;

  void ComponentAdded(Component& component);
  void Activate(Component& component);    // node became active in hierarchy
  void Deactivate(Component& component);  // node left the active hierarchy
  void Enable(Component& component);
  void Disable(Component& component);
  void Register(Component& component);
  void Unregister(Component& component);
  void QueueDestroy(Node& node);
  void QueueDestroy(Node& node, double delay);
  void DestroyNow(std::unique_ptr<Node> node);
  void TearDown(Node& node);
  void CollectUpdatable(Node& node, std::vector<Component*>& out) const;
  // The tree or a component's life changed: the update list is gathered anew before next use.
  void StructureChanged() { ++structure_; }
  static void Rehome(Node& node, Scene& scene, std::vector<Component*>& components);

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  std::vector<std::unique_ptr<Node>> roots_;
  std::unordered_map<std::type_index, Component*> instances_;
  std::vector<Component*> pendingCreate_;
  std::vector<Component*> pendingStart_;
  std::vector<Node*> pendingDestroy_;
  std::vector<std::pair<Node*, double>> timedDestroy_;  // node, game time when it goes
  // What updates each frame, in hierarchy order, kept while the tree stays as it is: a board at
  // rest neither walks its tree nor allocates.
  std::vector<Component*> updateList_;
  std::uint64_t structure_ = 0;
  std::uint64_t updateListStructure_ = ~std::uint64_t{0};
  int batchDepth_ = 0;
};

template <class T>
T* Scene::FindObjectOfType() const {
  for (const auto& root : roots_) {
    if (T* t = root->GetComponentInChildren<T>(false))
      return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (const auto& root : roots_) {
    auto found = root->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

// Opens a creation batch for the life of the object.
class CreationBatch {
 public:
  explicit CreationBatch(Scene& scene) : scene_(scene) { scene_.BeginBatch(); }
  ~CreationBatch() { scene_.EndBatch(); }
  CreationBatch(const CreationBatch&) = delete;
  CreationBatch& operator=(const CreationBatch&) = delete;

 private:
  Scene& scene_;
};

}  // namespace platform
