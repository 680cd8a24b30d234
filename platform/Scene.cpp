/*
 * Owns the root nodes and drives components through creation, enabling, start, update and
 * destruction. A component is created when its node is active and no batch is open, then enabled,
 * and queued for its OnStart; only live, started components update. Destruction is queued and
 * carried out by the sweep, which tears a tree down before freeing it. The lists hold raw
 * pointers, so teardown takes a component out of them before its memory goes.
 */
#include "platform/Scene.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {
namespace {

// The demangler allocates its text with malloc, so the text is copied into a string before it is
// freed. If demangling fails, the raw type name is used.
std::string TypeName(std::type_index type) {
  int status = 0;
  char* text = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && text != nullptr ? text : type.name();
  std::free(text);  // NOLINT(cppcoreguidelines-no-malloc): the demangler's contract
  return name;
}

}  // namespace

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  DestroyAll();
}

Node& Scene::CreateRoot(std::string name) {
  roots_.push_back(std::make_unique<Node>(*this, std::move(name)));
  StructureChanged();
  return *roots_.back();
}

std::vector<Node*> Scene::Roots() const {
  std::vector<Node*> out;
  for (const auto& r : roots_)
    out.push_back(r.get());
  return out;
}

// Walks a copy of the root list, so a handler may add a root without upsetting the loop; the new
// root does not get the message.
void Scene::BroadcastMessage(MessageName name, const MessageArg& arg) {
  for (Node* root : Roots())
    root->BroadcastMessage(name, arg);
}

namespace {

// Depth first, parent before children. An inactive node cuts off its whole subtree, so testing
// each node's own flag from the root down is enough. With `firstOnly`, a filled `out` also stops
// the remaining siblings and roots.
template <class Pred>
void CollectActive(const Node& node, const Pred& pred, std::vector<Node*>& out, bool firstOnly) {
  if (!node.ActiveSelf() || (firstOnly && !out.empty()))
    return;
  if (pred(node)) {
    out.push_back(const_cast<Node*>(&node));  // NOLINT: the scene hands out its own nodes
    if (firstOnly)
      return;
  }
  for (int i = 0; i < node.ChildCount(); ++i)
    CollectActive(*node.Child(i), pred, out, firstOnly);
}

}  // namespace

Node* Scene::FindByName(std::string_view name) const {
  std::vector<Node*> out;
  for (const auto& r : roots_) {
    CollectActive(
        *r, [&](const Node& n) { return n.name == name; }, out, true);
  }
  if (out.empty()) {
    Log::Warning("No active node named \"" + std::string(name) + "\" in scene " + name_);
    return nullptr;
  }
  return out.front();
}

