#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "animation/Constants.h"
#include "board/BoardManager.h"
#include "board/Card.h"
#include "board/DropZone.h"
#include "board/Foundation.h"
#include "board/Stock.h"
#include "board/Tableau.h"
#include "board/Waste.h"
#include "platform/DrawList.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/local/LocalTournament.h"
#include "scenes/BoardScene.h"

using namespace platform;

namespace {

// The board scene as the program runs it, on the reference screen (canvas scale 1), after the
// deal of seed 1 has landed.
class BoardSceneTest : public testing::Test {
 protected:
  BoardSceneTest() {
    engine.Store().SetInt(BoardManager::kBoardStartsKey, 1);  // past the first board's tutorial
    engine.SetTournament(std::make_unique<LocalTournament>(1));
    engine.scenes.AddToBuild("Board", BuildBoardScene);
    engine.scenes.LoadScene(0);
    loop.RunFor(2);
  }

  Scene& Active() const { return *engine.scenes.ActiveScene(); }
  Node& Named(std::string_view name) const {
    Node* node = Active().FindByName(name);
    EXPECT_NE(node, nullptr) << name;
    return *node;
  }
  BoardManager& Board() const { return *BoardManager::instance(); }

  void Tap(Vec2 at) {
    engine.input.PointerDown(at);
    loop.Step();
    engine.input.PointerUp(at);
    loop.Step();
  }
  // Presses, moves there over a few frames and holds; `release` lets go.
  void DragTo(Vec2 from, Vec2 to) {
    engine.input.PointerDown(from);
    loop.Step();
    for (int i = 1; i <= 6; ++i) {
      engine.input.PointerMove(from + (to - from) * (static_cast<float>(i) / 6));
      loop.Step();
    }
  }
  void Release(Vec2 at) {
    engine.input.PointerUp(at);
    loop.RunFor(1);
  }

  std::vector<std::vector<std::string>> ColumnNames() const {
    std::vector<std::vector<std::string>> out;
    for (const Tableau* column : Board().tableaus) {
      out.emplace_back();
      for (const Node* card : column->GetNode().Children())
        out.back().push_back(card->name);
    }
    return out;
  }
  int RaycastHelpers() const {
    int count = 0;
    for (const Node* root : Active().Roots()) {
      for (const DropZone* zone : root->GetComponentsInChildren<DropZone>()) {
        for (const Node* child : zone->GetNode().Children())
          count += child->tag == "RaycastHelper" ? 1 : 0;
      }
    }
    return count;
  }

