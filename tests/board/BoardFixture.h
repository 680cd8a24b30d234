#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "animation/AnimationQueueController.h"
#include "animation/Enums.h"
#include "app/BoardAtRest.h"
#include "app/HeadlessAssets.h"
#include "board/BoardManager.h"
#include "board/Card.h"
#include "board/DropZone.h"
#include "board/Foundation.h"
#include "board/Stock.h"
#include "board/Tableau.h"
#include "board/Waste.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/local/LocalTournament.h"
#include "scenes/BoardScene.h"
#include "scoring/MatchStatistics.h"
#include "undo/SaveManager.h"

namespace platform {
inline void PrintTo(const Vec3& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Vec2& v, std::ostream* os) {
  *os << "(" << v.x << ", " << v.y << ")";
}
}  // namespace platform

// The real board scene, headless on a 1080 × 1920 portrait screen (canvas scale 1), driven
// through the pointer like a player would. The deal comes from a platform whose every random
// value is 0 unless a test brings its own, so the cards lie in a known order.
//
// With every value 0 each pass of the shuffle swaps entry idx with entry 0 for idx = 51 down to
// 1: the pool turns into the creation order rotated by one, pool index i holding card (i + 1)
// mod 52. Column tops are then clubs_Two, clubs_Four, clubs_Seven, clubs_Jack, diamonds_Three,
// diamonds_Nine and hearts_Three, and the stock hands out hearts_Four first.
class BoardTest : public testing::Test {
 protected:
  using Node = platform::Node;
  using Vec2 = platform::Vec2;

  void SetUp() override {
    Load();
    ASSERT_TRUE(SettleDeal());
  }

  // The platform the deal draws from; asked once, before the scene loads.
  virtual std::unique_ptr<platform::Tournament> MakeTournament() {
    return std::make_unique<platform::ZeroTournament>();
  }

  // Builds the board scene and runs its first frame: the board has reset and begun to deal.
  void Load() { Load(loop); }
  void Load(platform::HeadlessLoop& with) {
    // A board past the player's first unless told, whose tutorial would take the first presses.
    if (!firstBoard)
      engine.Store().SetInt(BoardManager::kBoardStartsKey, 1);
    engine.SetTournament(MakeTournament());
    RegisterHeadlessAssets(engine);
    engine.scenes.AddToBuild("Board", BuildBoardScene);
    engine.scenes.LoadScene(0);
    with.Step();
  }

  // Until the dealt board is unlocked and nothing animates.
  testing::AssertionResult SettleDeal() {
    for (int frame = 0; frame < 600; ++frame) {
      if (Board().canvasGroup->receivesInput && WhyNotAtRest(engine).empty())
        return testing::AssertionSuccess();
      loop.Step();
    }
    return testing::AssertionFailure() << "the deal did not finish";
  }

  // ---- Where things are.

  platform::Scene& Active() const { return *engine.scenes.ActiveScene(); }
  BoardManager& Board() const { return *BoardManager::instance(); }
  MatchStatistics& Stats() const { return *MatchStatistics::instance(); }
  SaveManager& Saves() const { return *SaveManager::instance(); }
  AnimationQueueController& Queue() const { return *AnimationQueueController::instance(); }
  Stock& TheStock() const { return *Board().stock; }
  Waste& TheWaste() const { return *Board().waste; }
  Node& Column(int c) const { return Board().tableaus[static_cast<std::size_t>(c)]->GetNode(); }
  Node& FoundationPile(int f) const {
    return Board().foundations[static_cast<std::size_t>(f)]->GetNode();
  }
  Node& WastePile() const { return TheWaste().GetNode(); }
  Node& StockPile() const { return TheStock().GetNode(); }
  Node& UndoHolder() const { return *Active().FindWithTag("UndoHolder"); }
  platform::RecordingAudioBackend& Audio() const {
    return dynamic_cast<platform::RecordingAudioBackend&>(engine.Audio());
  }

  // The card's node name, from its creation index: clubs_Ace is 0, spades_King 51.
  static std::string CardName(int id) {
    const auto suits = Enums::Members<Enums::CardColor>();
    const auto ranks = Enums::Members<Enums::CardValue>();
    return std::string(Enums::Name(suits[static_cast<std::size_t>(id / 13)])) + "_" +
           std::string(Enums::Name(ranks[static_cast<std::size_t>(id % 13)]));
  }

  Card& Named(std::string_view name) const {
    for (Node* node : Board().cardsPool) {
      if (node->name == name)
        return *node->GetComponent<Card>();
    }
    ADD_FAILURE() << "no card " << name;
    return *Board().cardsPool.front()->GetComponent<Card>();
  }

  static std::vector<std::string> Names(const Node& pile) {
    std::vector<std::string> out;
    for (const Node* child : pile.Children())
      out.push_back(child->name);
    return out;
  }

  // The pile's top card; a raycast helper over it during a drag is no card.
  static Card& Top(const Node& pile) {
    for (int k = pile.ChildCount() - 1; k >= 0; --k) {
      if (Card* card = pile.Child(k)->GetComponent<Card>())
        return *card;
    }
    ADD_FAILURE() << pile.name << " holds no card";
    std::abort();
  }

