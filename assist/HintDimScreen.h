#pragma once

#include <typeindex>

#include "animation/DimScreen.h"

// The hint's own overlay. It keeps the extent the scene gives it, and it is not the overlay the
// panels reach through `DimScreen::instance()`.
class HintDimScreen : public DimScreen {
 public:
  std::type_index SlotType() const override { return typeid(HintDimScreen); }

 protected:
  void OnCreate() override;
  void OnUpdate() override {}
};
