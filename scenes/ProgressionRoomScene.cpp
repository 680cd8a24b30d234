/*
 * Builds the progression room as one tree of nodes and wires the scripts on it together. The goal
 * rows and the rewarded-ad rows create sliders and store them in ProgressionManager and TabSystem;
 * the cosmetic items then receive those same sliders, so one bar both shows progress and is what
 * an item watches. That sharing fixes the order: goals first, then tabs and reward rows, then the
 * items of the three families. Buttons reach the scripts through lambdas that hold references to
 * components of this tree.
 */
#include "scenes/ProgressionRoomScene.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/RawImage.h"
#include "progression/ProgressionManager.h"
#include "progression/TabSystem.h"
#include "progression/Unlockables.h"
#include "progression/adsmanager.h"
#include "progression/framesprite.h"
#include "scenes/CosmeticArt.h"
#include "scenes/PanelParts.h"
#include "scenes/SceneNodes.h"

using namespace platform;
using namespace scene_nodes;
using namespace panel_parts;

namespace {

constexpr Vec2 kReference{1080, 1600};
constexpr Color kTrack{0, 0, 0, 0.35f};
constexpr Color kLocked{1, 1, 1, 0.12f};

// Sets the caption colour last and returns the text, so a caller that wants another colour assigns
// it afterwards, as the level text does with gold.
Text& Caption(Node& parent, std::string name, std::string text, Vec2 size, Vec2 at, float fontSize,
              TextAlign align = TextAlign::Left) {
  Text& caption = Label(Placed(parent, std::move(name), {0.5f, 0.5f}, size, at), std::move(text),
                        fontSize, align);
  caption.color = kCaption;
  return caption;
}

// A bar that shows a slider's value; the pointer passes through, so only progress moves it.
Slider& Bar(Node& parent, std::string name, Vec2 size, Vec2 at, float maximum) {
  Node& node = Placed(parent, std::move(name), {0.5f, 0.5f}, size, at);
  node.AddComponent<FadeGroup>().receivesInput = false;
  Decoration(Stretched(node, "Track"), board_art::Get().button, kTrack);
  Image& fill = Decoration(Stretched(node, "Fill"), board_art::Get().button, board_art::kGold);
  // The listener below runs on changes of value, so the empty state has to be set by hand.
  fill.SetFillAmount(0);
  auto& slider = node.AddComponent<Slider>();
  slider.maxValue = maximum;
  // Divides by the maximum captured here, which must not be zero: 5 on a bar of 20 fills 0.25 of
  // it. A later change of slider.maxValue would not reach this lambda.
  slider.onValueChanged.push_back(
      [&fill, maximum](float value) { fill.SetFillAmount(value / maximum); });
  return slider;
}

// One row of the goals panel. label and slider are addresses of the room's own pointers, so that
// building the row can store the new components there.
struct Goal {
  Text** label;
  Slider** slider;
  const char* what;
  float goal;
};

// Builds the rows and fills the room's text and slider pointers as it goes. Some goals appear
// twice because each copy has its own slider for another family: the first "Win 10 boards" bar
// serves the card backs, the second the felts.
void Goals(Node& root, ProgressionManager& room) {
  Node& panel = Plate(root, "Goals", {1000, 390}, {0, 330}).GetNode();
  // Text and slider members differ by little more than spelling: gaemswoonten is a text,
  // gameswonten a slider. The array's order is the order on screen.
  const Goal goals[] = {
      {&room.completedboards10, &room.completedboards10slider, "Win 10 boards", 10},
      {&room.secondcompletedboards10, &room.secondcompletedboards10slider, "Win 10 boards", 10},
      {&room.completedboards20, &room.completedboards20slider, "Win 20 boards", 20},
      {&room.secondcompletedboards20, &room.secondcompletedboards20slider, "Win 20 boards", 20},
      {&room.completedboards50, &room.completedboards50slider, "Win 50 boards", 50},
      {&room.completedboards100, &room.completedboards100slider, "Win 100 boards", 100},
      {&room.completedboards150, &room.completedboards150slider, "Win 150 boards", 150},
      {&room.gaemswoonten, &room.gameswonten, "Win 10 matches", 10},
      {&room.gaemswoonten2, &room.gameswonten2, "Win 10 matches", 10},
      {&room.gaemswoon, &room.gameswon, "Win 100 matches", 100},
      {&room.cashwon5, &room.cashslider5, "Win 5 cash games", 5},
      {&room.cashwon20, &room.cashslider20, "Win 20 cash games", 20},
      {&room.cashwon100, &room.cashslider100, "Win 100 cash games", 100},
  };
  constexpr int kRows = 7;
  for (int i = 0; i < static_cast<int>(std::size(goals)); ++i) {
    const Goal& goal = goals[i];
    // Seven rows go left and the other six right. Row 6 is the last on the left at y = 150 - 300 =
    // -150; row 7 starts the right column at y = 150 again.
    const float x = i < kRows ? -245.0f : 245.0f;
    const float y = 150 - 50.0f * static_cast<float>(i % kRows);
    Node& row = Placed(panel, "Goal" + std::to_string(i), {0.5f, 0.5f}, {460, 50}, {x, y});
    Caption(row, "What", goal.what, {300, 40}, {-75, 8}, 24);
    *goal.label = &Caption(row, "Count", "- / " + std::to_string(static_cast<int>(goal.goal)),
                           {150, 40}, {150, 8}, 24, TextAlign::Right);
    *goal.slider = &Bar(row, "Bar", {440, 10}, {0, -18}, goal.goal);
  }
}

// What Items needs to lay out one family. pictures must not be empty, and watched needs count - 2
// entries, as neither is checked: the backs have 8 items and so 6 sliders, the felts and frames 6
// items and 4 sliders.
struct Family {
  const char* key;  // the script's and the nodes' name for it
  const char* title;
  std::vector<SpriteRef> pictures;
  int count;                     // items, the default one included; the last one is the social item
  std::vector<Slider*> watched;  // for the progress items 1 .. count - 2
};

// Makes one of an item's controls. They share one size and one place in the cell, so only one of
// them should be active at a time. An empty action is replaced by a function that does nothing,
// which lets a caller attach the real listener later.
Node& Control(Node& parent, std::string name, std::string caption, Color color, Color text,
              std::function<void()> action) {
  Node& node = PanelButton(
      parent, std::move(name), std::move(caption), {200, 64}, {0, -110}, color, text,
      action ? std::move(action) : [] {});
  // Relies on PanelButton giving the button a child named "Label" with a Text on it; the result is
  // used without a check.
  node.Find("Label")->GetComponent<Text>()->fontSize = 28;
  return node;
}

// Builds the cells of one family and links its items. Progress and Social must convert to
// ProgressItem and SocialItem, since their addresses are collected in lists of those types;
// Default stays out of both lists and needs just equipbutton and equip().
template <class Progress, class Social, class Default>
void Items(Node& panel, const Family& family) {
  std::vector<ProgressItem*> progress;
  std::vector<SocialItem*> socials;
  for (int n = 0; n < family.count; ++n) {
    const std::string id = std::string(family.key) + std::to_string(n);
    // Four cells to a row, 240 apart, with the next row 290 lower: item 5 is column 1 of row 1, at
    // x = -120 and y = -210.
    const float x = -360 + 240.0f * static_cast<float>(n % 4);
    const float y = 80 - 290.0f * static_cast<float>(n / 4);
    Node& cell = Placed(panel, "Item" + id, {0.5f, 0.5f}, {220, 280}, {x, y});
    // Card backs and felts are card-shaped; a frame is round.
    const bool round = std::string_view(family.key) == "Frame";
    // The modulo starts the pictures over when a family has more items than pictures.
    Decoration(
        Placed(cell, "Preview", {0.5f, 0.5f}, round ? Vec2{160, 160} : Vec2{130, 180}, {0, 40}),
        family.pictures[static_cast<std::size_t>(n) % family.pictures.size()], Color::White());
    // Both buttons start without a real action, because their listeners need a reference to the
    // item component, which is added further down once its kind is known.
    Node& equip = Control(cell, "Equip" + id, "Equip", board_art::kGold, kOnGold, nullptr);
    Node& unequip = Control(cell, "Unequip" + id, "Unequip", kQuiet, Color::White(), [] {});
    Button* equipButton = equip.GetComponent<Button>();
    Button* unequipButton = unequip.GetComponent<Button>();
    // Item 0 is the default one. Its Unequip control is hidden and not handed to the item, so the
    // way to leave the default is to equip something else.
    if (n == 0) {
      auto& item = cell.AddComponent<Default>();
      item.equipbutton = &equip;
      equip.SetActive(false);  // shown while another item of the family is equipped
      unequip.SetActive(false);
      equipButton->AddListener([&item] { item.equip(); });
    } else if (n == family.count - 1) {
      // The last item is opened by the social page instead of a slider. Equip and Unequip are
      // hidden at first, which leaves "Follow us" alone in the place they share.
      auto& item = cell.AddComponent<Social>();
      item.equipbutton = &equip;
      item.unequipbutton = &unequip;
      item.tablenumber = n;
      item.socialPage = kStudioPage;
      item.socialbutton = &Control(cell, "Social" + id, "Follow us", Color{0.35f, 0.55f, 1, 1},
                                   Color::White(), [&item] { item.social(); });
      equip.SetActive(false);
      unequip.SetActive(false);
      equipButton->AddListener([&item] { item.equip(); });
      unequipButton->AddListener([&item] { item.Unequip(); });
      socials.push_back(&item);
    } else {
      auto& item = cell.AddComponent<Progress>();
      item.equipbutton = &equip;
      item.unequipbutton = &unequip;
      item.tablenumber = n;
      // Item 0 watches nothing, so the list is shifted by one: back number 2 takes watched[1], the
      // slider of the 10 matches goal.
      item.valuslider = family.watched[static_cast<std::size_t>(n - 1)];
      // The locked plate has the size and place of the Equip and Unequip controls, so it takes
      // their spot in the cell while the item is locked.
      Node& locked = Placed(cell, "Locked" + id, {0.5f, 0.5f}, {200, 64}, {0, -110});
      Decoration(locked, board_art::Get().button, kLocked);
      Caption(locked, "Label", "Locked", {200, 64}, {0, 0}, 28, TextAlign::Center);
      item.lockedbutton = &locked;
      equipButton->AddListener([&item] { item.equip(); });
      unequipButton->AddListener([&item] { item.Unequip(); });
      progress.push_back(&item);
    }
  }
  // Links the items in a second pass, since the list is complete only after all cells exist. Each
  // progress item gets the others but not itself: with 6 progress items, otherpanel grows by 5.
  for (ProgressItem* item : progress) {
    for (ProgressItem* other : progress) {
      if (other != item)
        item->otherpanel.push_back(other);
    }
  }
  // The social item is in no progress item's list, so it gets the whole list with nothing left
  // out.
  for (SocialItem* item : socials)
    item->otherpanel = progress;
}

}  // namespace

