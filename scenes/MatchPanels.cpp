/*
 * Builds the node trees of the two panels that close a match and fills in the fields of the
 * components that run them. Each builder puts the component on the panel's root early, then hangs
 * pictures, texts and buttons below it and stores pointers to them. The only control flow set up
 * here is from a button to a method of its component. The node of the summary must exist before
 * BuildEndGame is called, because the end-game component keeps its address. The stored pointers
 * and the references captured by the buttons hold only while these nodes live.
 */
#include "scenes/MatchPanels.h"

#include <string>
#include <utility>

#include "match/ScoreDetails.h"
#include "match/Scoresummury.h"
#include "match/endgame.h"
#include "platform/Audio.h"
#include "platform/Button.h"
#include "platform/FadeGroup.h"
#include "platform/Image.h"
#include "scenes/BoardArt.h"
#include "scenes/PanelParts.h"
#include "scenes/SceneNodes.h"

using platform::Color;
using platform::Image;
using platform::Node;
using platform::Text;
using platform::TextAlign;
using platform::Vec2;
using namespace scene_nodes;
using namespace panel_parts;

namespace {

// The submit control ends in the gold of the win badge, its label dark on it.
constexpr Color kSubmitGold = board_art::kGold;

// The two parts of a summary row that the component handles later; the scene's nodes own both,
// this only carries the pointers out of ScoreRow.
struct Row {
  Image* picture;
  Text* figure;
};

// A row of the summary: its picture with the caption written on it, and its figure beside, apart
// from the picture so that each can rise on its own.
Row ScoreRow(Node& panel, std::string name, std::string caption, float y, float figureSize) {
  // The name is passed without a move because it is read again below: "TrickRow" also gives the
  // sibling "TrickRowFigure". The figure hangs from the panel, not from this node, so moving or
  // hiding the picture leaves it alone.
  Node& node = Placed(panel, name, {0.5f, 0.5f}, {740, 120}, {0, y});
  Image& picture = Decoration(node, board_art::Get().scorerow, Color::White());
  Node& captionNode = Placed(node, "Caption", {0, 0.5f}, {400, 100}, {250, 0});
  Label(captionNode, std::move(caption), 40, TextAlign::Left).color = kCaption;
  Node& figureNode = Placed(panel, name + "Figure", {0.5f, 0.5f}, {300, 110}, {190, y});
  Text& figure = Label(figureNode, "0", figureSize, TextAlign::Right);
  figure.bold = true;
  return {&picture, &figure};
}

// "Best today 120", with the mark of a new best beside the figure.
Text& BestLine(Node& panel, std::string name, std::string caption, float y, Node*& mark) {
  // Two results come back: the figure as the return value, and the badge through `mark`, which is
  // overwritten. Figure and badge are both placed from the row's right edge, 262 and 70 units in,
  // so the badge stands to the right of the number. The badge starts hidden.
  Node& node = Placed(panel, name, {0.5f, 0.5f}, {740, 60}, {0, y});
  Label(Placed(node, "Caption", {0, 0.5f}, {400, 60}, {230, 0}), std::move(caption), 36,
        TextAlign::Left)
      .color = kCaption;
  Text& figure =
      Label(Placed(node, "Figure", {1, 0.5f}, {220, 60}, {-262, 0}), "0", 40, TextAlign::Right);
  figure.bold = true;
  Node& badge = Placed(node, "New", {1, 0.5f}, {120, 48}, {-70, 0});
  Decoration(badge, board_art::Get().button, board_art::kGold);
  Text& text = Label(badge, "NEW", 28);
  text.bold = true;
  text.color = kOnGold;
  badge.SetActive(false);
  mark = &badge;
  return figure;
}

}  // namespace

