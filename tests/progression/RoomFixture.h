#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/HeadlessAssets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/local/LocalAds.h"
#include "platform/local/LocalTournament.h"
#include "progression/ProgressionManager.h"
#include "scenes/ProgressionRoomScene.h"

// A platform that answers progression reads with the values a test gives, after two frames, or
// never, or with a failure.
class ScriptedProgression : public platform::ZeroTournament {
 public:
  platform::ProgressionValues defaults;
  platform::ProgressionValues custom;
  bool answers = true;
  std::optional<std::string> failure;

  void GetProgressionData(std::string nameSpace, std::vector<std::string>,
                          std::function<void(platform::ProgressionValues)> onSuccess,
                          platform::Failure onFailure) override {
    if (!answers)
      return;
    if (failure) {
      Later([onFailure, why = *failure] { onFailure(why); });
      return;
    }
    const platform::ProgressionValues values = nameSpace == "DefaultPlayerData" ? defaults : custom;
    Later([onSuccess, values] { onSuccess(values); });
  }
};

// The progression room headless on a portrait screen, with the stand-in advertising service.
class RoomTest : public testing::Test {
 protected:
  using Node = platform::Node;

  RoomTest() {
    auto platform = std::make_unique<ScriptedProgression>();
    platform_ = platform.get();
    engine.SetTournament(std::move(platform));
    auto ads = std::make_unique<platform::LocalAds>(engine);
    ads_ = ads.get();
    engine.SetAds(std::move(ads));
    RegisterHeadlessAssets(engine);
    engine.scenes.AddToBuild("ProgressionRoom", BuildProgressionRoomScene);
  }

  // Opens the room and lets every answer arrive.
  void Open() {
    ASSERT_TRUE(engine.scenes.LoadScene("ProgressionRoom"));
    loop.Step(10);
  }

  ProgressionManager& Room() const { return *ProgressionManager::instance(); }
  // Shown or not (the other tabs' items are kept hidden), in the room or over it.
  Node& Named(std::string_view name) const {
    Node* node = nullptr;
    for (platform::Scene* scene : engine.scenes.Loaded()) {
      for (Node* root : scene->Roots()) {
        if (node == nullptr)
          node = root->name == name ? root : root->Find(name);
      }
    }
    EXPECT_NE(node, nullptr) << "no " << name;
    return *node;
  }
  bool Shown(std::string_view name) const { return Named(name).ActiveInHierarchy(); }

  // A press and a release on the control, as a player taps it.
  void Press(std::string_view control) {
    const platform::Vec2 at = Named(control).Position().xy();
    ASSERT_EQ(engine.input.HitTest(at), &Named(control))
        << control << " is covered by "
        << (engine.input.HitTest(at) ? engine.input.HitTest(at)->name : "nothing");
    engine.input.PointerDown(at);
    loop.Step();
    engine.input.PointerUp(at);
    loop.Step(2);
  }

  // What an item of the room shows: "locked", "equip", "unequip", "social" or "none".
  std::string State(const std::string& id) const {
    const Node& cell = Named("Item" + id);
    for (const char* control : {"Locked", "Social", "Unequip", "Equip"}) {
      const Node* node = cell.Find(control + id);
      if (node != nullptr && node->ActiveSelf()) {
        std::string state = control;
        state[0] = static_cast<char>(std::tolower(state[0]));
        return state;
      }
    }
    return "none";
  }

  int Stored(const char* key) const { return engine.Store().GetInt(key, 0); }

  platform::LogCapture log;
  platform::Engine engine;
  platform::HeadlessLoop loop{engine};
  ScriptedProgression* platform_ = nullptr;
  platform::LocalAds* ads_ = nullptr;
};