  // Children tagged as raycast helpers, per drop zone of the scene.
  std::vector<int> RaycastHelpersPerZone() const {
    std::vector<int> out;
    for (const Node* root : Active().Roots()) {
      for (const DropZone* zone : root->GetComponentsInChildren<DropZone>()) {
        int count = 0;
        for (const Node* child : zone->GetNode().Children())
          count += child->tag == "RaycastHelper" ? 1 : 0;
        out.push_back(count);
      }
    }
    return out;
  }

  // ---- Building positions the deal does not give.

  // The card becomes the pile's top card, face up or down, as if it had landed there.
  void Put(std::string_view name, Node& pile, bool faceUp = true) {
    Card& card = Named(name);
    card.GetNode().SetParent(&pile, false);
    card.GetNode().localPosition = {};
    card.GetNode().localScale = {1, 1, 1};
    card.isReversed(!faceUp);
    card.UnlockCard(faceUp);
    if (&pile == &WastePile())
      TheWaste().Refresh();
  }
  // Out of every pile, out of sight.
  void Park(std::string_view name) { Named(name).GetNode().SetParent(&Parking(), false); }
  void Empty(Node& pile) {
    for (Node* child : pile.Children())
      child->SetParent(&Parking(), false);
  }
  Node& Parking() {
    if (parking_ == nullptr) {
      parking_ = &Active().CreateRoot("Parking");
      parking_->SetActive(false);
    }
    return *parking_;
  }

  // ---- The pointer.

  // A point of the card that a press there would hit: its visible strip when others cover it.
  Vec2 PointOn(const Card& card) const {
    const Node& node = card.GetNode();
    const Vec2 centre = node.Position().xy();
    const Vec2 half = node.Size() * node.LossyScale().x * 0.5f;
    for (float dy = half.y - 6; dy > -half.y; dy -= 4) {
      for (const float dx : {0.0f, -half.x * 0.5f, half.x * 0.5f}) {
        const Vec2 point = centre + Vec2{dx, dy};
        if (engine.input.HitTest(point) == &node)
          return point;
      }
    }
    ADD_FAILURE() << "nothing of " << node.name << " in sight";
    return centre;
  }
  // Where a dragged card is let go to land on the pile: over its top card, or its empty slot.
  Vec2 DropPoint(const Node& pile) const {
    return pile.ChildCount() > 0 ? Top(pile).GetNode().Position().xy() : pile.Position().xy();
  }
  // Felt that belongs to no pile and no card.
  Vec2 EmptyTable() const {
    for (const Vec2 candidate : {Vec2{540, 420}, Vec2{1000, 420}, Vec2{80, 420}}) {
      bool clear = true;
      for (const Node* n = engine.input.HitTest(candidate); n != nullptr; n = n->Parent()) {
        clear =
            clear && n->GetComponent<DropZone>() == nullptr && n->GetComponent<Card>() == nullptr;
      }
      if (clear)
        return candidate;
    }
    ADD_FAILURE() << "no empty table in sight";
    return {540, 420};
  }

  void Tap(Vec2 at) {
    engine.input.PointerDown(at);
    loop.Step();
    engine.input.PointerUp(at);
    loop.Step();
  }
  void Tap(const Card& card) { Tap(PointOn(card)); }
  void TapStock() { Tap(StockPile().Position().xy()); }

  // Presses, then moves to `to` over a few frames and holds there.
  void DragTo(Vec2 from, Vec2 to) {
    engine.input.PointerDown(from);
    loop.Step();
    for (int i = 1; i <= 6; ++i) {
      engine.input.PointerMove(from + (to - from) * (static_cast<float>(i) / 6));
      loop.Step();
    }
  }
  // Lets go; the drop and the drag end run in this frame.
  void Release(Vec2 at) {
    engine.input.PointerUp(at);
    loop.Step();
  }
  void DragAndDrop(const Card& card, Vec2 to) {
    DragTo(PointOn(card), to);
    Release(to);
    EXPECT_TRUE(Settle());
  }

  // ---- Time.

  // Until at rest, then a little longer for the last layouts and shrinks.
  testing::AssertionResult Settle() {
    for (int frame = 0; frame < 600 && !WhyNotAtRest(engine).empty(); ++frame)
      loop.Step();
    if (const std::string why = WhyNotAtRest(engine); !why.empty())
      return testing::AssertionFailure() << "the board did not come to rest: " << why;
    loop.RunFor(0.3);
    return testing::AssertionSuccess();
  }
  // Steps until `done` holds; the game time when it first did, or -1.
  double StepUntil(const std::function<bool()>& done, platform::HeadlessLoop& with,
                   double maxSeconds = 5) {
    const double end = engine.time.time + maxSeconds;
    while (engine.time.time < end) {
      with.Step();
      if (done())
        return engine.time.time;
    }
    return -1;
  }

  platform::LogCapture log;  // what the board says, and quiet
  bool firstBoard = false;   // the store has counted no board start: the tutorial shows
  platform::Engine engine;
  platform::HeadlessLoop loop{engine};

 private:
  Node* parking_ = nullptr;
};
