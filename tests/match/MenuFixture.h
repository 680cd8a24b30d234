#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "app/HeadlessAssets.h"
#include "board/BoardManager.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/local/LocalTournament.h"
#include "scenes/BoardScene.h"
#include "scenes/BootScene.h"
#include "scenes/MenuScene.h"
#include "scenes/TreasuresScene.h"

// The game's build list as the program sets it up, headless on a 1080 × 1920 portrait screen,
// with the embedded platform, whose launches and music the tests read.
class MenuTest : public testing::Test {
 protected:
  using Node = platform::Node;

  MenuTest() {
    auto tournament = std::make_unique<platform::LocalTournament>(1);
    platform_ = tournament.get();
    engine.SetTournament(std::move(tournament));
    // A player past the first launches, which open their prompts over the menu, and past the
    // first board, which opens its tutorial.
    engine.Store().SetInt("Timeslaunched", 2);
    engine.Store().SetInt(BoardManager::kBoardStartsKey, 1);
    RegisterHeadlessAssets(engine);
    engine.scenes.AddToBuild("Boot", BuildBootScene);
    engine.scenes.AddToBuild("Menu", BuildMenuScene);
    engine.scenes.AddToBuild("Treasures", BuildTreasuresScene);
    engine.scenes.AddToBuild("Board", BuildBoardScene);
  }

  // Loads the scene and runs its first frame.
  void Load(int buildIndex) {
    ASSERT_TRUE(engine.scenes.LoadScene(buildIndex));
    loop.Step();
  }

  platform::Scene& Active() const { return *engine.scenes.ActiveScene(); }
  template <class T>
  T& The() const {
    T* component = Active().FindObjectOfType<T>();
    EXPECT_NE(component, nullptr) << "no such component in " << Active().Name();
    return *component;
  }
  Node& Named(std::string_view name) const {
    Node* node = Active().FindByName(name);
    EXPECT_NE(node, nullptr) << "no " << name << " in " << Active().Name();
    return *node;
  }

  // A press and a release at the control's centre, as a player taps it, and one frame more, in
  // which a scene load that the tap asked for takes place.
  void Press(std::string_view control) {
    const platform::Vec2 at = Named(control).Position().xy();
    ASSERT_EQ(engine.input.HitTest(at), &Named(control)) << control << " is covered";
    engine.input.PointerDown(at);
    loop.Step();
    engine.input.PointerUp(at);
    loop.Step(2);
  }

  platform::RecordingAudioBackend& Audio() const {
    return dynamic_cast<platform::RecordingAudioBackend&>(engine.Audio());
  }

  platform::LogCapture log;  // quiet
  platform::Engine engine;
  platform::HeadlessLoop loop{engine};
  platform::LocalTournament* platform_ = nullptr;
};
