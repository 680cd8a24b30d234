#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/BoardProbe.h"
#include "board/Card.h"
#include "board/Tableau.h"
#include "tests/app/SimScript.h"

// The board as a desktop player meets it: keys, and a window of any shape, resized at will.
namespace {

// The cards of every pile by name, where they lie whatever the window's shape.
std::vector<std::string> Piles(const std::string& dump) {
  std::vector<std::string> piles;
  for (const char* pile :
       {"Stock", "Waste", "Foundation0", "Foundation1", "Foundation2", "Foundation3"}) {
    piles.push_back(pile);
    for (const std::string& card : CardsIn(dump, pile))
      piles.push_back(card);
  }
  for (int i = 0; i < 7; ++i) {
    piles.push_back("Tableau" + std::to_string(i));
    for (const std::string& card : CardsIn(dump, "Tableau" + std::to_string(i)))
      piles.push_back(card);
  }
  return piles;
}

std::vector<std::string> Columns(const std::string& dump) {
  std::vector<std::string> cards;
  for (int i = 0; i < 7; ++i) {
    for (const std::string& card : CardsIn(dump, "Tableau" + std::to_string(i)))
      cards.push_back(card);
  }
  return cards;
}

// Every card in sight can be pressed inside the window.
void ExpectEveryCardOnScreen(const std::string& dump, float width, float height) {
  int inSight = 0;
  for (const CardPoint& card : CardPoints(dump)) {
    if (!card.x)
      continue;
    ++inSight;
    EXPECT_GE(*card.x, 0) << card.name;
    EXPECT_LE(*card.x, width) << card.name;
    EXPECT_GE(*card.y, 0) << card.name;
    EXPECT_LE(*card.y, height) << card.name;
  }
  EXPECT_GE(inSight, 8) << "the column tops and the stock at least";
}

TEST(DesktopPlayTest, KeysDoWhatTheirControlsDo) {
  const Outcome dealt = RunScript("settle\ndump\n");
  const std::vector<std::string> deal = Columns(dealt.dumps.at(0));
  const struct {
    const char* keys;
    const char* moves;
    bool sameDeal;
    bool cardsOnWaste;
  } cases[] = {
      {"key space\n", "1", true, true},
      {"key space\nsettle\nkey ctrl+z\n", "0", true, false},
      {"key n\n", "0", true, false},  // during a match it asks first (LeaveMatchTest)
      {"key z\n", "0", true, false},  // without ctrl: not an undo, nor anything else
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const Outcome outcome = RunScript(std::string("settle\n") + c.keys + "settle\ndump\n");
    ASSERT_EQ(outcome.status, 0) << outcome.error;
    const std::string& dump = outcome.dumps.at(0);
    EXPECT_EQ(Field(dump, "moves"), c.moves);
    EXPECT_EQ(Columns(dump) == deal, c.sameDeal);
    EXPECT_EQ(CardsIn(dump, "Waste").empty(), !c.cardsOnWaste);
  }
  // A hint on the first seed's deal shows its first move: the board is locked while it plays.
  const Outcome hint = RunScript("settle\nkey h\nframes 3\ndump\n");
  EXPECT_EQ(Field(hint.dumps.at(0), "boardLocked"), "true");
}

TEST(DesktopPlayTest, AKeyDoesNothingWhereATapWouldDoNothing) {
  // During the deal the board is locked; in the middle of the player's own press the pointer is
  // theirs.
  for (const char* script : {"frames 20\nkey space\nsettle\ndump\n",
                             "settle\ndown 540,1500\nframes 1\nkey space\nframes 5\n"
                             "up 540,1500\nsettle\ndump\n"}) {
    SCOPED_TRACE(script);
    const Outcome outcome = RunScript(script);
    ASSERT_EQ(outcome.status, 0) << outcome.error;
    EXPECT_EQ(Field(outcome.dumps.at(0), "moves"), "0");
    EXPECT_TRUE(CardsIn(outcome.dumps.at(0), "Waste").empty());
  }
}

TEST(DesktopPlayTest, AWideWindowPutsTheTopRowOverTheColumnsAndTheControlsBesideThem) {
  const Outcome outcome = RunScript("size 1280x720\nsettle\ndump\ntap-stock\nsettle\ndump\n");
  ASSERT_EQ(outcome.status, 0) << outcome.error;
  const std::string& dump = outcome.dumps.at(0);
  const std::string zones = Between(dump, "\"zones\":", "}");
  // A zone is its left edge, top edge, width and height.
  const auto zone = [&zones](const std::string& name) {
    std::istringstream in(Between(zones, "\"" + name + "\":[", "]"));
    std::vector<float> box;
    for (std::string value; std::getline(in, value, ',');)
      box.push_back(std::stof(value));
    return box;
  };
  EXPECT_NEAR(zone("Stock")[0], zone("Tableau0")[0], 1);
  EXPECT_NEAR(zone("Foundation3")[0], zone("Tableau6")[0], 1);
  EXPECT_LT(zone("Stock")[1] + zone("Stock")[3], zone("Tableau0")[1])
      << "the top row, then the columns";
  const float boardRight = zone("Tableau6")[0] + zone("Tableau6")[2];
  const std::string controls = Between(dump, "\"controls\":{", "}");
  for (const char* control : {"newgame", "replay", "undo", "hint", "endgame"})
    EXPECT_GT(std::stof(Between(controls, std::string("\"") + control + "\":[", ",")), boardRight)
        << control;
  ExpectEveryCardOnScreen(dump, 1280, 720);
  EXPECT_EQ(Field(outcome.dumps.at(1), "moves"), "1");
}

// On the first seed's deal hearts_Seven tops the first column and clubs_Eight the last one.
TEST(DesktopPlayTest, InLandscapeACardDroppedOnAColumnLandsWhereTheColumnDrawsIt) {
  std::ostringstream out;
  ScenarioRunner runner(ScenarioOptions{}, out);
  for (const char* line : {"size 1920x1080", "settle", "drag hearts_Seven Tableau6"})
    ASSERT_TRUE(runner.Run(line)) << runner.Error();
  const BoardProbe board(runner.GetEngine());
  const platform::Node& seven = board.FindCard("hearts_Seven")->GetNode();
  const platform::Node& eight = board.FindCard("clubs_Eight")->GetNode();
  const platform::Node& column = *board.Pile("Tableau6");
  // Frame by frame from the release: where the flight ends is where the card stays.
  std::optional<float> landedAt;
  for (int frame = 0; frame < 60 && !landedAt; ++frame) {
    ASSERT_TRUE(runner.Run("frames 1")) << runner.Error();
    if (seven.Parent() == &column)
      landedAt = seven.Position().y;
  }
  ASSERT_TRUE(landedAt) << "the card never reached the column";
  ASSERT_TRUE(runner.Run("settle")) << runner.Error();
  EXPECT_NEAR(seven.Position().y, *landedAt, 0.5f);
  // The column's face-up step, closed up for the room the window leaves it.
  const float step = column.GetComponent<Tableau>()->FaceUpStep() * column.LossyScale().y;
  EXPECT_NEAR(eight.Position().y - seven.Position().y, step, 0.5f);
}

TEST(DesktopPlayTest, ResizingMidGameKeepsTheBoardAndEveryCardInReach) {
  const struct {
    const char* size;
    float width, height;
  } sizes[] = {
      {"1280x720", 1280, 720}, {"540x960", 540, 960}, {"2000x40", 2000, 40},
      {"40x2000", 40, 2000},   {"1x1", 1, 1},
  };
  const Outcome before = RunScript("settle\nkey space\nsettle\ndump\n");
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.size);
    // Even a window too small to play in keeps the game as it was.
    const bool usable = s.width >= 40 && s.height >= 40;
    const Outcome outcome =
        RunScript(std::string("settle\nkey space\nsettle\nsize ") + s.size + "\nsettle\ndump\n" +
                  (usable ? "tap-stock\nsettle\ndump\n" : ""));
    ASSERT_EQ(outcome.status, 0) << outcome.error;
    EXPECT_EQ(Piles(outcome.dumps.at(0)), Piles(before.dumps.at(0)));
    if (usable) {
      ExpectEveryCardOnScreen(outcome.dumps.at(0), s.width, s.height);
      EXPECT_EQ(Field(outcome.dumps.at(1), "moves"), "2") << "the stock is still in reach";
    }
  }
}

}  // namespace
