/*
 * Keeps the scene tree and works out what depends on it. A node owns its children and components,
 * while the scene's roots_ owns nodes without a parent, so code on siblings first picks the list
 * by parent_. World transforms and effective activity are not stored but computed by walking up
 * the parents at each call. Changes to the tree or to an active flag mark the layout group
 * concerned dirty and notify the scene. Re-parenting is a Release followed by attaching to the new
 * owner, and components are activated or deactivated only when the effective state really flipped.
 */
#include "platform/Node.h"

#include <algorithm>

#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace platform {

Node::Node(Scene& scene, std::string name_) : name(std::move(name_)), scene_(&scene) {}

Node::~Node() = default;

Node* Node::Child(int index) const {
  if (index < 0 || index >= ChildCount())
    return nullptr;
  return children_[static_cast<std::size_t>(index)].get();
}

std::vector<Node*> Node::Children() const {
  std::vector<Node*> out;
  out.reserve(children_.size());
  for (const auto& c : children_)
    out.push_back(c.get());
  return out;
}

Node& Node::AddChild(std::string childName) {
  auto child = std::make_unique<Node>(*scene_, std::move(childName));
  Node& ref = *child;
  Adopt(std::move(child), ChildCount());
  return ref;
}

int Node::SiblingIndex() const {
  const auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this)
      return static_cast<int>(i);
  }
  return -1;
}

void Node::SetSiblingIndex(int index) {
  auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  const int from = SiblingIndex();
  // Out-of-range requests go to the nearest end: -1 becomes first, a too large index last.
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from == to)
    return;
  auto self = std::move(siblings[static_cast<std::size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  // The index is the final position, counted after the removal: moving A to 2 in A B C D gives B C
  // A D.
  siblings.insert(siblings.begin() + to, std::move(self));
  MarkParentLayoutDirty();
  scene_->StructureChanged();
}

void Node::SetAsLastSibling() {
  const auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  SetSiblingIndex(static_cast<int>(siblings.size()) - 1);
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n != nullptr; n = n->parent_) {
    if (n == ancestor)
      return true;
  }
  return false;
}

// Takes the node out of its owner's list and hands the ownership to the caller, who must put it in
// another list or the subtree dies with the pointer. parent_ is cleared last because both the list
// and the layout to mark dirty are found through it.
std::unique_ptr<Node> Node::Release() {
  auto& siblings = parent_ != nullptr ? parent_->children_ : scene_->roots_;
  const int index = SiblingIndex();
  auto self = std::move(siblings[static_cast<std::size_t>(index)]);
  siblings.erase(siblings.begin() + index);
  MarkParentLayoutDirty();
  scene_->StructureChanged();
  parent_ = nullptr;
  return self;
}

void Node::Adopt(std::unique_ptr<Node> child, int index) {
  child->parent_ = this;
  children_.insert(children_.begin() + index, std::move(child));
  MarkLayoutDirty();
  scene_->StructureChanged();
}

void Node::SetParent(Node* parent, bool keepWorld) {
  if (parent == parent_)
    return;
  if (parent != nullptr && parent->IsChildOf(this)) {
    Log::Error("Cannot make \"" + name + "\" a child of its own descendant \"" + parent->name +
               "\"");
    return;
  }
  // World values and activity depend on the old ancestors, so they are read before the node is
  // released.
  const Vec3 worldPosition = Position();
  const Quat worldRotation = Rotation();
  const Vec3 worldScale = LossyScale();
  const bool wasActive = ActiveInHierarchy();
  auto self = Release();
  if (parent != nullptr) {
    parent->Adopt(std::move(self), parent->ChildCount());
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (keepWorld) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // A parent flattened to zero scale on an axis leaves that axis of the node as it was.
    const Vec3 parentScale = parent != nullptr ? parent->LossyScale() : Vec3{1, 1, 1};
    // The local scale is the world scale divided by the new parent's: 2 under a parent of 0.5
    // becomes 4.
    auto divide = [](float a, float b, float keep) { return b == 0 ? keep : a / b; };
    localScale = {divide(worldScale.x, parentScale.x, localScale.x),
                  divide(worldScale.y, parentScale.y, localScale.y),
                  divide(worldScale.z, parentScale.z, localScale.z)};
  }
  const bool isActive = ActiveInHierarchy();
  // Moving between two active parents, or two inactive ones, leaves the components undisturbed.
  if (wasActive != isActive)
    PropagateActivation(isActive);
}

