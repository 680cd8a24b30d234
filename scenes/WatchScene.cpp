#include "scenes/WatchScene.h"

#include "animation/SoundManager.h"
#include "assist/HintManager.h"
#include "assist/WinReplay.h"
#include "board/BoardManager.h"
#include "board/KeyboardShortcuts.h"
#include "match/LeaveMatch.h"
#include "match/timereffect.h"
#include "platform/FadeGroup.h"
#include "platform/Scene.h"
#include "progression/ProgressionUpdater.h"
#include "progression/adsmanager.h"
#include "scenes/BoardLayout.h"
#include "scenes/BoardScene.h"
#include "scenes/PanelParts.h"
#include "scenes/SceneNodes.h"
#include "shell/MainFunctions.h"

using namespace platform;
using namespace scene_nodes;

namespace {

constexpr float kBarHeight = 140;

template <class T>
void Switch(const Node& root) {
  if (T* component = root.GetComponentInChildren<T>(true))
    component->SetEnabled(false);
}

void Hide(const Node& root, const char* path) {
  if (Node* node = root.Find(path))
    node->SetActive(false);
}

}  // namespace

void BuildWatchScene(Scene& scene) {
  BuildBoardScene(scene);
  Node& root = *scene.Roots().front();
  Node& game = *root.Find("Game");

  // What would count, submit or end a match stays off, before any of it starts: the countdown,
  // the summary the win opens, the leave question, the progression and the ads, the counts of
  // launches and of games played, and their panels.
  BoardManager& board = *root.GetComponentInChildren<BoardManager>(true);
  board.countdown = nullptr;
  board.scoresummury = nullptr;
  board.countsGame = false;
  root.GetComponentInChildren<SoundManager>(true)->countdown = nullptr;
  Switch<timereffect>(root);
  Switch<LeaveMatch>(root);
  Switch<ProgressionUpdater>(root);
  Switch<adsmanager>(root);
  Switch<MainFunctions>(root);
  // The player only watches: no control, key or card of the board answers.
  Switch<KeyboardShortcuts>(root);
  Switch<HintManager>(root);
  game.AddComponent<FadeGroup>().receivesInput = false;
  Hide(game, "BottomBar");
  Hide(game, "TopBar/Countdown");
  Hide(game, "TopBar/SettingsButton");
  Hide(game, "TopBar/RulesButton");

  // Outside the board's group, so that Back takes the pointer; wherever the layout puts the
  // board's controls (under the columns or beside the board), in their place.
  Node& bar = Strip(root, "WatchBar", 0, kBarHeight);
  Decoration(bar, nullptr, {0, 0, 0, 0.35f});
  auto& replay = bar.AddComponent<WinReplay>();
  Node& title = Placed(bar, "Title", {0.5f, 0.5f}, {600, 50}, {-200, 24});
  Label(title, "Watching a win", 30).bold = true;
  Node& progress = Placed(bar, "Progress", {0.5f, 0.5f}, {600, 40}, {-200, -28});
  replay.progress = &Label(progress, "", 28);
  replay.progress->color = White(0.7f);
  Node& back =
      panel_parts::PanelButton(bar, "BackButton", "Back", {300, 96}, {370, 0}, panel_parts::kQuiet,
                               Color::White(), [&replay] { replay.Back(); });

  auto& layout = *root.GetComponent<BoardLayout>();
  const Node* controls = game.Find("BottomBar");
  for (const BoardLayout::Variant& variant : layout.variants) {
    if (variant.node != controls)
      continue;
    const auto placed = [](const Node& node) {
      return BoardLayout::Placement{node.anchorMin, node.anchorMax, node.sizeDelta,
                                    node.AnchoredPosition()};
    };
    // Beside the board, one above the other in the side panel's width.
    const Vec2 center{0.5f, 0.5f};
    const float width = variant.beside.size.x - 32;
    layout.variants.push_back({&bar, placed(bar), variant.beside});
    layout.variants.push_back({&title, placed(title), {center, center, {width, 80}, {0, 120}}});
    layout.variants.push_back(
        {&progress, placed(progress), {center, center, {width, 40}, {0, 40}}});
    layout.variants.push_back({&back, placed(back), {center, center, {width, 96}, {0, -50}}});
  }
}
