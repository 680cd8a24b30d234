#include "shell/TutorialPanel.h"

#include "platform/Engine.h"

void TutorialPanel::Close() {
  GetNode().SetActive(false);
}

bool TutorialPanel::HoldClose(platform::CloseRequest request) {
  Close();
  // Asked again of the holder underneath, in the next frame: leaving the match still asks first.
  if (request == platform::CloseRequest::Window)
    GetEngine().application.RequestClose();
  return true;
}

void TutorialPanel::OnEnable() {
  GetEngine().application.Hold(*this);
}

void TutorialPanel::OnUpdate() {
  if (GetEngine().keyboard.WentDown("return"))
    Close();
}

void TutorialPanel::OnDisable() {
  GetEngine().application.Release(*this);
}
