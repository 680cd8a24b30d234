#include <string>
#include <vector>

#include "app/BoardProbe.h"
#include "tests/app/SimScript.h"
#include "tests/board/BoardFixture.h"

using namespace platform;

// The board in the windows players use, portrait and landscape: cards as large as the width
// allows, columns that open up their face-up cards where there is room and close them up as they
// grow, and a drag that meets the cards where they are drawn.
namespace {

struct Window {
  const char* size;
  Vec2 pixels;
  float leastCardHeight;  // nine tenths of the other program's card in the same window
};
constexpr Window kWindows[] = {
    {"800x600", {800, 600}, 137}, {"1280x720", {1280, 720}, 169}, {"1920x1080", {1920, 1080}, 268},
    {"540x960", {540, 960}, 102}, {"720x1280", {720, 1280}, 135},
};

// A run from King to Ace, the longest a column can hold face up.
const std::vector<std::string> kRun{"spades_King", "hearts_Queen", "clubs_Jack",  "diamonds_Ten",
                                    "spades_Nine", "hearts_Eight", "clubs_Seven", "diamonds_Six",
                                    "spades_Five", "hearts_Four",  "clubs_Three", "diamonds_Two",
                                    "spades_Ace"};
const std::vector<std::string> kFaceDown{"hearts_King", "hearts_Jack",  "hearts_Ten",
                                         "hearts_Nine", "hearts_Seven", "hearts_Six"};

bool Overlap(const BoardProbe::Box& a, const BoardProbe::Box& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

class WindowLayoutTest : public BoardTest {
 protected:
  void Resize(Vec2 pixels) {
    engine.SetScreenSize(pixels);
    loop.Step(2);
  }
  // The last column: six face-down cards under the first `faceUp` cards of the run.
  void GrowLastColumn(std::size_t faceUp) {
    Empty(Column(6));
    for (const std::string& name : kFaceDown)
      Put(name, Column(6), false);
    for (std::size_t k = 0; k < faceUp; ++k)
      Put(kRun[k], Column(6));
    loop.Step(2);
  }
  // On screen, from one face-up card of the column to the next.
  float ShownStep(const Node& column) const {
    const int last = column.ChildCount() - 1;
    return column.Child(last - 1)->Position().y - column.Child(last)->Position().y;
  }
  std::vector<BoardProbe::Box> Controls() const {
    std::vector<BoardProbe::Box> boxes;
    for (const char* name : {"NewGameButton", "ReplayButton", "UndoButton", "HintButton",
                             "EndGameButton", "SettingsButton", "RulesButton"})
      boxes.push_back(BoardProbe::Bounds(*Active().FindByName(name)));
    return boxes;
  }
};

TEST(WindowLayout, CardsAreAtLeastNineTenthsOfTheOtherProgramsInEveryWindow) {
  for (const Window& window : kWindows) {
    SCOPED_TRACE(window.size);
    const Outcome outcome = RunScript(std::string("size ") + window.size + "\nsettle\ndump\n");
    ASSERT_EQ(outcome.status, 0) << outcome.error;
    const std::string size = Between(outcome.dumps.at(0), "\"cardSize\":{", "}");
    const float w = std::stof(Between(size, "\"w\":", ","));
    const float h = std::stof(Between(size + "}", "\"h\":", "}"));
    EXPECT_GE(h, window.leastCardHeight);
    EXPECT_NEAR(w / h, 144.0f / 200, 0.001f);
  }
}

TEST_F(WindowLayoutTest, TheLongestColumnStaysInSightClearOfTheBarsAndControls) {
  for (const Window& window : kWindows) {
    SCOPED_TRACE(window.size);
    Resize(window.pixels);
    GrowLastColumn(2);
    const float roomyStep = ShownStep(Column(6)) / Column(6).LossyScale().y;
    EXPECT_GT(roomyStep, 200 - 127.7778f) << "a short column opens up its face-up cards";

    GrowLastColumn(kRun.size());
    const BoardProbe::Box topBar = BoardProbe::Bounds(*Active().FindByName("TopBar"));
    const std::vector<BoardProbe::Box> controls = Controls();
    float above = Column(6).Child(0)->Position().y + 1;
    for (const Node* card : Column(6).Children()) {
      SCOPED_TRACE(card->name);
      const BoardProbe::Box box = BoardProbe::Bounds(*card);
      EXPECT_GE(box.min.x, 0);
      EXPECT_LE(box.max.x, window.pixels.x);
      EXPECT_GE(box.min.y, 0);
      EXPECT_FALSE(Overlap(box, topBar));
      for (const BoardProbe::Box& control : controls)
        EXPECT_FALSE(Overlap(box, control));
      EXPECT_LT(card->Position().y, above) << "each card shows a strip of the one under it";
      above = card->Position().y;
    }
    EXPECT_LE(ShownStep(Column(6)) / Column(6).LossyScale().y, roomyStep)
        << "a grown column closes up again";
  }
}

TEST_F(WindowLayoutTest, ADragOnAGrownColumnMeetsTheCardsWhereTheyAreDrawn) {
  Resize({1280, 720});
  GrowLastColumn(11);  // down to clubs_Three
  Empty(Column(0));
  Put("diamonds_Two", Column(0));
  loop.Step(2);
  Card& two = Named("diamonds_Two");
  Card& three = Named("clubs_Three");

  // Pressed on the two as drawn, let go over the three as drawn.
  const Vec2 onto = PointOn(three);
  DragTo(PointOn(two), onto);
  Release(onto);
  ASSERT_EQ(two.GetNode().Parent(), &UndoHolder()) << "on its way";
  ASSERT_EQ(two.parentToReturnTo, &Column(6)) << "the column took the card";
  const float aimedAt = two.flightTarget.y;
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Stats().moves(), 1);
  // The column closed up for it: it flew to where the column now lays it, with no jump after.
  EXPECT_NEAR(two.GetNode().Position().y, aimedAt, 0.5f);
  const Tableau& column = *Board().tableaus[6];
  EXPECT_NEAR(three.GetNode().Position().y - two.GetNode().Position().y,
              column.FaceUpStep() * Column(6).LossyScale().y, 0.5f);

  // A run lifted from the middle of the column keeps the step it was drawn at.
  Card& eight = Named("hearts_Eight");
  const float step = column.FaceUpStep();
  const std::vector<std::string> before = Names(Column(6));
  const Vec2 from = PointOn(eight);
  DragTo(from, from + Vec2{0, -100});
  ASSERT_EQ(eight.GetNode().Parent(), &UndoHolder());
  ASSERT_EQ(eight.GetNode().ChildCount(), 6);
  for (int k = 0; k < eight.GetNode().ChildCount(); ++k)
    EXPECT_NEAR(eight.GetNode().Child(k)->localPosition.y, -static_cast<float>(k + 1) * step,
                0.01f);
  Release(from);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(Names(Column(6)), before) << "let go over its own column, the run went back";
}

}  // namespace
