#include "scenes/BootScene.h"

#include "match/WebGLLoader.h"
#include "platform/Engine.h"
#include "scenes/MenuNodes.h"
#include "scenes/SceneNodes.h"

using namespace platform;
using namespace scene_nodes;
using namespace menu_nodes;

namespace {

// The faintest a picture can be drawn and still be drawn: one step of 255.
constexpr float kUnseen = 1.0f / 255;

}  // namespace

void BuildBootScene(Scene& scene) {
  MenuCanvas screen = CreateMenuCanvas(scene, "BootCanvas");
  Node& middle = Group(screen, "Middle", {{0.5f, 0.5f}, {0, 120}, 1}, {{0.5f, 0.5f}, {0, 60}, 1});
  // The wordmark the title screen opens with, drawn here first so that it is ready there.
  Decoration(Placed(middle, "Wordmark", {0.5f, 0.5f}, {700, 238}, {0, 0}),
             scene.GetEngine().resources.LoadSprite("Menu/title"), Color::White());
  Text& loading =
      Label(Placed(middle, "Loading", {0.5f, 0.5f}, {700, 60}, {0, -190}), "Loading…", 40);
  loading.color = kPaleGold;
  // The title screen's other fine pictures are drawn here too, each on a speck no one can see:
  // the first paint of each takes a good part of a frame, which the title screen cannot spare
  // in the middle of its reveal.
  Node& preparing = Placed(screen.root, "Preparing", {0, 0}, {1, 1}, {0, 0});
  for (const char* picture : {"Menu/cardfan", "Menu/subtitle", "Menu/crown"}) {
    Decoration(Stretched(preparing, picture), scene.GetEngine().resources.LoadSprite(picture),
               White(kUnseen));
  }
  middle.AddChild("Loader").AddComponent<WebGLLoader>();
}
