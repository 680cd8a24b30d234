#include "animation/ClickableBehaviour.h"

#include "animation/SoundManager.h"
#include "platform/Button.h"
#include "platform/Node.h"

namespace {

void PlayClick() {
  if (SoundManager* sounds = SoundManager::instance())
    sounds->PlayBtnClickSound();
}

}  // namespace

void ClickableBehaviour::OnCreate() {
  s = GetNode().GetComponent<platform::Button>();
  // The button decides once per tap whether it is interactable, before any of its listeners runs,
  // so an action that disables its own control still clicks.
  if (s != nullptr)
    s->AddListener(PlayClick);
}

void ClickableBehaviour::OnTap(const platform::PointerEvent&) {
  if (s == nullptr)
    PlayClick();
}
