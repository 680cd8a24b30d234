#include "scenes/BoardLayout.h"

#include "animation/BehaviourSettings.h"
#include "animation/ScreenOrientationSwitcher.h"
#include "board/Tableau.h"
#include "board/TableauLayout.h"
#include "platform/Engine.h"

void BoardLayout::OnCreate() {
  Follow();
}

void BoardLayout::OnUpdate() {
  Follow();
}

void BoardLayout::Follow() {
  const platform::Vec2 screen = GetEngine().ScreenSize();
  const bool landscape = screen.x > screen.y;
  if (landscape_ != landscape)
    LayOut(landscape);
  const bool portrait = ScreenOrientationSwitcher::IsPortrait();
  if (portraitColumns_ != portrait)
    StepColumns(portrait);
}

void BoardLayout::LayOut(bool landscape) {
  landscape_ = landscape;
  for (const Variant& variant : variants) {
    const Placement& place = landscape ? variant.landscape : variant.portrait;
    platform::Node& node = *variant.node;
    node.anchorMin = place.anchorMin;
    node.anchorMax = place.anchorMax;
    node.sizeDelta = place.size;
    node.SetAnchoredPosition(place.position);
  }
  if (canvas != nullptr) {
    canvas->referenceResolution = landscape ? landscapeResolution : portraitResolution;
    canvas->FitScreen(GetEngine().ScreenSize());
  }
}

void BoardLayout::StepColumns(bool portrait) {
  portraitColumns_ = portrait;
  // The face-up step is the game's own: where it places a card dropped on a column.
  const float faceUpStep = BehaviourSettings::CalculateCardsOffset(cardHeight);
  for (Tableau* column : columns) {
    column->spacing = faceDownStep;
    column->faceUpSpacing = faceDownStep;
    column->spacingBetweenFaceUpCards = -faceUpStep - faceDownStep;
    if (auto* layout = column->GetNode().GetComponent<TableauLayout>())
      layout->SetSpacing(faceUpStep - cardHeight);
  }
}
