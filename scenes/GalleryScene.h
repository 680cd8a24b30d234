#pragma once

namespace platform {
class Scene;
}

// Every card face and back on the felt, to look at the generated art.
void BuildGalleryScene(platform::Scene& scene);