Node* Scene::FindWithTag(std::string_view tag) const {
  auto all = FindAllWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<Node*> Scene::FindAllWithTag(std::string_view tag) const {
  std::vector<Node*> out;
  for (const auto& r : roots_) {
    CollectActive(
        *r, [&](const Node& n) { return n.tag == tag; }, out, false);
  }
  if (out.empty()) {
    Log::Warning("No active node tagged \"" + std::string(tag) + "\" in scene " + name_);
  }
  return out;
}

Component* Scene::Instance(std::type_index type) const {
  const auto it = instances_.find(type);
  return it != instances_.end() ? it->second : nullptr;
}

// Switches the subtree to the new scene and only gathers its components; MoveRootTo moves their
// registrations afterwards.
void Scene::Rehome(Node& node, Scene& scene, std::vector<Component*>& components) {
  node.scene_ = &scene;
  for (Component* c : node.ComponentSnapshot())
    components.push_back(c);
  for (Node* child : node.Children())
    Rehome(*child, scene, components);
}

// `root` must be a root of this scene, because its sibling index is used as its place in `roots_`.
// Only ownership moves: addresses stay the same and no lifecycle hook is called here.
void Scene::MoveRootTo(Node& root, Scene& other) {
  const int index = root.SiblingIndex();
  auto owned = std::move(roots_[static_cast<std::size_t>(index)]);
  roots_.erase(roots_.begin() + index);
  std::vector<Component*> moved;
  Rehome(root, other, moved);
  for (Component* c : moved) {
    if (std::erase(pendingStart_, c) > 0)
      other.pendingStart_.push_back(c);
    if (std::erase(pendingCreate_, c) > 0)
      other.pendingCreate_.push_back(c);
    // Activate registers a component when it creates it, so one not yet created has no
    // registration to move.
    if (!c->created_)
      continue;
    Unregister(*c);
    other.Register(*c);
  }
  other.roots_.push_back(std::move(owned));
  StructureChanged();
  other.StructureChanged();
}

// Only the outermost close creates: from depth 2 the first call leaves 1 and returns. The list is
// moved out first, because an OnCreate may open a batch of its own and fill `pendingCreate_`
// again. Components on inactive nodes are left out here and are created once Activate is called
// for them.
void Scene::EndBatch() {
  if (--batchDepth_ > 0)
    return;
  auto pending = std::move(pendingCreate_);
  pendingCreate_.clear();
  for (Component* c : pending) {
    if (!c->destroyed_ && c->node_->ActiveInHierarchy())
      Activate(*c);
  }
}

void Scene::ComponentAdded(Component& c) {
  if (batchDepth_ > 0) {
    pendingCreate_.push_back(&c);
  } else if (c.node_->ActiveInHierarchy()) {
    Activate(c);
  }
}

void Scene::Activate(Component& c) {
  // An open batch holds back only creation; a component already created can still be enabled
  // during it.
  if (c.destroyed_ || (batchDepth_ > 0 && !c.created_))
    return;
  if (!c.created_) {
    // Set before the hook so that a nested Activate cannot create it twice. Registering first lets
    // OnCreate find its own component through Instance.
    c.created_ = true;
    Register(c);
    c.OnCreate();
    if (!c.node_->ActiveInHierarchy())
      return;  // its creation switched the node off
  }
  if (c.enabled_ && !c.live_)
    Enable(c);
}

// Tasks are stopped here and not in Disable, so Disable alone leaves them running. Delayed calls
// survive both; TearDown cancels them.
void Scene::Deactivate(Component& c) {
  if (c.live_)
    Disable(c);
  engine_.scheduler.StopOwnedBy(&c);
}

void Scene::Enable(Component& c) {
  StructureChanged();
  c.live_ = true;
  c.OnEnable();
  // Enabling, disabling and enabling again before the start phase queues the component twice.
  // RunFirstActiveHooks checks `started_`, so OnStart still runs once.
  if (!c.started_)
    pendingStart_.push_back(&c);
}

void Scene::Disable(Component& c) {
  StructureChanged();
  c.live_ = false;
  c.OnDisable();
}

void Scene::Register(Component& c) {
  const auto* slot = dynamic_cast<const InstanceSlot*>(&c);
  if (slot == nullptr)
    return;
  Component*& entry = instances_[slot->SlotType()];
  // A second component of the same type is logged, yet it takes over the entry.
  if (entry != nullptr && entry != &c) {
    Log::Error("A second " + TypeName(slot->SlotType()) + " in scene " + name_ +
               "; the newest one answers to instance");
  }
  entry = &c;
}

void Scene::Unregister(Component& c) {
  const auto* slot = dynamic_cast<const InstanceSlot*>(&c);
  if (slot == nullptr)
    return;
  const auto it = instances_.find(slot->SlotType());
  // Erases the entry only if it is this component's, so the end of an older duplicate leaves the
  // newer one registered.
  if (it != instances_.end() && it->second == &c)
    instances_.erase(it);
}

void Scene::RunFirstActiveHooks() {
  // Moved out because OnStart may enable further components; those queue in the emptied list and
  // start in the next run.
  auto pending = std::move(pendingStart_);
  pendingStart_.clear();
  for (Component* c : pending) {
    if (c->live_ && !c->started_) {
      c->started_ = true;
      StructureChanged();
      c->OnStart();
    }
  }
}

void Scene::CollectUpdatable(Node& node, std::vector<Component*>& out) const {
  if (!node.activeSelf_)
    return;
  for (const auto& c : node.components_) {
    if (c->live_ && c->started_ && c->updates_)
      out.push_back(c.get());
  }
  for (const auto& child : node.children_)
    CollectUpdatable(*child, out);
}

void Scene::RunUpdates() {
  // The pass works on the list as it stands: what is added during it updates from the next
  // frame, and what is removed is skipped (its memory lasts until the end of the frame).
  if (updateListStructure_ != structure_) {
    // The two counters begin unequal (0 against all bits set), so the first frame gathers the
    // list. Later frames reuse it until StructureChanged is called.
    updateListStructure_ = structure_;
    updateList_.clear();
    for (const auto& r : roots_)
      CollectUpdatable(*r, updateList_);
  }
  for (std::size_t i = 0, n = updateList_.size(); i < n; ++i) {
    Component* c = updateList_[i];
    if (c->live_)
      c->OnUpdate();
  }
}

void Scene::QueueDestroy(Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->parent_) {
    if (n->destroyed_)
      return;  // already going with an ancestor
  }
  node.destroyed_ = true;
  // Queued nodes below this one will be freed with it, so their own entries must go. Queue a child
  // and then its parent, and only the parent is left.
  std::erase_if(pendingDestroy_, [&](Node* pending) { return pending->IsChildOf(&node); });
  pendingDestroy_.push_back(&node);
}

