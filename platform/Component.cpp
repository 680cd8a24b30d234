/*
 * Links a component to its surroundings through node_, so nearly every method needs it attached to
 * a node. Enabling is passed to the scene, while delayed calls and tasks go to the engine's
 * scheduler with this component as their owner.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

Scene& Component::GetScene() const {
  return node_->GetScene();
}

Engine& Component::GetEngine() const {
  return node_->GetScene().GetEngine();
}

// An override must not call this base version, since that would mark the component as one that
// doesn't update.
void Component::OnUpdate() {
  updates_ = false;
  GetScene().StructureChanged();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled)
    return;
  enabled_ = enabled;
  // The new flag is already stored; before creation, after destruction or under an inactive node,
  // the scene isn't told.
  if (!created_ || destroyed_ || !node_->ActiveInHierarchy())
    return;
  if (enabled) {
    GetScene().Enable(*this);
  } else {
    GetScene().Disable(*this);
  }
}

bool Component::IsActiveAndEnabled() const {
  return live_;
}

bool Component::ReceiveMessage(MessageName name, const MessageArg& arg) {
  const MessageTable* table = Messages();
  return table != nullptr && table->Dispatch(*this, name, arg);
}

void Component::Invoke(MessageName name, double delay) {
  GetEngine().scheduler.Invoke(this, name, delay);
}

void Component::CancelInvoke(MessageName name) {
  GetEngine().scheduler.CancelInvoke(this, name);
}

bool Component::IsInvoking(MessageName name) const {
  return GetEngine().scheduler.IsInvoking(this, name);
}

TaskHandle Component::StartTask(Task task, const Node* target) {
  if (!node_->ActiveInHierarchy()) {
    Log::Warning("Task not started: \"" + node_->name + "\" is inactive");
    return {};
  }
  return GetEngine().scheduler.Start(this, std::move(task), target);
}

void Component::StopTask(TaskHandle handle) {
  GetEngine().scheduler.Stop(handle);
}

void Component::StopAllTasks() {
  GetEngine().scheduler.StopOwnedBy(this);
}

Component* FindInstance(std::type_index type) {
  return Engine::Current().scenes.FindInstance(type);
}

}  // namespace platform
