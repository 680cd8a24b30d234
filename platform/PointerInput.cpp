#include "platform/PointerInput.h"

// Placeholder until pointer input lands.
namespace platform {

void PointerInput::ProcessEvents() {}
void PointerInput::NodeDestroyed(const Node&) {}

}  // namespace platform