Scoresummury& BuildSummary(Node& game, const platform::Resources& resources) {
  Node& node = Stretched(game, "ScoreSummary");
  Backdrop(node, kBackdrop);
  // The player has to be on the node before the lookup two lines down, or `audioo` would be left
  // without one.
  node.AddComponent<platform::AudioPlayer>();
  auto& summary = node.AddComponent<Scoresummury>();
  summary.audioo = node.GetComponent<platform::AudioPlayer>();

  Image& plate = Plate(node, "Panel", {860, 1000}, {0, 0});
  Node& panel = plate.GetNode();
  summary.scorepanel = &panel;
  Title(panel, "Match complete", 415);
  // Heights are measured from the panel's centre, upwards. The final score gets a larger figure,
  // 72 against 56, and slightly more space above it (140 units against 135).
  const Row trick = ScoreRow(panel, "TrickRow", "Trick score", 280, 56);
  const Row bonus = ScoreRow(panel, "BonusRow", "Time bonus", 145, 56);
  const Row total = ScoreRow(panel, "FinalRow", "Final score", 5, 72);
  summary.trickshotscoreimage = trick.picture;
  summary.trickscoretext = trick.figure;
  summary.timebonusimage = bonus.picture;
  summary.timescoretext = bonus.figure;
  summary.finalscoreimage = total.picture;
  summary.finalscoretext = total.figure;
  // BestLine writes the badge's node straight into `newtoday`, and into `newalltime` on the next
  // line, while its return value gives the text.
  summary.besttodaytext = &BestLine(panel, "BestToday", "Best today", -115, summary.newtoday);
  summary.bestalltimettext = &BestLine(panel, "BestAllTime", "Best ever", -170, summary.newalltime);

  // The gift meter: a dim box that fills with gold from the bottom, a quarter a match.
  Node& gift = Placed(panel, "Gift", {0.5f, 0.5f}, {110, 110}, {0, -270});
  Decoration(gift, board_art::Get().gift, Color{1, 1, 1, 0.22f});
  // The same picture stretched exactly over the dim one, so that whatever part of it is filled
  // covers the matching part of the outline.
  Image& fill = Decoration(Stretched(gift, "Fill"), board_art::Get().gift, board_art::kGold);
  fill.fillMethod = platform::FillMethod::Vertical;
  summary.giftimage = &gift;
  summary.giftmask = &fill;

  // The button starts white and its gold is only stored, in `acolor`, for the component to use.
  // The caption is dark from the start, so it reads on both colours.
  Node& submit = PanelButton(panel, "SubmitButton", "Continue", {480, 100}, {0, -405},
                             Color::White(), kOnGold, [&summary] { summary.MatchComplete(); });
  summary.submitbutton = submit.GetComponent<Image>();
  summary.acolor = kSubmitGold;
  // A translucent veil over the whole button, made after the caption and so lying above it; an
  // alpha of 0.35 lets the caption show through. As a decoration it takes no taps, so the button
  // beneath still gets them. The node starts hidden, while the component holds the image on it.
  Node& mask = Stretched(submit, "Drain");
  Image& drain = Decoration(mask, board_art::Get().button, Color{1, 1, 1, 0.35f});
  drain.fillMethod = platform::FillMethod::Horizontal;
  mask.SetActive(false);
  summary.submitmask = &drain;

  // The gift's announcement: a gold banner over the full meter.
  Node& giftPanel = Placed(panel, "GiftPanel", {0.5f, 0.5f}, {560, 110}, {0, -270});
  Decoration(giftPanel, board_art::Get().button, board_art::kGold);
  Decoration(Placed(giftPanel, "Gift", {0, 0.5f}, {84, 84}, {70, 0}), board_art::Get().gift,
             kOnGold);
  Text& announcement =
      Label(Placed(giftPanel, "Label", {0.5f, 0.5f}, {400, 90}, {40, 0}), "Gift unlocked!", 44);
  announcement.bold = true;
  announcement.color = kOnGold;
  giftPanel.SetActive(false);
  summary.giftpanel = &giftPanel;

  // The score move by move, over the summary, on request.
  Node& detailsNode = Stretched(node, "Details");
  // The details are a child of the summary's root, made after its panel, so they lie over it. This
  // second shade keeps taps from the summary's buttons while the list is open.
  Backdrop(detailsNode, kBackdrop);
  auto& details = detailsNode.AddComponent<ScoreDetails>();
  Node& list = Plate(detailsNode, "List", {820, 1000}, {0, 0}).GetNode();
  Title(list, "Score details", 420);
  // Both the number of row nodes and the step of the scroll buttons. The last row lies at 320 - 9
  // * rowHeight; with a rowHeight of 60, say, that is -220, still above the total at -375. Check
  // that sum before adding rows.
  constexpr int kDetailRows = 10;
  for (int i = 0; i < kDetailRows; ++i) {
    const float y = 320 - details.rowHeight * static_cast<float>(i);
    Node& row = Placed(list, "Row" + std::to_string(i), {0.5f, 0.5f}, {760, 64}, {0, y});
    Text& what =
        Label(Placed(row, "What", {0, 0.5f}, {560, 60}, {290, 0}), "", 32, TextAlign::Left);
    what.color = kCaption;
    Text& amount =
        Label(Placed(row, "Amount", {1, 0.5f}, {110, 60}, {-55, 0}), "", 32, TextAlign::Right);
    amount.bold = true;
    // Pushed from top to bottom, so the index in `rows` is also the position on the screen. The
    // texts are empty until the component writes them.
    details.rows.push_back({&what, &amount});
  }
  details.total = &Label(Placed(list, "Total", {0.5f, 0.5f}, {500, 70}, {0, -375}), "", 40);
  details.total->bold = true;
  details.total->color = board_art::kGold;
  // Up passes -10 and down +10, the number of rows built, so a tap asks for a whole page.
  PanelButton(list, "DetailsUp", "\u25B2", {110, 80}, {-320, -375}, kQuiet, Color::White(),
              [&details] { details.Scroll(-kDetailRows); });
  PanelButton(list, "DetailsDown", "\u25BC", {110, 80}, {320, -375}, kQuiet, Color::White(),
              [&details] { details.Scroll(kDetailRows); });
  PanelButton(list, "DetailsClose", "Close", {300, 80}, {0, -450}, board_art::kGold, kOnGold,
              [&details] { details.Hide(); });
  // Hidden separately from the summary, so that activating the summary does not open the list with
  // it.
  detailsNode.SetActive(false);
  // Made last because its callback needs `details`, which does not exist when the rest of the
  // panel is built.
  PanelButton(panel, "DetailsButton", "Details", {200, 70}, {300, -270}, kQuiet, Color::White(),
              [&details] { details.Show(); });

  summary.ScoreSummuryenablesound = resources.LoadClip("Sounds/summary_rise");
  // `bubblesounds` and `subsound` load the same clip; a new sound for one leaves the other as it
  // is.
  summary.bubblesounds = resources.LoadClip("Sounds/summary_bubbles");
  summary.subsound = resources.LoadClip("Sounds/summary_bubbles");
  summary.sayyes = resources.LoadClip("Sounds/positive");
  summary.finalcoin = resources.LoadClip("Sounds/summary_coin");
  summary.giftaudio = resources.LoadClip("Sounds/summary_gift");
  node.SetActive(false);
  return summary;
}

