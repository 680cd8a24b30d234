#include "scenes/PlatformScreens.h"

#include <string>
#include <utility>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/PlatformLobby.h"
#include "platform/TextField.h"
#include "platform/local/LobbyScreen.h"
#include "platform/local/ResultsScreen.h"
#include "scenes/BoardArt.h"
#include "scenes/PanelParts.h"
#include "scenes/SceneNodes.h"

using namespace platform;
using namespace scene_nodes;
using namespace panel_parts;

namespace {

// Tall enough for the lobby's column; a landscape window fits it by its height.
constexpr Vec2 kReference{1080, 1600};
// Rows go down from 380 in steps of 110, so the eighth lies at 380 - 770 = -390. A ninth would
// land at -500, exactly on the watch button.
constexpr int kResultRows = 8;
constexpr Color kField{0, 0, 0, 0.35f};
// The menus' gold at an alpha of 0.22, a tint light enough to keep the row's text readable.
constexpr Color kOwnRow{1, 0.86f, 0.45f, 0.22f};

// The felt under a column of the platform's panels.
Node& ScreenRoot(Scene& scene, std::string name) {
  // Unlike the menus, these screens have no ShapeLayout: one arrangement is fitted inside the
  // window, whatever its shape.
  Node& root = scene.CreateRoot(std::move(name));
  auto& canvas = root.AddComponent<Canvas>();
  canvas.referenceResolution = kReference;
  canvas.fitInside = true;
  Decoration(Stretched(root, "Felt"), board_art::Get().felt, Color::White());
  return root;
}

Text& Caption(Node& parent, std::string name, std::string text, Vec2 size, Vec2 at,
              float fontSize = 36, TextAlign align = TextAlign::Left) {
  // Sets the common caption colour; callers that want another one change it on the returned text.
  Text& caption = Label(Placed(parent, std::move(name), {0.5f, 0.5f}, size, at), std::move(text),
                        fontSize, align);
  caption.color = kCaption;
  return caption;
}

TextField& Field(Node& parent, std::string name, std::string placeholder, int maxCharacters,
                 Vec2 size, Vec2 at) {
  // The image goes on the same node as the text field and is added directly, not as a decoration,
  // so that it can receive the tap. The typed text has its own label, and the placeholder is kept
  // by the field, apart from that label.
  Node& node = Placed(parent, std::move(name), {0.5f, 0.5f}, size, at);
  auto& plate = node.AddComponent<Image>();
  plate.sprite = board_art::Get().button;
  plate.color = kField;
  auto& field = node.AddComponent<TextField>();
  field.label = &Label(Stretched(node, "Text"), "", 40);
  field.placeholder = std::move(placeholder);
  field.maxCharacters = maxCharacters;
  return field;
}

Node& GoldButton(Node& parent, std::string name, std::string caption, Vec2 size, Vec2 at,
                 std::function<void()> action) {
  return PanelButton(parent, std::move(name), std::move(caption), size, at, board_art::kGold,
                     kOnGold, std::move(action));
}

Node& QuietButton(Node& parent, std::string name, std::string caption, Vec2 size, Vec2 at,
                  std::function<void()> action) {
  return PanelButton(parent, std::move(name), std::move(caption), size, at, kQuiet, Color::White(),
                     std::move(action));
}

}  // namespace

void BuildLobbyScene(Scene& scene) {
  Node& root = ScreenRoot(scene, "Lobby");
  auto& lobby = root.AddComponent<LobbyScreen>();
  Title(root, "Tournament lobby", 720);
  Node& panel = Plate(root, "Panel", {960, 1300}, {0, -20}).GetNode();
  // The fade group is on the panel, so it covers the fields and buttons but not the title, which
  // hangs from the root.
  lobby.controls = &panel.AddComponent<FadeGroup>();

  Caption(panel, "NameCaption", "Your name", {800, 60}, {0, 560});
  lobby.nameField = &Field(panel, "NameField", "Your name", 20, {560, 100}, {-120, 480});
  // The submitted text is ignored: SaveName takes no argument, so submitting the field and
  // pressing Save follow the same path. The code field and Join work in the same way.
  lobby.nameField->onSubmit = [&lobby](const std::string&) { lobby.SaveName(); };
  QuietButton(panel, "SaveNameButton", "Save", {220, 100}, {300, 480},
              [&lobby] { lobby.SaveName(); });
  lobby.balance = &Caption(panel, "Balance", "", {800, 70}, {0, 370}, 48, TextAlign::Center);
  lobby.balance->color = board_art::kGold;
  lobby.balance->bold = true;

  Caption(panel, "LengthCaption", "Match length", {400, 60}, {-200, 260});
  Node& length = QuietButton(panel, "LengthButton", "2 min", {300, 90}, {250, 260},
                             [&lobby] { lobby.NextLength(); });
  // Keeps the button's own caption, which lets the component replace the initial "2 min" when the
  // length changes.
  lobby.length = length.Find("Label")->GetComponent<Text>();
  GoldButton(panel, "PracticeButton", "Practice match", {720, 110}, {0, 140},
             [&lobby] { lobby.PlayPractice(); });
  GoldButton(panel, "CashButton", "Cash match", {720, 110}, {0, 10},
             [&lobby] { lobby.PlayCash(); });
  lobby.cashTerms = &Caption(panel, "CashTerms", "", {800, 50}, {0, -65}, 32, TextAlign::Center);
  // Both the button's node and its caption are kept, so the component can handle the whole switch
  // as well as its wording.
  lobby.winnableSwitch = &QuietButton(panel, "WinnableButton", "Winnable deals", {420, 64},
                                      {0, -122}, [&lobby] { lobby.ToggleWinnable(); });
  lobby.winnable = lobby.winnableSwitch->Find("Label")->GetComponent<Text>();

  Caption(panel, "CodeCaption", "Join a match by its code", {800, 60}, {0, -190});
  // The limit of 12 is looser than the nine characters of the pattern shown.
  lobby.codeField = &Field(panel, "CodeField", "XXXX-XXXX", 12, {560, 100}, {-120, -265});
  lobby.codeField->onSubmit = [&lobby](const std::string&) { lobby.Join(); };
  GoldButton(panel, "JoinButton", "Join", {220, 100}, {300, -265}, [&lobby] { lobby.Join(); });
  lobby.message = &Caption(panel, "Message", "", {880, 110}, {0, -380}, 34, TextAlign::Center);

  QuietButton(panel, "MenuButton", "Menu", {340, 100}, {-200, -540}, [&lobby] { lobby.Menu(); });
  QuietButton(panel, "ProgressButton", "Progress", {340, 100}, {200, -540},
              [&lobby] { lobby.OpenProgressionRoom(); });
}

