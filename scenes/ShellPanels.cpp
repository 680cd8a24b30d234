/*
 * Builds the shell's overlay panels and the small controls that go with them. Each panel is a
 * stretched node with a backdrop, a script and a plate of content; the builder hands the script
 * pointers to the parts it works on, connects the buttons to the script or to MainFunctions, and
 * leaves the node inactive. The rules panel differs: it lets input through and closes itself by
 * reading the pointer directly.
 */
#include "scenes/ShellPanels.h"

#include <cstdint>
#include <string>
#include <utility>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/Image.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "scenes/BoardArt.h"
#include "scenes/PanelParts.h"
#include "scenes/SceneNodes.h"
#include "shell/MainFunctions.h"
#include "shell/SettingsPamel.h"
#include "shell/lovepanel.h"
#include "shell/lovepanel1.h"

using namespace platform;
using namespace scene_nodes;
using namespace panel_parts;

namespace shell_panels {
namespace {

// The track's width also sets the knob's travel in VolumeRow, so both change together.
constexpr Vec2 kTrack{440, 26};
constexpr float kKnob = 60;

// Closes the rules at the next press on them. The press goes on to what lies under it: a
// player who knows the game plays on through them.
class TapToClose : public Component {
 public:
  Node* card = nullptr;  // the rules' plate

 protected:
  // Taken anew each time the panel is enabled, so every opening has its own guard: opened in frame
  // 100, the rules can close from frame 101 on.
  void OnEnable() override { openedAt_ = GetEngine().time.frameCount; }
  void OnUpdate() override {
    const PointerInput& input = GetEngine().input;
    // Not on the press that opened it.
    if (card == nullptr || GetEngine().time.frameCount <= openedAt_ || !input.PrimaryWentDown())
      return;
    const Vec2 at = input.PointerPosition();
    // Brings the pointer into the plate's own space, so the test below holds at any scale or place
    // of the canvas. A press beside the plate leaves the rules open.
    const Vec3 local = card->WorldMatrix().Inverse().TransformPoint({at.x, at.y, 0});
    const Vec2 min = card->RectMin();
    const Vec2 max = card->RectMax();
    if (local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y)
      GetNode().SetActive(false);
  }