// Creates everything under a single root. The scripts sit on that root, or on the node they
// change, and are given their pointers here.
void BuildProgressionRoomScene(Scene& scene) {
  Node& root = scene.CreateRoot("ProgressionRoom");
  auto& canvas = root.AddComponent<Canvas>();
  canvas.referenceResolution = kReference;
  canvas.fitInside = true;
  const cosmetic_art::Sprites& art = cosmetic_art::Get();
  Node& felt = Stretched(root, "Felt");
  // The picture shown to begin with is the first felt, so art.felts must hold at least one; the
  // same goes for art.frames below.
  Decoration(felt, art.felts.front(), Color::White());
  felt.AddComponent<customsprite>().candyimages = art.felts;
  Engine& engine = scene.GetEngine();

  auto& ads = root.AddComponent<adsmanager>();
  ads._androidGameId = "brindle-desktop";
  ads.Android_VIDEO_PLACEMENT = "Interstitial_Android";
  ads.Android_REWARDED_VIDEO_PLACEMENT = "Rewarded_Android";

  auto& room = root.AddComponent<ProgressionManager>();
  Title(root, "Progress", 740);

  // The player's card: the avatar inside the equipped frame, the name and the level.
  Node& card = Placed(root, "Player", {0.5f, 0.5f}, {1000, 160}, {0, 610});
  Node& avatar = Placed(card, "Avatar", {0.5f, 0.5f}, {150, 150}, {-400, 0});
  room.rawImage = &avatar.AddComponent<RawImage>();
  // Centred on the avatar and 34 larger, so the frame reaches 17 beyond the picture on each side.
  Node& frame = Placed(card, "Frame", {0.5f, 0.5f}, {184, 184}, {-400, 0});
  Decoration(frame, art.frames.front(), Color::White());
  frame.AddComponent<framesprite>().sprites = art.frames;
  room.playernmame = &Caption(card, "PlayerName", "Player", {600, 70}, {50, 30}, 52);
  room.playernmame->bold = true;
  room.Playerleveltext = &Caption(card, "PlayerLevel", "Level 1", {600, 60}, {50, -40}, 38);
  room.Playerleveltext->color = board_art::kGold;

  // Has to run before the Items calls: they copy the room's slider pointers by value, and those
  // are filled in here.
  Goals(root, room);

  // The cosmetics: a tab a family, the family's reward counter under the tabs.
  auto& tabs = root.AddComponent<TabSystem>();
  Node& shelf = Plate(root, "Cosmetics", {1000, 780}, {0, -320}).GetNode();
  const char* tabNames[] = {"Card backs", "Felts", "Frames"};
  const char* tabIds[] = {"TabBacks", "TabFelts", "TabFrames"};
  std::vector<Node*> panels;
  for (int i = 0; i < 3; ++i) {
    Node& tab = PanelButton(shelf, tabIds[i], tabNames[i], {300, 80},
                            {-320 + 320.0f * static_cast<float>(i), 330}, Color::White(),
                            Color::White(), [] {});
    Image* image = tab.GetComponent<Image>();
    image->color = Color::White();
    // The buttons, images, both sprite lists and the panels are parallel: index i means the same
    // tab in each, so a new tab needs an entry in all of them.
    tabs.tabButtons.push_back(tab.GetComponent<Button>());
    tabs.tabImages.push_back(image);
    tabs.activeTabSprite.push_back(art.activeTab);
    tabs.inactiveTabSprite.push_back(art.inactiveTab);
    // The three panels lie on the same spot of the shelf, so one at a time is meant to be seen.
    Node& panel =
        Placed(shelf, std::string(tabIds[i]) + "Panel", {0.5f, 0.5f}, {1000, 700}, {0, -30});
    panels.push_back(&panel);
  }
  tabs.tabpanels = panels;
  // Listed in the order of the tabs, because index i also picks the panel below. The names follow
  // the script: "table" is the card backs and "cue" the felts.
  const struct {
    Slider** slider;
    Text** label;
    const char* button;
    void (TabSystem::*unlock)();
  } rewards[] = {
      {&tabs.rewardtableslider, &tabs.rewardtabletext, "RewardedTable", &TabSystem::unlocktablerew},
      {&tabs.rewardcueslider, &tabs.rewardcuetext, "RewardedCue", &TabSystem::unlockcuerew},
      {&tabs.rewardframeslider, &tabs.rewardframetext, "RewardedFrame",
       &TabSystem::unlockframerew}};
  for (int i = 0; i < 3; ++i) {
    Node& panel = *panels[static_cast<std::size_t>(i)];
    Node& reward = Placed(panel, "Reward", {0.5f, 0.5f}, {940, 60}, {0, 270});
    Caption(reward, "What", "Watch 3 ads", {260, 50}, {-330, 0}, 30);
    *rewards[i].slider = &Bar(reward, "Bar", {240, 14}, {-60, 0}, 3);
    *rewards[i].label = &Caption(reward, "Count", "0 / 3", {120, 50}, {130, 0}, 30);
    // Copied to a local so that the lambda holds the member pointer itself; the rewards array is
    // gone by the time the button is pressed.
    auto unlock = rewards[i].unlock;
    Node& watch = PanelButton(reward, rewards[i].button, "Watch an ad", {260, 60}, {330, 0},
                              board_art::kGold, kOnGold, [&tabs, unlock] { (tabs.*unlock)(); });
    watch.Find("Label")->GetComponent<Text>()->fontSize = 30;
  }

  std::vector<SpriteRef> backs;
  for (int i = 0; i < 8; ++i) {
    // The first file has no number: Cover, then Cover1 to Cover7. That makes eight pictures for
    // eight items, so no back repeats.
    backs.push_back(engine.resources.LoadSprite(i == 0 ? "Cards/covers/Cover"
                                                       : "Cards/covers/Cover" + std::to_string(i)));
  }
  // The order of the sliders decides what opens which item: back 1 follows 10 boards, back 2
  // follows 10 matches and back 3 the rewarded ads. Moving an entry changes the condition of an
  // item.
  Items<unlockable, unlockableSocial, Defaulttable>(
      *panels[0], {"Back",
                   "Card backs",
                   backs,
                   8,
                   {room.completedboards10slider, room.gameswonten, tabs.rewardtableslider,
                    room.completedboards20slider, room.cashslider5, room.completedboards50slider}});
  Items<unlockablecue, unlockableSocialCue, Defaultcue>(
      *panels[1], {"Felt",
                   "Felts",
                   art.felts,
                   6,
                   {room.secondcompletedboards10slider, room.gameswonten2, tabs.rewardcueslider,
                    room.cashslider20}});
  Items<UnlockableFrame, unlockableSocialFrame, Defaultframe>(
      *panels[2], {"Frame",
                   "Frames",
                   art.frames,
                   6,
                   {room.secondcompletedboards20slider, tabs.rewardframeslider,
                    room.completedboards100slider, room.completedboards150slider}});

  PanelButton(root, "BackButton", "Lobby", {440, 100}, {0, -765}, board_art::kGold, kOnGold,
              [&room] { room.OnCloseButtonClicked(); });
}