void BuildResultsScene(Scene& scene) {
  Node& root = ScreenRoot(scene, "Results");
  auto& results = root.AddComponent<ResultsScreen>();
  // Here the group is on the root, so it covers the title and the bottom buttons too, not just the
  // panel as in the lobby.
  results.controls = &root.AddComponent<FadeGroup>();
  Title(root, "Results", 720);
  results.match = &Caption(root, "Match", "", {960, 60}, {0, 640}, 36, TextAlign::Center);
  Node& panel = Plate(root, "Panel", {960, 1120}, {0, 40}).GetNode();

  constexpr float kRankX = -390, kPlayerX = -180, kScoreX = 110, kWhenX = 330;
  // Header and rows go through this one function, so their columns line up. The four texts come
  // back through the pointer arguments. The size applies to the first three columns only; "When"
  // stays at 30 in a row of 40 and in the header's 32.
  const auto columns = [&](Node& row, Text** rank, Text** player, Text** score, Text** when,
                           float fontSize) {
    *rank = &Caption(row, "Rank", "", {80, 70}, {kRankX, 0}, fontSize, TextAlign::Center);
    *player = &Caption(row, "Player", "", {340, 70}, {kPlayerX, 0}, fontSize);
    *score = &Caption(row, "Score", "", {160, 70}, {kScoreX, 0}, fontSize, TextAlign::Right);
    *when = &Caption(row, "When", "", {220, 70}, {kWhenX, 0}, 30, TextAlign::Center);
  };
  Node& header = Placed(panel, "Header", {0.5f, 0.5f}, {900, 70}, {0, 480});
  Text *rank, *player, *score, *when;
  columns(header, &rank, &player, &score, &when, 32);
  rank->text = "#";
  player->text = "Player";
  score->text = "Score";
  when->text = "When";
  // Replaces the colour Caption has just set, to tell the header from the rows.
  for (Text* text : {rank, player, score, when})
    text->color = board_art::kGold;
  for (int i = 0; i < kResultRows; ++i) {
    Node& node = Placed(panel, "Row" + std::to_string(i), {0.5f, 0.5f}, {900, 100},
                        {0, 380 - 110.0f * static_cast<float>(i)});
    ResultsScreen::Row row;
    row.node = &node;
    // Made before the texts, so that the tint lies beneath them.
    row.mark = &Stretched(node, "Own");
    Decoration(*row.mark, board_art::Get().button, kOwnRow);
    columns(node, &row.rank, &row.player, &row.score, &row.when, 40);
    row.score->bold = true;
    // Raises the player's name from the row's middle to make room for the small line below it.
    row.player->GetNode().SetAnchoredPosition({kPlayerX, 12});
    // This box is 220 units wider than the player's, so its centre is shifted right by half of
    // that, 110, which keeps both left edges at -350.
    row.check = &Caption(node, "Check", "", {560, 34}, {kPlayerX + 110, -28}, 24);
    // The struct holds only pointers to the row's parts, so storing a copy is enough; the nodes
    // stay where they are.
    results.rows.push_back(row);
  }
  // Stands at 300, between the first row at 380 and the second at 270, so it would overlap them if
  // they were filled.
  results.empty =
      &Caption(panel, "Empty", "No score ranks yet.", {800, 80}, {0, 300}, 40, TextAlign::Center);
  results.summary = &Caption(root, "Summary", "", {960, 60}, {0, -560}, 38, TextAlign::Center);
  results.deal = &Caption(root, "Deal", "", {960, 40}, {0, -603}, 28, TextAlign::Center);
  // Under the list, in the room its eight rows leave.
  results.watch = &QuietButton(panel, "WatchButton", "Watch a win", {440, 76}, {0, -500},
                               [&results] { results.Watch(); });
  GoldButton(root, "LobbyButton", "Play again", {440, 110}, {-240, -680},
             [&results] { results.Lobby(); });
  QuietButton(root, "MenuButton", "Menu", {440, 110}, {240, -680}, [&results] { results.Menu(); });
}
