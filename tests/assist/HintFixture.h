#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "animation/AnimationQueueController.h"
#include "app/BoardProbe.h"
#include "app/ScenarioRunner.h"
#include "assist/HintDimScreen.h"
#include "assist/HintManager.h"
#include "board/BoardManager.h"
#include "board/Card.h"
#include "board/Stock.h"
#include "board/Waste.h"
#include "platform/Engine.h"
#include "platform/FadeGroup.h"
#include "platform/Image.h"

// The real board scene, headless through the scenario runner on the seed-1 deal, with the hint's
// parts as the scene builds them: the hint's overlay across the board just below the undo holder,
// so that lifted cards stand out over it, and the hint manager under the game node, where the
// reset broadcast reaches it.
//
// The seed-1 deal leaves the column tops hearts_Seven, diamonds_Ace, spades_Six, hearts_Five,
// clubs_Jack, clubs_Queen and clubs_Eight, and the stock hands out clubs_Four first.
class HintTest : public testing::Test {
 public:
  using Node = platform::Node;
  using Vec3 = platform::Vec3;

  static constexpr float kDimSpeed = 0.2f;

  void SetUp() override {
    ASSERT_TRUE(Run("settle"));
    Dim().speed = kDimSpeed;  // the tests' timings are written for this fade
  }

  bool Run(std::string_view line) {
    const bool ran = runner.Run(line);
    EXPECT_TRUE(ran) << runner.Error();
    return ran;
  }
  void Frames(int n) { Run("frames " + std::to_string(n)); }
  double Now() { return Engine().time.time; }

  // ---- The scene.

  platform::Engine& Engine() { return runner.GetEngine(); }
  platform::Scene& Scene() { return *Engine().scenes.ActiveScene(); }
  BoardManager& Board() { return *BoardManager::instance(); }
  HintManager& Hints() { return *HintManager::instance(); }
  HintDimScreen& Dim() { return *Hints().dimScreen; }
  AnimationQueueController& Queue() { return *AnimationQueueController::instance(); }
  Node& UndoHolder() { return *Scene().FindWithTag("UndoHolder"); }
  Node& Pile(std::string_view name) { return *BoardProbe(Engine()).Pile(name); }
  Card& Named(std::string_view name) { return *BoardProbe(Engine()).FindCard(name); }
  bool BoardLocked() { return !Board().canvasGroup->receivesInput; }

  static std::vector<std::string> Names(const Node& pile) {
    std::vector<std::string> out;
    for (const Node* child : pile.Children())
      out.push_back(child->name);
    return out;
  }

  // ---- Positions the deal does not give. Cards left out lie in an inactive node of their own.

  void ClearBoard() {
    if (parking_ == nullptr) {
      parking_ = &Scene().CreateRoot("Parking");
      parking_->SetActive(false);
    }
    for (Node* card : Board().cardsPool)
      card->SetParent(parking_, false);
  }
  // The cards, bottom first, as if they had landed on the pile; a name starting with '~' lies
  // face down. One frame lays them out.
  void Lay(std::string_view pile, std::initializer_list<std::string_view> cards) {
    Node& node = Pile(pile);
    for (std::string_view name : cards) {
      const bool faceUp = name.front() != '~';
      Card& card = Named(faceUp ? name : name.substr(1));
      card.GetNode().SetParent(&node, false);
      card.GetNode().localPosition = {};
      card.isReversed(!faceUp);
      card.UnlockCard(faceUp);
    }
    if (Waste* waste = node.GetComponent<Waste>())
      waste->Refresh();
    Frames(1);
  }

  // ---- The hint.

  // The queued moves as "card>destination", in queue order.
  static std::vector<std::string> Described(std::queue<HintManager::HintMove> moves) {
    std::vector<std::string> out;
    for (; !moves.empty(); moves.pop()) {
      const HintManager::HintMove& m = moves.front();
      out.push_back((m.card != nullptr ? m.card->GetNode().name : "none") + ">" +
                    (m.destParent != nullptr ? m.destParent->name : m.customHintElement->name));
    }
    return out;
  }

  // Frame by frame until the hint has ended and every card is back in a pile, calling `each`
  // after every frame; false when that takes longer than `seconds`.
  bool PlayOut(const std::function<void()>& each = {}, double seconds = 10) {
    const double end = Now() + seconds;
    while (Now() < end) {
      Frames(1);
      if (each)
        each();
      if (!Hints().isInHintMode && Queue().animationStatus == AnimationStatus::none &&
          UndoHolder().ChildCount() == 0) {
        Frames(2);
        return true;
      }
    }
    return false;
  }

  std::ostringstream out_;
  ScenarioRunner runner{ScenarioOptions{}, out_};

 private:
  Node* parking_ = nullptr;
};
