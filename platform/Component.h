#pragma once

#include <optional>
#include <typeindex>

#include "platform/ComponentKind.h"
#include "platform/Message.h"
#include "platform/Task.h"

// A component lives on a node and is driven by the frame loop through its lifecycle hooks:
// created (once, when its node is first active), enabled, first active (before its first
// update), per-frame update, disabled, destroyed.
namespace platform {

class Engine;
class Node;
class Scene;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& GetNode() const { return *node_; }
  Scene& GetScene() const;
  Engine& GetEngine() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;

  // The names this class answers; subclasses with messages return their own static table.
  virtual const MessageTable* Messages() const { return nullptr; }
  bool ReceiveMessage(MessageName name, const MessageArg& arg);

  // Delayed calls by name, in game time: `name` must be in this component's message table.
  void Invoke(MessageName name, double delay);
  void CancelInvoke(MessageName name);
  bool IsInvoking(MessageName name) const;

  // Step-wise tasks. A task runs at once up to its first wait; it stops with this component's
  // node (deactivated or destroyed) or through its handle.
  // One that writes to a `target` node every frame also stops when that node is destroyed, so it
  // never writes to a freed node.
  TaskHandle StartTask(Task task, const Node* target = nullptr);
  void StopTask(TaskHandle handle);
  void StopAllTasks();

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  // Left as it is, a component is found not to update and is no longer called each frame.
  virtual void OnUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Node;
  friend class Scene;
  friend class Engine;
  friend ComponentKind KindOf(const Component& component);

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable has run and OnDisable has not
  bool destroyed_ = false;
  bool updates_ = true;  // until the default OnUpdate has run once
  // What the engine's walks take this component for, once a walk has asked: a class's kind
  // never changes, and the walks ask of every component every frame.
  mutable std::optional<ComponentKind> kind_;
};

// Base for a component of which a scene holds one: `T::instance()` answers the live one, found
// through the scene it registered with, so a fresh scene never sees an old scene's component.
class InstanceSlot {
 public:
  virtual ~InstanceSlot() = default;
  virtual std::type_index SlotType() const = 0;
};

template <class T>
class OnePerScene : public InstanceSlot {
 public:
  static T* instance();
  std::type_index SlotType() const override { return typeid(T); }
};

// Answers the registered one-per-scene component of `type` in the loaded scenes, or nullptr.
Component* FindInstance(std::type_index type);

template <class T>
T* OnePerScene<T>::instance() {
  return dynamic_cast<T*>(FindInstance(typeid(T)));
}

}  // namespace platform
