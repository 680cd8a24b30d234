#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/Message.h"

// A scene node: name, tag, parent, ordered children (child 0 drawn first, at the bottom), an
// active flag, a local transform and a rectangle. World transform = parent's world × local TRS;
// the root canvas carries the canvas scale factor, so a world position is a screen pixel
// (origin bottom-left, y up).
namespace platform {

class Component;
class Scene;

class Node {
 public:
  Node(Scene& scene, std::string name);
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  std::string name;
  std::string tag;

  Scene& GetScene() const { return *scene_; }

  // --- hierarchy
  Node* Parent() const { return parent_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Node* Child(int index) const;
  std::vector<Node*> Children() const;    // a snapshot, safe to iterate while the tree changes
  Node& AddChild(std::string childName);  // a new last child
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  // Re-parent (nullptr: a root of its scene). With keepWorld the node stays where it is on screen.
  void SetParent(Node* parent, bool keepWorld = true);
  bool IsChildOf(const Node* ancestor) const;  // true for the node itself too
  // Descendant by name, or by a path "a/b/c" of child names; nullptr when absent.
  Node* Find(std::string_view path) const;

  // --- activation
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // --- transform
  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale{1, 1, 1};

  Mat4 LocalMatrix() const { return Mat4::TRS(localPosition, localRotation, localScale); }
  Mat4 WorldMatrix() const;
  Vec3 Position() const;  // world
  void SetPosition(Vec3 world);
  Quat Rotation() const;  // world
  void SetRotation(Quat world);
  Vec3 LocalEulerAngles() const { return localRotation.ToEuler(); }
  void SetLocalEulerAngles(Vec3 degrees) { localRotation = Quat::Euler(degrees); }
  Vec3 EulerAngles() const { return Rotation().ToEuler(); }
  void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
  Vec3 LossyScale() const;

  // --- rectangle. Anchors are points (min = max) or stretch the size with the parent's rect.
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};

  Vec2 Size() const;  // the rectangle's size in local units
  // Sets sizeDelta; anchored children keep their place relative to their anchors.
  void Resize(Vec2 newSizeDelta);
  // Pivot position relative to the anchor reference point in the parent's rectangle.
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  // Rectangle corners in local space, bottom-left then top-right.
  Vec2 RectMin() const { return {-pivot.x * Size().x, -pivot.y * Size().y}; }
  Vec2 RectMax() const { return {(1 - pivot.x) * Size().x, (1 - pivot.y) * Size().y}; }

  // --- components
  template <class T, class... Args>
  T& AddComponent(Args&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInParent() const;  // self first, then up the chain
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;  // self first, depth first
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // --- messages: to the components of this node, or of its whole active subtree. Unanswered
  // names are ignored, and so are inactive nodes.
  void SendMessage(MessageName name, const MessageArg& arg = {});
  void BroadcastMessage(MessageName name, const MessageArg& arg = {});

  // Destroy this node and its subtree at the end of the frame, or of the first frame at least
  // `delay` seconds of game time later.
  void Destroy();
  void Destroy(double delay);
  bool IsDestroyed() const { return destroyed_; }

 private:
  friend class Scene;
  friend class Component;

  void Adopt(std::unique_ptr<Node> child, int index);
  std::unique_ptr<Node> Release();
  void PropagateActivation(bool becameActive);
  void ChildrenFollow(Vec2 oldSize);
  void MarkLayoutDirty() const;
  void MarkParentLayoutDirty() const;
  std::vector<Component*> ComponentSnapshot() const;
  Component& Attach(std::unique_ptr<Component> component);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  Scene* scene_;
  Node* parent_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool destroyed_ = false;
};

}  // namespace platform

#include "platform/Component.h"

namespace platform {

namespace detail {

// The component as a T, or nullptr. Whether its class is a T is learnt once per class: a
// dynamic_cast walks the class's hierarchy comparing type names, and the board's look-ups run
// many times a frame, mostly to hear "no". Frame thread only, as every look-up.
template <class T>
T* As(Component* component) {
  static std::vector<std::pair<const std::type_info*, bool>> known;
  const std::type_info* type = &typeid(*component);
  auto it =
      std::find_if(known.begin(), known.end(), [type](const auto& k) { return k.first == type; });
  if (it == known.end())
    it = known.insert(known.end(), {type, dynamic_cast<T*>(component) != nullptr});
  if (!it->second)
    return nullptr;
  if constexpr (std::is_base_of_v<Component, T>)
    return static_cast<T*>(component);
  else
    return dynamic_cast<T*>(component);  // an interface beside Component: a cross-cast
}

}  // namespace detail

template <class T, class... Args>
T& Node::AddComponent(Args&&... args) {
  return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* Node::GetComponent() const {
  // Most look-ups name a component's own class: matching that exactly first spares a walk of every
  // other component's class hierarchy (the board's queries ask many times a frame).
  if constexpr (std::is_base_of_v<Component, T>) {
    for (const auto& c : components_) {
      if (typeid(*c) == typeid(T))
        return static_cast<T*>(c.get());
    }
    // Nothing derives from a final class: the exact match was the only one.
    if constexpr (std::is_final_v<T>)
      return nullptr;
  }
  for (const auto& c : components_) {
    if (auto* t = detail::As<T>(c.get()))
      return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_) {
    if (auto* t = detail::As<T>(c.get()))
      out.push_back(t);
  }
  return out;
}

template <class T>
T* Node::GetComponentInParent() const {
  for (const Node* n = this; n != nullptr; n = n->parent_) {
    if (T* t = n->GetComponent<T>())
      return t;
  }
  return nullptr;
}

template <class T>
void Node::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeSelf_)
    return;
  for (const auto& c : components_) {
    if (auto* t = detail::As<T>(c.get())) {
      out.push_back(t);
      if (firstOnly)
        return;
    }
  }
  for (const auto& child : children_) {
    child->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty())
      return;
  }
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !ActiveInHierarchy())
    return nullptr;
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !ActiveInHierarchy())
    return out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

}  // namespace platform