 private:
  std::uint64_t openedAt_ = 0;
};

Text& Line(Node& panel, std::string name, std::string text, float y, float size = 34) {
  // The row is 16 higher than the font size, so the box grows with the text.
  Text& line = Label(Placed(panel, std::move(name), {0.5f, 0.5f}, {900, size + 16}, {0, y}),
                     std::move(text), size);
  line.color = kCaption;
  return line;
}

// A caption on the left and a track on the right that fills with gold up to its value.
Slider& VolumeRow(Node& plate, std::string name, std::string caption, float y) {
  Label(Placed(plate, name + "Caption", {0.5f, 0.5f}, {260, 60}, {-250, y}), std::move(caption), 40,
        TextAlign::Left)
      .color = kCaption;
  Node& track = Placed(plate, name + "Slider", {0.5f, 0.5f}, kTrack, {110, y});
  // Unlike the fill and the knob, this image is left open to input, so a press anywhere on the row
  // lands on the track that carries the slider.
  auto& hit = track.AddComponent<Image>();
  hit.sprite = board_art::Get().button;
  hit.color = White(0.18f);
  Image& fill = Decoration(Stretched(track, "Fill"), board_art::Get().button, board_art::kGold);
  fill.SetFillAmount(0);
  // Starts at the left end, which together with the empty fill matches a value of 0 before the
  // first change arrives.
  Node& knob = Placed(track, "Knob", {0.5f, 0.5f}, {kKnob, kKnob}, {-kTrack.x / 2, 0});
  Decoration(knob, board_art::Get().spark, Color::White());
  Decoration(Placed(knob, "Core", {0.5f, 0.5f}, {34, 34}, {0, 0}), board_art::Get().button,
             Color::White());
  auto& slider = track.AddComponent<Slider>();
  // Expects a value from 0 to 1. At 0.75 the fill covers three quarters and the knob stands at
  // 0.25 * 440 = 110 right of the centre.
  slider.onValueChanged.push_back([&fill, &knob](float value) {
    fill.SetFillAmount(value);
    knob.SetAnchoredPosition({(value - 0.5f) * kTrack.x, 0});
  });
  return slider;
}

}  // namespace

// The buttons keep a reference to shell, so it must outlive the panel. The panel's script gets the
// sliders, the switch image and the save button as pointers.
SettingsPamel& BuildSettingsPanel(Node& parent, AudioPlayer* music, MainFunctions& shell) {
  Node& node = Stretched(parent, "SettingsPanel");
  Backdrop(node, kBackdrop);
  auto& panel = node.AddComponent<SettingsPamel>();
  // The backdrop's colour with its own alpha, given to the script as the shade to reach when
  // opaque.
  panel.opaqueColor = {kBackdrop.r, kBackdrop.g, kBackdrop.b, 0.85f};
  panel.bgmusic = music;

  Image& plate = Plate(node, "Settings", {860, 840}, {0, 80});
  Node& content = plate.GetNode();
  panel.settingsimage = &content;
  Title(content, "Settings", 320);
  panel.musicvolume = &VolumeRow(content, "Music", "Music", 170);
  panel.sfxvolume = &VolumeRow(content, "Effects", "Effects", 40);

  Label(Placed(content, "HapticsCaption", {0.5f, 0.5f}, {260, 60}, {-250, -90}), "Haptics", 40,
        TextAlign::Left)
      .color = kCaption;
  Node& toggle = Placed(content, "HapticSwitch", {0.5f, 0.5f}, {160, 80}, {250, -90});
  panel.haptic = &toggle.AddComponent<Image>();
  panel.onSprite = board_art::Get().switchOn;
  panel.offSprite = board_art::Get().switchOff;
  panel.haptic->sprite = panel.onSprite;
  toggle.AddComponent<Button>().AddListener([&panel] { panel.Toggle(); });

  PanelButton(content, "ShareButton", "Share", {330, 100}, {-180, -250}, kQuiet, Color::White(),
              [&shell] { shell.Share(); });
  PanelButton(content, "RateButton", "Rate us", {330, 100}, {180, -250}, kQuiet, Color::White(),
              [&shell] { shell.Rate(); });
  // Under the share control, inside the panel: the one place free in either shape of screen.
  shell.sharednotice = &BuildSharedNotice(content, 62);

  // Hangs on the panel and not on the plate: the plate ends at y = -340 and the button begins at
  // -365.
  Node& save = PanelButton(node, "SaveButton", "Save", {480, 110}, {0, -420}, board_art::kGold,
                           kOnGold, [&panel] { panel.savesettings(); });
  panel.playbutton = &save;
  node.SetActive(false);
  return panel;
}

// Has no link to the shell: its one button just asks the lovepanel script to close.
Node& BuildWelcomePanel(Node& parent) {
  Node& node = Stretched(parent, "WelcomePanel");
  Backdrop(node, kBackdrop);
  auto& panel = node.AddComponent<lovepanel>();
  Image& plate = Plate(node, "Welcome", {860, 700}, {0, 0});
  Node& content = plate.GetNode();
  panel.lovepanelimage = &content;
  Title(content, "Welcome to Brindle", 250);
  Line(content, "Line1", "Klondike solitaire, played as timed matches.", 120);
  Line(content, "Line2", "Every player of a match gets the same deal", 50);
  Line(content, "Line3", "and the same clock: the best score wins.", -10);
  Line(content, "Line4", "Press ? on the board for the rules.", -90);
  PanelButton(content, "WelcomeButton", "Let's play", {480, 110}, {0, -230}, board_art::kGold,
              kOnGold, [&panel] { panel.closelove(); });
  node.SetActive(false);
  return node;
}

// Both buttons end in closelove(), so the panel goes away whichever answer is given.
Node& BuildRatePanel(Node& parent, MainFunctions& shell) {
  Node& node = Stretched(parent, "RatePanel");
  Backdrop(node, kBackdrop);
  auto& panel = node.AddComponent<lovepanel1>();
  panel.opaqueColor = {kBackdrop.r, kBackdrop.g, kBackdrop.b, 0.9f};
  Image& plate = Plate(node, "Rate", {860, 600}, {0, 0});
  Node& content = plate.GetNode();
  panel.lovepanelimage = &content;
  Title(content, "Enjoying Brindle?", 200);
  Line(content, "Line1", "A rating on the store helps other players", 70);
  Line(content, "Line2", "find the game. It takes a minute.", 10);
  PanelButton(content, "LaterButton", "Later", {330, 110}, {-180, -170}, kQuiet, Color::White(),
              [&panel] { panel.closelove(); });
  // Asks for the rating first and closes the panel after it.
  PanelButton(content, "RateUsButton", "Rate us", {330, 110}, {180, -170}, board_art::kGold,
              kOnGold, [&panel, &shell] {
                shell.Rate();
                panel.closelove();
              });
  node.SetActive(false);
  return node;
}

// Nothing here takes input, so a press reaches the board below. That is why closing is left to
// TapToClose and "Tap here to play" is a plain text, not a button.
Node& BuildTutorialPanel(Node& parent) {
  Node& node = Stretched(parent, "TutorialPanel");
  Image& shade = Backdrop(node, kBackdrop);
  shade.receivesInput = false;
  node.AddComponent<FadeGroup>().receivesInput = false;
  auto& closer = node.AddComponent<TapToClose>();
  Image& plate = Plate(node, "Rules", {980, 1000}, {0, 0});
  Node& content = plate.GetNode();
  // Without the card TapToClose does nothing, and the rules would stay open.
  closer.card = &content;
  Title(content, "How to play", 420);
  const char* lines[] = {
      "Build four piles, one a suit, from Ace up to King.",
      "Drag a card, or a run of cards, onto a card one higher",
      "of the other colour; only a King fills an empty column.",
      "Tap a card to send it home, a King to an empty column.",
      "Tap the stock to draw three cards to the waste.",
      "Undo takes back a move, once a move; Hint shows one.",
      "The countdown starts with your first move. Finish with",
      "100 points or more and every second left is a point.",
  };
  // y goes on past the loop: eight lines, 62 apart, run from 320 to -114 and leave y at -176, so
  // the key lines stand at -196 and -246. Another rule pushes them down towards the closing line
  // at -420.
  float y = 320;
  int n = 0;
  for (const char* text : lines) {
    Line(content, "Line" + std::to_string(++n), text, y, 32);
    y -= 62;
  }
  Line(content, "Keys", "Keys: Space draws, Ctrl+Z undoes, H hints, E ends,", y - 20, 30);
  Line(content, "Keys2", "M music, F1 these rules, F11 full screen.", y - 70, 30);
  Text& close = Line(content, "Close", "Tap here to play", -420, 36);
  close.color = board_art::kGold;
  close.bold = true;
  node.SetActive(false);
  return node;
}

// y is measured from the parent's bottom edge. The notice takes no input, so it does not block
// what it covers.
Node& BuildSharedNotice(Node& parent, float y) {
  Node& node = Placed(parent, "SharedNotice", {0.5f, 0}, {640, 80}, {0, y});
  Decoration(node, board_art::Get().button, Color{0, 0, 0, 0.75f});
  Text& text = Label(Stretched(node, "Label"), "Copied to the clipboard", 36);
  text.color = board_art::kGold;
  node.AddComponent<FadeGroup>().receivesInput = false;
  node.SetActive(false);
  return node;
}

// The image takes the press for the button, while the glyph stretched over it lets the pointer
// through.
Node& RoundControl(Node& parent, std::string name, std::string glyph, Vec2 anchor, Vec2 at,
                   std::function<void()> action) {
  Node& node = Placed(parent, std::move(name), anchor, {88, 88}, at);
  auto& image = node.AddComponent<Image>();
  image.sprite = board_art::Get().button;
  image.color = White(0.16f);
  node.AddComponent<Button>().AddListener(std::move(action));
  Text& label = Label(Stretched(node, "Label"), std::move(glyph), 50);
  label.bold = true;
  return node;
}

}  // namespace shell_panels