void Scene::QueueDestroy(Node& node, double delay) {
  timedDestroy_.emplace_back(&node, engine_.time.time + delay);
}

void Scene::SweepDestroyed() {
  const double now = engine_.time.time;
  for (std::size_t i = 0; i < timedDestroy_.size(); ++i) {
    if (timedDestroy_[i].second <= now)
      QueueDestroy(*timedDestroy_[i].first);
  }
  std::erase_if(timedDestroy_, [now](const auto& timed) { return timed.second <= now; });
  // Destroy hooks may queue more nodes, so this repeats until none are left and those go in the
  // same sweep.
  while (!pendingDestroy_.empty()) {
    auto pending = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (Node* node : pending)
      DestroyNow(node->Release());
  }
}

// Children go before their parent's components. OnDisable runs only for a live component and
// OnDestroy only for a created one, so one that was never active ends without hooks.
void Scene::TearDown(Node& node) {
  // Hooks may re-parent or add; work on snapshots.
  for (Node* child : node.Children())
    TearDown(*child);
  for (Component* c : node.ComponentSnapshot()) {
    Component& comp = *c;
    if (comp.destroyed_)
      continue;
    if (comp.live_)
      Disable(comp);
    if (comp.created_)
      comp.OnDestroy();
    comp.destroyed_ = true;
    Unregister(comp);
    engine_.scheduler.StopOwnedBy(&comp);
    engine_.scheduler.CancelInvokesOf(&comp);
    std::erase(pendingStart_, &comp);
    std::erase(pendingCreate_, &comp);
  }
  std::erase_if(timedDestroy_, [&node](const auto& timed) { return timed.first == &node; });
  engine_.NodeDestroyed(node);
}

// Owns the node, so its memory is freed on return, after the hooks have run.
void Scene::DestroyNow(std::unique_ptr<Node> node) {
  TearDown(*node);
}

void Scene::DestroyAll() {
  pendingDestroy_.clear();
  timedDestroy_.clear();
  // Each root leaves the list before its teardown, and the loop also takes roots that a destroy
  // hook creates.
  while (!roots_.empty()) {
    auto root = std::move(roots_.back());
    roots_.pop_back();
    DestroyNow(std::move(root));
  }
  pendingDestroy_.clear();  // queued by destroy hooks, already gone with their roots
}

}  // namespace platform
