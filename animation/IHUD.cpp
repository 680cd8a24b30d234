#include "animation/IHUD.h"

#include "animation/DimScreen.h"
#include "platform/Node.h"

namespace {

constexpr float kPanelDim = 0.65f;

}  // namespace

void IHUD::SetActive(bool state) {
  GetNode().SetActive(state);
}

// Without a dim layer in the scene the panel still comes and goes, over an undimmed board.
void IHUD::OnShow() {
  if (DimScreen* dim = DimScreen::instance())
    dim->MakeScreenDark(kPanelDim);
  SetActive(true);
}

void IHUD::OnBack() {
  if (DimScreen* dim = DimScreen::instance())
    dim->MakeScreenLight(0);
  SetActive(false);
}