Node* Node::Find(std::string_view path) const {
  const auto slash = path.find('/');
  if (slash != std::string_view::npos) {
    // Only the first node found for the leading name is searched further; if the rest of the path
    // is missing there, another node of the same name is not tried.
    Node* first = Find(path.substr(0, slash));
    return first != nullptr ? first->Find(path.substr(slash + 1)) : nullptr;
  }
  for (const auto& c : children_) {
    if (c->name == path)
      return c.get();
  }
  // Direct children were all compared first, so a near match wins over a deeper one in an earlier
  // branch.
  for (const auto& c : children_) {
    if (Node* found = c->Find(path))
      return found;
  }
  return nullptr;
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n != nullptr; n = n->parent_) {
    if (!n->activeSelf_)
      return false;
  }
  return true;
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active)
    return;
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  const bool isActive = ActiveInHierarchy();
  MarkParentLayoutDirty();
  scene_->StructureChanged();
  // Under an inactive ancestor only the flag changes; the components are told once the ancestor
  // becomes active.
  if (wasActive != isActive)
    PropagateActivation(isActive);
}

void Node::PropagateActivation(bool becameActive) {
  // Iterates over a copy, since adding a component during a callback could reallocate components_.
  for (Component* c : ComponentSnapshot()) {
    if (becameActive) {
      scene_->Activate(*c);
    } else {
      scene_->Deactivate(*c);
    }
  }
  // Children switched off themselves were not active before and stay inactive.
  for (Node* child : Children()) {
    if (child->activeSelf_)
      child->PropagateActivation(becameActive);
  }
}

std::vector<Component*> Node::ComponentSnapshot() const {
  std::vector<Component*> out;
  out.reserve(components_.size());
  for (const auto& c : components_)
    out.push_back(c.get());
  return out;
}

void Node::MarkLayoutDirty() const {
  if (auto* group = GetComponent<LayoutGroup>())
    group->SetDirty();
}

void Node::MarkParentLayoutDirty() const {
  if (parent_ != nullptr)
    parent_->MarkLayoutDirty();
}

Mat4 Node::WorldMatrix() const {
  Mat4 m = LocalMatrix();
  for (const Node* n = parent_; n != nullptr; n = n->parent_)
    m = n->LocalMatrix() * m;
  return m;
}

Vec3 Node::Position() const {
  // The node's own rotation and scale do not move its origin, so the parent's matrix is enough.
  return parent_ != nullptr ? parent_->WorldMatrix().TransformPoint(localPosition) : localPosition;
}

void Node::SetPosition(Vec3 world) {
  localPosition =
      parent_ != nullptr ? parent_->WorldMatrix().Inverse().TransformPoint(world) : world;
}

Quat Node::Rotation() const {
  Quat q = localRotation;
  for (const Node* n = parent_; n != nullptr; n = n->parent_)
    q = n->localRotation * q;
  return q;
}

void Node::SetRotation(Quat world) {
  // Quat::Inverse is the conjugate, so this relies on the rotations having unit length.
  localRotation = parent_ != nullptr ? parent_->Rotation().Inverse() * world : world;
}

Vec3 Node::LossyScale() const {
  Vec3 s = localScale;
  for (const Node* n = parent_; n != nullptr; n = n->parent_) {
    // Multiplies axis by axis and ignores rotation: under a parent scaled (2, 1, 1), a child
    // turned 90 degrees about z still reports 2 in x.
    s = {s.x * n->localScale.x, s.y * n->localScale.y, s.z * n->localScale.z};
  }
  return s;
}

Vec2 Node::Size() const {
  Vec2 size = sizeDelta;
  if (parent_ != nullptr && anchorMin != anchorMax) {
    const Vec2 parentSize = parent_->Size();
    // With anchors at 0 and 1, a sizeDelta of -20 in a parent 200 wide gives 180.
    size.x += (anchorMax.x - anchorMin.x) * parentSize.x;
    size.y += (anchorMax.y - anchorMin.y) * parentSize.y;
  }
  return size;
}

