#include "scenes/BoardScene.h"

#include <functional>
#include <string>

#include "animation/AnimationQueueController.h"
#include "animation/ApplicationPauseWatcher.h"
#include "animation/BehaviourSettings.h"
#include "animation/ClickableBehaviour.h"
#include "animation/Constants.h"
#include "animation/DimScreen.h"
#include "animation/ScreenOrientationSwitcher.h"
#include "animation/SoundManager.h"
#include "animation/TweenAnimator.h"
#include "assist/Autocomplete.h"
#include "assist/HintDimScreen.h"
#include "assist/HintManager.h"
#include "board/BoardManager.h"
#include "board/Card.h"
#include "board/Foundation.h"
#include "board/KeyboardShortcuts.h"
#include "board/Stock.h"
#include "board/Tableau.h"
#include "board/TableauLayout.h"
#include "board/UIManager.h"
#include "board/Waste.h"
#include "klondike/Board.h"
#include "match/LeaveMatch.h"
#include "match/Scoresummury.h"
#include "match/endgame.h"
#include "match/timereffect.h"
#include "platform/Audio.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Particles.h"
#include "platform/Text.h"
#include "progression/ProgressionUpdater.h"
#include "progression/adsmanager.h"
#include "progression/framesprite.h"
#include "scenes/BoardArt.h"
#include "scenes/BoardEffects.h"
#include "scenes/BoardLayout.h"
#include "scenes/BoardTemplates.h"
#include "scenes/CosmeticArt.h"
#include "scenes/CountdownPictures.h"
#include "scenes/FirstBoardTutorial.h"
#include "scenes/MatchPanels.h"
#include "scenes/SceneNodes.h"
#include "scenes/ShellPanels.h"
#include "scoring/MatchStatistics.h"
#include "shell/MainFunctions.h"
#include "shell/MusicToggle.h"
#include "shell/SettingsPamel.h"
#include "shell/audiomanager.h"
#include "shell/randommusic.h"
#include "undo/SaveManager.h"

using namespace platform;
using namespace scene_nodes;

