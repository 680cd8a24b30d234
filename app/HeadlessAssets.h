#pragma once

namespace platform {
class Engine;
}

// Stand-ins for the generated art and sounds, so the board runs with no font and no display:
// every card image and title-screen picture the game asks for, sized as the drawn art but with no
// pixels, and every sound as an empty clip. Nothing here is drawn or heard; the sizes are what
// the layout reads.
void RegisterHeadlessAssets(platform::Engine& engine);