  LogCapture quiet;  // no art is registered, and the board talks a lot
  Engine engine;
  HeadlessLoop loop{engine};
};

Card& Top(const Tableau& column) {
  const Node& node = column.GetNode();
  return *node.Child(node.ChildCount() - 1)->GetComponent<Card>();
}

bool Fits(const Card& moving, const Card& onto) {
  return moving.isRed != onto.isRed &&
         static_cast<int>(onto.cardValue) == static_cast<int>(moving.cardValue) + 1;
}

TEST_F(BoardSceneTest, TheDealLaysThePilesOutLeftToRightWithTheColumnsBelowTheTopRow) {
  const Node& stockPile = *Board().stock->GetNode().Parent();
  std::vector<const Node*> topRow{&stockPile, &Board().waste->GetNode()};
  for (const auto* foundation : Board().foundations)
    topRow.push_back(&foundation->GetNode());
  for (std::size_t i = 1; i < topRow.size(); ++i)
    EXPECT_GT(topRow[i]->Position().x, topRow[i - 1]->Position().x) << topRow[i]->name;

  EXPECT_EQ(Board().stock->GetNode().ChildCount(), 24);
  for (int c = 0; c < 7; ++c) {
    const Node& column = Board().tableaus[static_cast<std::size_t>(c)]->GetNode();
    EXPECT_EQ(column.name, "Tableau" + std::to_string(c));
    EXPECT_LT(column.Position().y + 100, stockPile.Position().y - 100) << "below the top row";
    ASSERT_EQ(column.ChildCount(), c + 1);
    // Each card shows a strip of the one under it, the face-down ones less than a face-up step.
    for (int k = 0; k <= c; ++k) {
      const Node& card = *column.Child(k);
      EXPECT_EQ(card.GetComponent<Card>()->isReversed(), k < c) << card.name;
      EXPECT_FLOAT_EQ(card.localPosition.x, 0);
      if (k > 0) {
        const float step = column.Child(k - 1)->localPosition.y - card.localPosition.y;
        EXPECT_GT(step, 20) << card.name;
        EXPECT_LT(step, 200 + Constants::TABLEAU_SPACING) << card.name;
      }
    }
  }
}

TEST_F(BoardSceneTest, ADropAStripShortOfAColumnLandsTheCardOneFaceUpStepBelowItsTopCard) {
  // A legal move among the dealt top cards (the local platform's seed always deals one).
  std::optional<std::pair<Tableau*, Tableau*>> move;
  for (Tableau* from : Board().tableaus) {
    for (Tableau* onto : Board().tableaus) {
      if (from != onto && from->GetNode().ChildCount() > 1 && Fits(Top(*from), Top(*onto)))
        move = {from, onto};
    }
  }
  ASSERT_TRUE(move.has_value());
  auto [from, onto] = *move;
  Card& moving = Top(*from);
  Card& target = Top(*onto);
  const int score = std::stoi(Named("Score").GetComponent<Text>()->text);

  // 40 units below the target card's lower edge: only the drop area the drag adds reaches it.
  const Vec2 drop = target.GetNode().Position().xy() - Vec2{0, 100 + 40};
  DragTo(moving.GetNode().Position().xy(), drop);
  EXPECT_EQ(RaycastHelpers(), 12) << "one in every column, foundation and the waste";
  Release(drop);

  EXPECT_EQ(RaycastHelpers(), 0);
  ASSERT_EQ(moving.GetNode().Parent(), &onto->GetNode());
  EXPECT_FLOAT_EQ(moving.GetNode().localPosition.x, 0);
  // The column's face-up step, which opens up beyond the game's own strip in a tall window.
  EXPECT_NEAR(target.GetNode().localPosition.y - moving.GetNode().localPosition.y,
              onto->FaceUpStep(), 0.01f);
  EXPECT_GT(onto->FaceUpStep(), 200 + Constants::TABLEAU_SPACING);
  EXPECT_FALSE(Top(*from).isReversed()) << "the card left behind is turned over";
  EXPECT_EQ(Named("Moves").GetComponent<Text>()->text, "moves: 1");
  EXPECT_GT(std::stoi(Named("Score").GetComponent<Text>()->text), score);
}

TEST_F(BoardSceneTest, ATapOnTheStockFansThreeCardsOnTheWasteAndPutsItsHighlightOut) {
  const Node& lighting = Board().waste->lighting->GetNode();
  EXPECT_TRUE(lighting.ActiveSelf()) << "an empty waste beside a full stock is lit";
  // The light says where to tap: it rims the stock, under its cards, not the empty waste.
  const Node& stock = Board().stock->GetNode();
  EXPECT_EQ(lighting.Position().xy(), stock.Position().xy());
  EXPECT_GT(lighting.Size().x, stock.Size().x);
  EXPECT_GT(lighting.Size().y, stock.Size().y);
  EXPECT_LT(lighting.SiblingIndex(), stock.SiblingIndex());

  Tap(Board().stock->GetNode().Position().xy());
  loop.RunFor(1);

  EXPECT_EQ(Board().stock->GetNode().ChildCount(), 21);
  const Node& waste = Board().waste->GetNode();
  ASSERT_EQ(waste.ChildCount(), 3) << "the highlight is no card of the waste";
  for (int k = 0; k < 3; ++k)
    EXPECT_FLOAT_EQ(waste.Child(k)->localPosition.x, -50.0f * static_cast<float>(2 - k));
  EXPECT_FALSE(lighting.ActiveSelf());
  EXPECT_EQ(Named("Moves").GetComponent<Text>()->text, "moves: 1");
}

// Each empty foundation shows a faint "A", its own graphic under whatever card lands on it; the
// other piles show no letter.
TEST_F(BoardSceneTest, TheFoundationSlotsShowAFaintAUnderTheirCards) {
  const auto drawn = [&] {
    std::vector<DrawItem> items;
    BuildDrawList(engine, items);
    return items;
  };
  std::vector<const Node*> lettered;
  for (const DrawItem& item : drawn()) {
    if (item.text != nullptr && item.text->text == "A") {
      lettered.push_back(item.node);
      EXPECT_LT(item.color.a, 0.3f) << "faint";
    }
  }
  std::vector<const Node*> foundations;
  for (const Foundation* foundation : Board().foundations)
    foundations.push_back(&foundation->GetNode());
  EXPECT_EQ(lettered, foundations);

  Node& pile = Board().foundations[0]->GetNode();
  Node& card = *Board().tableaus[0]->GetNode().Child(0);
  card.SetParent(&pile, false);
  card.localPosition = {};
  loop.Step();
  const std::vector<DrawItem> items = drawn();
  const auto letter = std::find_if(items.begin(), items.end(), [&](const DrawItem& item) {
    return item.node == &pile && item.text != nullptr;
  });
  const auto face = std::find_if(items.begin(), items.end(),
                                 [&](const DrawItem& item) { return item.node == &card; });
  ASSERT_NE(letter, items.end());
  ASSERT_NE(face, items.end());
  EXPECT_LT(letter, face) << "the card covers the letter";
}

TEST_F(BoardSceneTest, ReplayDealsTheSameCardsAgainAndNewGameAnotherDeal) {
  const auto first = ColumnNames();

  Tap(Named("ReplayButton").Position().xy());
  loop.RunFor(2);
  EXPECT_EQ(ColumnNames(), first);

  // What New game does once the match is decided; during one it asks first (LeaveMatchTest).
  Board().NewGame();
  loop.RunFor(2);
  const auto second = ColumnNames();
  EXPECT_NE(second, first);
  for (std::size_t c = 0; c < second.size(); ++c)
    EXPECT_EQ(second[c].size(), c + 1);
}

}  // namespace