endgame& BuildEndGame(Node& game, Node& summary) {
  Node& node = Stretched(game, "EndGamePanel");
  auto& panel = node.AddComponent<endgame>();
  // The component gets two handles: the image of the shade here, and the dialog's node below.
  panel.endgamepanel = &Backdrop(node, kBackdrop);
  panel.scoresummmury = &summary;

  Image& plate = Plate(node, "Dialog", {760, 700}, {0, 0});
  Node& dialog = plate.GetNode();
  panel.dialog = &dialog;
  panel.title = &Title(dialog, "", 260);
  // Makes one captioned figure row and returns the figure. It captures `dialog` by reference,
  // which is fine as it is called only within this function.
  const auto line = [&dialog](std::string name, std::string caption, float y) -> Text& {
    Node& row = Placed(dialog, std::move(name), {0.5f, 0.5f}, {640, 100}, {0, y});
    Label(Placed(row, "Caption", {0, 0.5f}, {380, 90}, {190, 0}), std::move(caption), 40,
          TextAlign::Left)
        .color = kCaption;
    Text& figure =
        Label(Placed(row, "Figure", {1, 0.5f}, {240, 90}, {-120, 0}), "0", 56, TextAlign::Right);
    figure.bold = true;
    return figure;
  };
  panel.gamescore = &line("Score", "Score", 110);
  panel.bonustime = &line("Bonus", "Time bonus", -10);
  Text& note = Label(Placed(dialog, "Note", {0.5f, 0.5f}, {680, 60}, {0, -112}), "", 32);
  note.color = kCaption;
  panel.note = &note;
  PanelButton(dialog, "CancelButton", "Keep playing", {330, 110}, {-180, -220}, kQuiet,
              Color::White(), [&panel] { panel.closelove(); });
  // The caption is empty here because it depends on the mode; the texts come from `wordings`.
  Node& confirm = PanelButton(dialog, "ConfirmButton", "", {330, 110}, {180, -220},
                              board_art::kGold, kOnGold, [&panel] { panel.endGame(); });
  // Relies on PanelButton naming its caption node "Label": under another name the lookup would
  // fail and the result is used unchecked.
  panel.confirmCaption = confirm.Find("Label")->GetComponent<Text>();
  // The same question, worded for what the player did.
  using Mode = endgame::Mode;
  // Indexed by the mode's numeric value, each entry holding the question, a note that may be
  // empty, and the confirm button's caption. A mode added to the enum needs its own entry here.
  panel.wordings[static_cast<std::size_t>(Mode::End)] = {"End the match?", "", "End match"};
  panel.wordings[static_cast<std::size_t>(Mode::Leave)] = {
      "Leave the match?", "Your score is submitted as you leave.", "Leave"};
  panel.wordings[static_cast<std::size_t>(Mode::NewGame)] = {
      "New game?", "A match is one deal: this one ends.", "End match"};
  node.SetActive(false);
  return panel;
}