namespace {

using board_art::kCardSize;
using board_art::kGlowMargin;
using board_art::kGold;

// Layout units. Seven cards and eight narrow gaps make the board's width, which the canvas
// scales to the window's (BoardLayout): the cards are as large as the width allows.
constexpr float kGap = 6;
constexpr float kColumnPitch = kCardSize.x + kGap;
constexpr float kBoardWidth = 7 * kColumnPitch + kGap;
constexpr float kFirstColumnX = -3 * kColumnPitch;
constexpr float kTopRowY = -(Constants::TOP_BAR_SIZE + 16 + kCardSize.y / 2);
constexpr float kColumnsY = kTopRowY - kCardSize.y - 20;
constexpr float kColumnsTop = -kColumnsY - kCardSize.y / 2;
constexpr float kBottomBarHeight = 100;

// Columns: a card lies one short step below a face-down card and one long step below a face-up
// one. The long step opens up to kFaceUpStep where the window leaves the column room, and closes
// as the column grows (ColumnSpacing); a carried run, a drop target and the drag's drop area
// follow it. The least room a column is given holds a card and 18 narrow steps, enough for the
// longest column a deal can build: six face-down cards under a King to Ace run.
constexpr float kFaceDownStep = 24;
constexpr float kFaceUpStep = 90;
constexpr float kReadableStep = 40;  // shows a card's rank and suit
constexpr float kLeastColumnRoom = 440;

constexpr Color kBarColor{0, 0, 0, 0.22f};

// A pile spot on the top row or the row of columns, by column index 0..6 from the left.
Node& Pile(Node& board, std::string name, int column, float y) {
  return Placed(board, std::move(name), {0.5f, 1}, kCardSize,
                {kFirstColumnX + kColumnPitch * static_cast<float>(column), y});
}

// The slot of a pile that takes drops: it is the pile's pointer target when the pile is empty.
void DropSlot(Node& pile) {
  auto& slot = pile.AddComponent<Image>();
  slot.sprite = board_art::Get().slot;
  pile.AddComponent<FadeGroup>();
}

// ---- The board.

void BuildStock(Node& board) {
  Node& holder = Pile(board, "StockPile", 0, kTopRowY);
  // The glow that says "draw here", under the stock's cards and rimming them, wherever the
  // layout puts the stock. The waste shows and pulses it while the waste is empty and the stock
  // is not; it is the stock the player must tap then, not the empty waste.
  Node& lighting = Stretched(holder, "StockLighting");
  lighting.sizeDelta = {2 * kGlowMargin, 2 * kGlowMargin};
  Decoration(lighting, board_art::Get().glow, {1, 0.94f, 0.7f, 0.9f});
  auto& glow = lighting.AddComponent<FadeGroup>();
  glow.receivesInput = false;
  lighting.SetActive(false);
  board.Find("Waste")->GetComponent<Waste>()->lighting = &glow;

  Node& graphics = Stretched(holder, "Graphics");
  Decoration(graphics, board_art::Get().slot, Color::White());

  Node& reset = Stretched(holder, "ResetStock");
  Node& mark = Placed(reset, "Mark", {0.5f, 0.5f}, {136, 136}, {0, 0});
  Decoration(mark, board_art::Get().recycle, White(0.55f));
  Node& upper = Placed(reset, "Upper", {0.5f, 0.5f}, {96, 28}, {0, 10});
  Node& lower = Placed(reset, "Lower", {0.5f, 0.5f}, {96, 22}, {0, -14});

  Node& node = Stretched(holder, "Stock");
  auto& image = node.AddComponent<Image>();
  image.sprite = board.GetScene().GetEngine().resources.LoadSprite("Cards/covers/Cover");
  auto& element = node.AddComponent<LayoutElement>();
  element.minWidth = kCardSize.x;
  element.minHeight = kCardSize.y;
  auto& stock = node.AddComponent<Stock>();
  stock.uppertext = &Label(upper, "3 free", 24);
  stock.uppertext->bold = true;
  stock.lowertext = &Label(lower, "Draws", 19);
}

void BuildWaste(Node& board) {
  // Two columns in, so the fan of three reaches left without covering the stock.
  Node& node = Pile(board, "Waste", 2, kTopRowY);
  Decoration(node, board_art::Get().slot, Color::White());
  node.AddComponent<FadeGroup>();
  auto& waste = node.AddComponent<Waste>();
  waste.offset = 50;
}

void BuildFoundations(Node& board) {
  for (int i = 0; i < 4; ++i) {
    Node& node = Pile(board, "Foundation" + std::to_string(i), 3 + i, kTopRowY);
    DropSlot(node);
    // A faint "A" in the empty slot: a foundation starts with an Ace. It is the pile's own
    // graphic, not a child (every child of a pile is one of its cards), drawn under its cards.
    Label(node, "A", 96).color = White(0.18f);
    auto& layout = node.AddComponent<VerticalLayoutGroup>();
    layout.childAlignment = Alignment::UpperCenter;
    layout.SetSpacing(-kCardSize.y);  // every card on one place
    node.AddComponent<Foundation>().Particles = kSparksTemplate;
  }
}

void BuildColumns(Node& board) {
  for (int i = 0; i < klondike::NUMBER_OF_TABLEAUS; ++i) {
    Node& node = Pile(board, "Tableau" + std::to_string(i), i, kColumnsY);
    DropSlot(node);
    auto& layout = node.AddComponent<TableauLayout>();
    layout.childAlignment = Alignment::UpperCenter;
    layout.SetSpacing(kFaceUpStep - kCardSize.y);
    auto& tableau = node.AddComponent<Tableau>();
    tableau.spacing = -kFaceDownStep;
    tableau.faceUpSpacing = -kFaceDownStep;
    tableau.spacingBetweenFaceUpCards = kFaceDownStep - kFaceUpStep;
    tableau.fit = {kCardSize.y, kFaceDownStep, kFaceUpStep, kReadableStep, 0};
  }
}

// The countdown is the match's figure: large, in the middle, on a darker plate; the time bonus
// rises from it. The score sits at the left with its caption, the moves at the right over the
// time played, which is kept small as the countdown already tells the player how the match goes.
void BuildTopBar(Node& game, MatchStatistics& statistics, BoardManager& board) {
  Node& bar = Strip(game, "TopBar", 1, Constants::TOP_BAR_SIZE);
  // The panels' overlay finds the bar it leaves uncovered by this tag.
  bar.tag = "TopUI";
  Decoration(bar, nullptr, kBarColor);
  Node& countdown = Placed(bar, "Countdown", {0.5f, 0.5f}, {250, 70}, {0, 0});
  Decoration(Stretched(countdown, "Plate"), board_art::Get().button, {0, 0, 0, 0.3f});
  Label(Stretched(countdown, "Figures"), "", 62).bold = true;
  board.timepanel = &countdown;

  Node& score = Placed(bar, "Score", {0, 0.5f}, {240, 50}, {150, -10});
  statistics.scoreText = &Label(score, "0", 44);
  statistics.scoreText->bold = true;
  Label(Placed(bar, "ScoreCaption", {0, 0.5f}, {240, 24}, {150, 24}), "SCORE", 20).color =
      White(0.6f);

  Node& moves = Placed(bar, "Moves", {1, 0.5f}, {260, 40}, {-160, 13});
  statistics.movesText = &Label(moves, "moves: 0", 32, TextAlign::Right);
  Node& time = Placed(bar, "PlayTime", {1, 0.5f}, {260, 28}, {-160, -22});
  statistics.timeText = &Label(time, "time: 00:00", 22, TextAlign::Right);
  statistics.timeText->color = White(0.6f);
}

// ---- Floating score labels.

// Bright enough over the felt and the dark top bar alike.
constexpr Color kPlusColor{1, 0.83f, 0.3f, 1};
constexpr Color kMinusColor{1, 0.5f, 0.46f, 1};

// Labels are made above everything else on the screen and fly to the score in the top bar.
void BuildScoreLabels(Node& root, MatchStatistics& statistics) {
  statistics.scoretext = kScoreLabelTemplate;
  statistics.CanvasObject = &Stretched(root, "ScoreLabels");
  statistics.scorepanel = root.Find("Game/TopBar/Score");
  statistics.pluscolor = kPlusColor;
  statistics.minuscolor = kMinusColor;
}

void AddButton(Node& bar, std::string name, std::string caption, float x,
               std::function<void()> action) {
  Node& node = Placed(bar, std::move(name), {0.5f, 0.5f}, {300, 96}, {x, 0});
  auto& image = node.AddComponent<Image>();
  image.sprite = board_art::Get().button;
  image.color = White(0.16f);
  node.AddComponent<Button>().AddListener(std::move(action));
  node.AddComponent<ClickableBehaviour>();
  Label(Stretched(node, "Label"), std::move(caption), 32).bold = true;
}

// New game asks first during a match, which has one deal.
void BuildBottomBar(Node& game, BoardManager& board, LeaveMatch& leave) {
  Node& bar = Strip(game, "BottomBar", 0, kBottomBarHeight);
  Decoration(bar, nullptr, kBarColor);
  AddButton(bar, "NewGameButton", "New game", -360, [&leave] { leave.NewGame(); });
  AddButton(bar, "ReplayButton", "Replay", 0, [&board] { board.Replay(); });
}

// Beside New game and Replay; the undo manager switches it off while its one undo is spent, and
// its score label rises from it.
void BuildUndoControl(Node& game, SaveManager& saves) {
  Node& bar = *game.Find("BottomBar");
  AddButton(bar, "UndoButton", "Undo", 360, [&saves] { saves.TryUndo(); });
  Node& node = *bar.Find("UndoButton");
  saves.undobuttongame = node.GetComponent<Button>();
  saves.undobutton = &node;
}

// ---- The automatic finish, its win presentation and the hints.

// The bar's controls, in their order.
std::vector<Node*> Controls(const Node& bar) {
  std::vector<Node*> controls;
  for (Node* child : bar.Children()) {
    if (child->GetComponent<Button>() != nullptr)
      controls.push_back(child);
  }
  return controls;
}

// The controls share the bottom bar in equal slots.
void SpreadButtons(Node& bar) {
  const std::vector<Node*> controls = Controls(bar);
  const float slot = kBoardWidth / static_cast<float>(controls.size());
  constexpr float kButtonGap = 16;
  float x = -0.5f * static_cast<float>(controls.size() - 1) * slot;
  for (Node* child : controls) {
    child->sizeDelta = {slot - kButtonGap, kBottomBarHeight - 20};
    child->SetAnchoredPosition({x, 0});
    x += slot;
  }
}

// The hint button joins the bar; its search and sequence run on their own node, where the reset
// broadcast reaches them. The hint's overlay lies under the lifted cards, the panels' overlay
// over the whole board and the bars.
void BuildHints(Node& game, Node& boardNode) {
  Node& hintDim = Stretched(boardNode, "HintDimScreen");
  hintDim.SetSiblingIndex(boardNode.Find("UndoHolder")->SiblingIndex());
  // Catches the pointer while dark, so the image takes input.
  hintDim.AddComponent<Image>().color = Color::Black();
  auto& hintGroup = hintDim.AddComponent<FadeGroup>();
  hintGroup.alpha = 0;
  hintGroup.receivesInput = false;
  hintDim.AddComponent<HintDimScreen>();

  auto& hints = game.AddChild("Hints").AddComponent<HintManager>();
  Node& bar = *game.Find("BottomBar");
  AddButton(bar, "HintButton", "Hint", 0, [&hints] { hints.TryHint(); });
  SpreadButtons(bar);

  Node& dim = Stretched(game, "DimScreen");
  dim.AddComponent<Image>().color = Color::Black();
  auto& group = dim.AddComponent<FadeGroup>();
  group.alpha = 0;
  group.receivesInput = false;
  dim.AddComponent<DimScreen>();
}

// The finish's own panel stays hidden; the new-game and replay buttons rest while it plays.
void BuildAutocomplete(Node& game) {
  Node& panel =
      Placed(game, "AutocompletePanel", {0.5f, 0}, {420, 110}, {0, kBottomBarHeight + 90});
  Decoration(panel, board_art::Get().button, White(0.3f));
  Label(Stretched(panel, "Label"), "Finish", 44).bold = true;
  auto& finish = panel.AddComponent<Autocomplete>();
  finish.cg = &panel.AddComponent<FadeGroup>();
  panel.AddComponent<Button>().AddListener([&finish] { finish.StartAutocomplete(); });
  panel.AddComponent<ClickableBehaviour>();
  finish.newGameBtn = game.Find("BottomBar/NewGameButton")->GetComponent<Button>();
  finish.restartGameBtn = game.Find("BottomBar/ReplayButton")->GetComponent<Button>();
}

// A gold badge in the middle of the board, and glints bursting from it; the board shrinks the
// badge to nothing at start and plays both when the finish begins.
void BuildWinPresentation(Node& game, BoardManager& board, const Resources& resources) {
  Node& badge = Placed(game, "WinImage", {0.5f, 0.5f}, {640, 220}, {0, 80});
  Image& image = Decoration(badge, board_art::Get().button, kGold);
  Text& text = Label(Stretched(badge, "Label"), "You won!", 96);
  text.bold = true;
  text.color = {0.25f, 0.12f, 0, 1};
  badge.SetActive(false);
  board.winimage = &image;

  Node& particles = Placed(game, "WinParticles", {0.5f, 0.5f}, {0, 0}, {0, 80});
  board_effects::WinGlints(particles.AddComponent<ParticleSystem>(), resources);
  particles.SetActive(false);
  board.winparticles = &particles;
}

// One of the generated tracks, for the whole match; its volume and the effects' are the stored
// ones.
void BuildMusic(Node& game, const Resources& resources, audiomanager& audio) {
  Node& node = game.AddChild("Music");
  auto& player = node.AddComponent<AudioPlayer>();
  player.loop = true;
  auto& music = node.AddComponent<randommusic>();
  for (const char* track : {"Sounds/menu_music", "Sounds/board_music2", "Sounds/board_music3"})
    music.musiclist.push_back(resources.LoadClip(track));
  audio.bgmusic = &player;
  Node& sounds = *game.Find("Sounds");
  audio.sfxaudios = {sounds.GetComponent<AudioPlayer>(),
                     sounds.Find("PositiveSound")->GetComponent<AudioPlayer>()};
}

// The settings and the rules from the top bar, in the gaps beside the countdown.
void BuildShell(Node& game, audiomanager& audio, BoardManager& board) {
  Node& bar = *game.Find("TopBar");
  auto& shell = game.AddChild("Shell").AddComponent<MainFunctions>();
  // The settings open over the rules; the first board's tutorial over everything.
  Node& tutorial = shell_panels::BuildTutorialPanel(game);
  SettingsPamel& settings = shell_panels::BuildSettingsPanel(game, audio.bgmusic, shell);
  board.tutopanel = &BuildFirstBoardTutorial(game);
  shell_panels::RoundControl(bar, "SettingsButton", "⚙", {0.5f, 0.5f}, {-198, 0},
                             [&settings] { settings.GetNode().SetActive(true); });
  shell_panels::RoundControl(bar, "RulesButton", "?", {0.5f, 0.5f}, {187, 0},
                             [&tutorial] { tutorial.SetActive(true); });
  game.AddComponent<MusicToggle>().music = audio.bgmusic;
}

void BuildSounds(Node& game, const Resources& resources, Countdown& countdown) {
  Node& node = game.AddChild("Sounds");
  node.AddComponent<AudioPlayer>();
  auto& sounds = node.AddComponent<SoundManager>();
  sounds.countdown = &countdown;
  sounds.reverseCardSound = resources.LoadClip("Sounds/flip");
  sounds.dropCardSound = resources.LoadClip("Sounds/drop");
  sounds.pickCardSound = resources.LoadClip("Sounds/pick");
  sounds.btnClickSound = resources.LoadClip("Sounds/click");
  sounds.negativesound = resources.LoadClip("Sounds/negative");
  auto& positive = node.AddChild("PositiveSound").AddComponent<AudioPlayer>();
  positive.clip = resources.LoadClip("Sounds/positive");
  sounds.positivesound = &positive;
}

// ---- The layout for the window.

// Beside the board, in a wide window, the controls stand one above the other in a panel at its
// right, and the finish under them; the board moves left to make room.
constexpr float kSideWidth = 280;
constexpr float kShift = -kSideWidth / 2;
constexpr float kSideX = kBoardWidth / 2 + kShift + kSideWidth / 2;
constexpr float kSideTop = Constants::TOP_BAR_SIZE + 16;
constexpr float kButtonPitch = 100;
constexpr float kMargin = 16;

BoardLayout::Placement PlacementOf(const Node& node) {
  return {node.anchorMin, node.anchorMax, node.sizeDelta, node.AnchoredPosition()};
}

// The nodes the window's shape lays out, the board's piles and panels; the top bar, the felt and
// the win's badge keep their places in any window.
void BuildLayout(Node& root, Canvas& canvas, Node& game, Node& board) {
  auto& layout = root.AddComponent<BoardLayout>();
  layout.canvas = &canvas;
  layout.columnsTop = kColumnsTop;
  layout.below = {{kBoardWidth, kColumnsTop + kLeastColumnRoom + 8 + kBottomBarHeight},
                  8 + kBottomBarHeight};
  layout.beside = {{kBoardWidth + kSideWidth, kColumnsTop + kLeastColumnRoom + kMargin}, kMargin};
  const auto vary = [&layout](Node& node, BoardLayout::Placement beside) {
    layout.variants.push_back({&node, PlacementOf(node), beside});
  };
  // A pile moves left with the board.
  const auto shift = [&vary](Node& node) {
    BoardLayout::Placement beside = PlacementOf(node);
    beside.position.x += kShift;
    vary(node, beside);
  };
  for (int i = 0; i < klondike::NUMBER_OF_TABLEAUS; ++i) {
    Node& column = *board.Find("Tableau" + std::to_string(i));
    shift(column);
    layout.columns.push_back(column.GetComponent<Tableau>());
  }
  for (const char* pile :
       {"StockPile", "Waste", "Foundation0", "Foundation1", "Foundation2", "Foundation3"})
    shift(*board.Find(pile));

  Node& bar = *game.Find("BottomBar");
  const std::vector<Node*> controls = Controls(bar);
  const auto count = static_cast<float>(controls.size());
  const float barHeight = count * kButtonPitch + 2 * kMargin;
  vary(bar, {{0.5f, 1}, {0.5f, 1}, {kSideWidth, barHeight}, {kSideX, -kSideTop - barHeight / 2}});
  float y = 0.5f * (count - 1) * kButtonPitch;
  for (Node* button : controls) {
    vary(*button,
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {kSideWidth - 2 * kMargin, kButtonPitch - 14}, {0, y}});
    y -= kButtonPitch;
  }
  vary(*game.Find("AutocompletePanel"), {{0.5f, 1},
                                         {0.5f, 1},
                                         {kSideWidth - 2 * kMargin, 110},
                                         {kSideX, -kSideTop - barHeight - kMargin - 55}});

