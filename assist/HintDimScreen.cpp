/*
 * Takes the overlay's fade group from its own node on creation.
 */
#include "assist/HintDimScreen.h"

#include "platform/Node.h"

void HintDimScreen::OnCreate() {
  cg = GetNode().GetComponent<platform::FadeGroup>();
}