namespace {

// Where the anchors put the pivot in the parent's local space, before the anchored offset.
Vec2 AnchorReference(const Node& node, Vec2 parentSize) {
  const Node* parent = node.Parent();
  if (parent == nullptr)
    return {};
  // Between stretched anchors the reference lies at the pivot's share of the span; with point
  // anchors it is that point.
  const Vec2 anchor{Lerp(node.anchorMin.x, node.anchorMax.x, node.pivot.x),
                    Lerp(node.anchorMin.y, node.anchorMax.y, node.pivot.y)};
  return {(anchor.x - parent->pivot.x) * parentSize.x, (anchor.y - parent->pivot.y) * parentSize.y};
}

Vec2 AnchorReference(const Node& node) {
  return node.Parent() != nullptr ? AnchorReference(node, node.Parent()->Size()) : Vec2{};
}

}  // namespace

void Node::Resize(Vec2 newSizeDelta) {
  // The old size must be read before sizeDelta changes, as ChildrenFollow works from the
  // difference.
  const Vec2 oldSize = Size();
  sizeDelta = newSizeDelta;
  ChildrenFollow(oldSize);
}

// Moves the children by as much as their anchor references moved, then does the same below each
// child whose own size changed. For a parent with a centred pivot growing from 200 to 300 wide, a
// child anchored at the right edge has its reference go from 100 to 150 and shifts by 50.
void Node::ChildrenFollow(Vec2 oldSize) {
  const Vec2 newSize = Size();
  if (oldSize == newSize)
    return;
  for (const auto& child : children_) {
    const Vec2 shift = AnchorReference(*child, newSize) - AnchorReference(*child, oldSize);
    child->localPosition.x += shift.x;
    child->localPosition.y += shift.y;
    // The child's Size() already sees the new parent size, so its old size is rebuilt from
    // oldSize. With point anchors the stretch is 0, both sizes agree and the recursion stops
    // there.
    const Vec2 stretch = child->anchorMax - child->anchorMin;
    child->ChildrenFollow(
        {child->sizeDelta.x + stretch.x * oldSize.x, child->sizeDelta.y + stretch.y * oldSize.y});
  }
  MarkLayoutDirty();
}

Vec2 Node::AnchoredPosition() const {
  return localPosition.xy() - AnchorReference(*this);
}

void Node::SetAnchoredPosition(Vec2 position) {
  const Vec2 local = position + AnchorReference(*this);
  localPosition.x = local.x;
  localPosition.y = local.y;
}

Component& Node::Attach(std::unique_ptr<Component> component) {
  // Set before the scene hears of the component, so that its node can be reached from then on.
  component->node_ = this;
  Component& ref = *component;
  components_.push_back(std::move(component));
  scene_->ComponentAdded(ref);
  return ref;
}

void Node::SendMessage(MessageName message, const MessageArg& arg) {
  if (!ActiveInHierarchy())
    return;
  for (Component* c : ComponentSnapshot()) {
    // An earlier handler may have destroyed a component that is still in the snapshot.
    if (!c->destroyed_)
      c->ReceiveMessage(message, arg);
  }
}

void Node::BroadcastMessage(MessageName message, const MessageArg& arg) {
  // Snapshot first: a handler may re-parent, add or remove nodes of this very subtree.
  std::vector<Component*> targets;
  std::vector<const Node*> stack{this};
  while (!stack.empty()) {
    const Node* n = stack.back();
    stack.pop_back();
    if (!n->activeSelf_)
      continue;
    for (const auto& c : n->components_)
      targets.push_back(c.get());
    // Pushed in reverse so that child 0 is popped first: targets run parent before children, in
    // sibling order.
    for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it)
      stack.push_back(it->get());
  }
  // The walk checked flags only from this node down; an inactive ancestor silences the whole
  // broadcast.
  if (!ActiveInHierarchy())
    return;
  // The targets are fixed by now: a node switched off by an earlier handler still gets the
  // message, and one added meanwhile does not.
  for (Component* c : targets) {
    if (!c->destroyed_)
      c->ReceiveMessage(message, arg);
  }
}

void Node::Destroy() {
  scene_->QueueDestroy(*this);
}

void Node::Destroy(double delay) {
  scene_->QueueDestroy(*this, delay);
}

}  // namespace platform