  // The panels over the board were made for a canvas at least this large.
  layout.panelSize = {1000, 1080};
  for (Node* child : game.Children()) {
    const bool stretched = child->anchorMin == Vec2{0, 0} && child->anchorMax == Vec2{1, 1};
    if (stretched && child != &board && child->name != "DimScreen")
      layout.panels.push_back(child);
  }
}

}  // namespace

void BuildBoardScene(Scene& scene) {
  Engine& engine = scene.GetEngine();
  RegisterBoardTemplates(engine.resources);

  Node& root = scene.CreateRoot("GameCanvas");
  root.tag = "GameCanvas";
  auto& canvas = root.AddComponent<Canvas>();
  // The whole board always fits the window; the felt fills what is left over.
  canvas.fitInside = true;
  root.AddComponent<BehaviourSettings>();
  // Over the whole canvas, so that a turn stops every card's animation; it starts before the
  // board deals, so a deal in a landscape window is aimed by the landscape arithmetic.
  root.AddComponent<ScreenOrientationSwitcher>();
  // The equipped felt; a number with no felt shows the board's own.
  Node& felt = Stretched(root, "Felt");
  Decoration(felt, board_art::Get().felt, Color::White());
  felt.AddComponent<customsprite>().candyimages = cosmetic_art::Get().felts;

  // Everything that hears the "ResetState" broadcast; the match's bookkeeping first, so it is
  // fresh before the board deals.
  Node& game = Stretched(root, "Game");
  game.AddComponent<UIManager>();
  Node& systems = game.AddChild("Systems");
  auto& statistics = systems.AddComponent<MatchStatistics>();
  auto& saves = systems.AddComponent<SaveManager>();
  auto& countdown = AddCountdown(systems, engine.resources);
  // The match's length is the platform's to say.
  countdown.timeRemaining =
      static_cast<float>(engine.TournamentPlatform().GetMatchInfo().lengthSeconds);
  systems.AddComponent<AnimationQueueController>();
  auto& animator = systems.AddComponent<TweenAnimator>();
  // Soft landings for flights and flips; a refused card wobbles about two times in its 0.15 s.
  animator.animationMethod = Enums::LerpType::coserp;
  animator.shakePower = 14;
  animator.shakeSpeed = 80;
  systems.AddComponent<ApplicationPauseWatcher>();
  systems.AddComponent<ProgressionUpdater>();
  auto& ads = systems.AddComponent<adsmanager>();
  // An interstitial has a placement of its own, so that it never pays a reward.
  ads._androidGameId = "brindle-desktop";
  ads.Android_VIDEO_PLACEMENT = "Interstitial_Android";
  ads.Android_REWARDED_VIDEO_PLACEMENT = "Rewarded_Android";
  auto& audio = systems.AddComponent<audiomanager>();
  auto& leave = systems.AddComponent<LeaveMatch>();
  BuildSounds(game, engine.resources, countdown);
  BuildMusic(game, engine.resources, audio);

  Node& boardNode = Stretched(game, "Board");
  auto& board = boardNode.AddComponent<BoardManager>();
  // What the board tells the layers above it.
  board.history = &saves;
  board.countdown = &countdown;
  boardNode.AddComponent<FadeGroup>();
  BuildColumns(boardNode);
  BuildFoundations(boardNode);
  BuildWaste(boardNode);
  // After the piles, so that cards dealt from it and turned back into it fly over them.
  BuildStock(boardNode);
  board_effects::BuildDropHighlight(boardNode);
  // Lifted and flying cards are its children: drawn over every pile.
  Stretched(boardNode, "UndoHolder").tag = "UndoHolder";

  BuildTopBar(game, statistics, board);
  BuildBottomBar(game, board, leave);
  BuildUndoControl(game, saves);
  BuildHints(game, boardNode);
  BuildAutocomplete(game);
  BuildWinPresentation(game, board, engine.resources);
  // Over everything of the board but the flying labels: the countdown's pictures, then the end
  // of the match.
  Scoresummury& summary = BuildSummary(game, engine.resources);
  board.scoresummury = &summary.GetNode();
  BuildCountdownPictures(game, countdown, board.scoresummury);
  summary.GetNode().SetAsLastSibling();
  endgame& ending = BuildEndGame(game, summary.GetNode());
  leave.ending = &ending;
  leave.summary = &summary;
  AddButton(*game.Find("BottomBar"), "EndGameButton", "End", 0,
            [&ending] { ending.Open(endgame::Mode::End); });
  SpreadButtons(*game.Find("BottomBar"));
  BuildShell(game, audio, board);
  audio.sfxaudios.push_back(summary.audioo);
  // Last, so that labels fly over the panels too.
  BuildScoreLabels(root, statistics);
  BuildLayout(root, canvas, game, boardNode);
  game.AddComponent<KeyboardShortcuts>().bindings = {
      {"space", boardNode.Find("StockPile/Stock")},
      {"ctrl+z", game.Find("BottomBar/UndoButton")},
      {"h", game.Find("BottomBar/HintButton")},
      {"n", game.Find("BottomBar/NewGameButton")},
      // As a desktop dialog answers: E asks to end the match, Return confirms it, and Return
      // on the summary goes on. Escape, which asks to leave, also backs out of the question:
      // see LeaveMatch.
      {"e", game.Find("BottomBar/EndGameButton")},
      {"return", game.Find("EndGamePanel/Dialog/ConfirmButton")},
      {"return", game.Find("ScoreSummary/Panel/SubmitButton")},
      {"f1", game.Find("TopBar/RulesButton")},
  };
}
