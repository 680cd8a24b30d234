#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Links.h"
#include "progression/TabSystem.h"
#include "progression/framesprite.h"
#include "tests/progression/RoomFixture.h"

namespace {

struct Goals {
  const char* key;
  const char* value;
  std::vector<std::pair<platform::Text * ProgressionManager::*, std::string>> labels;
  std::vector<std::pair<platform::Slider * ProgressionManager::*, float>> sliders;
};

// Each answer as the room writes it: the raw text and its goal, "Completed" from the goal on,
// the sliders clamped to their goals, and a text that is no number left on the sliders.
TEST_F(RoomTest, GoalsShowTheirCountsAndCompletedFromTheirThresholds) {
  using M = ProgressionManager;
  const Goals cases[] = {
      {"completedboards",
       "9",
       {{&M::completedboards10, "9 / 10"},
        {&M::secondcompletedboards10, "9 / 10"},
        {&M::completedboards20, "9 / 20"},
        {&M::completedboards150, "9 / 150"}},
       {{&M::completedboards10slider, 9}, {&M::completedboards150slider, 9}}},
      {"completedboards",
       "150",
       {{&M::completedboards10, "Completed"},
        {&M::secondcompletedboards20, "Completed"},
        {&M::completedboards50, "Completed"},
        {&M::completedboards100, "Completed"},
        {&M::completedboards150, "Completed"}},
       {{&M::completedboards10slider, 10},
        {&M::completedboards100slider, 100},
        {&M::completedboards150slider, 150}}},
      {"completedboards",
       "ten",
       {{&M::completedboards10, "ten / 10"}, {&M::completedboards150, "ten / 150"}},
       {{&M::completedboards10slider, 0}}},
      {"cash_games_won",
       "19",
       {{&M::cashwon5, "Completed"}, {&M::cashwon20, "19 / 20"}, {&M::cashwon100, "19 / 100"}},
       {{&M::cashslider5, 5}, {&M::cashslider20, 19}}},
      {"games_won",
       "10",
       {{&M::gaemswoonten, "Completed"},
        {&M::gaemswoonten2, "Completed"},
        {&M::gaemswoon, "10 / 100"}},
       {{&M::gameswon, 10}, {&M::gameswonten, 10}}},
      {"player_level", "7", {{&M::Playerleveltext, "Level 7"}}, {}},
  };
  for (const Goals& goals : cases) {
    SCOPED_TRACE(std::string(goals.key) + " = " + goals.value);
    platform_->defaults.clear();
    platform_->custom.clear();
    (std::string(goals.key) == "completedboards" ? platform_->custom
                                                 : platform_->defaults)[goals.key] = goals.value;
    Open();
    for (const auto& [label, text] : goals.labels)
      EXPECT_EQ((Room().*label)->text, text);
    for (const auto& [slider, value] : goals.sliders)
      EXPECT_EQ((Room().*slider)->Value(), value);
    // A key the platform did not send keeps what the screen was made with.
    if (std::string(goals.key) != "player_level") {
      EXPECT_EQ(Room().Playerleveltext->text, "Level 1");
    }
  }
}

TEST_F(RoomTest, AnAnswerThatNeverComesOrFailsLeavesTheScreenAsItWasMade) {
  platform_->custom["completedboards"] = "12";
  platform_->answers = false;
  Open();
  loop.Step(600);
  EXPECT_EQ(Room().completedboards10->text, "- / 10");
  Press("TabBacks");
  EXPECT_EQ(State("Back1"), "locked");

  platform_->answers = true;
  platform_->failure = "the platform is down";
  log.Clear();
  Open();
  EXPECT_EQ(Room().completedboards10->text, "- / 10");
  EXPECT_EQ(Room().completedboards10slider->Value(), 0);
  EXPECT_TRUE(log.Contains("Fail: the platform is down"));
}

// A progress item unlocks when its goal's slider is full; equipping one item of a family puts
// the others of that family back to their equip control, and touches no other family.
TEST_F(RoomTest, ProgressItemsUnlockAtTheirGoalAndOneItemAFamilyIsEquipped) {
  platform_->custom["completedboards"] = "9";
  platform_->defaults["games_won"] = "10";
  Open();
  Press("TabBacks");
  EXPECT_EQ(State("Back1"), "locked");  // watches the ten-boards goal
  EXPECT_EQ(State("Back2"), "equip");   // watches the ten-matches goal

  platform_->custom["completedboards"] = "10";
  Open();
  Press("TabBacks");
  EXPECT_EQ(State("Back1"), "equip");
  Press("EquipBack1");
  EXPECT_EQ(Stored("covernumber"), 1);
  Press("EquipBack2");
  EXPECT_EQ(Stored("covernumber"), 2);
  EXPECT_EQ(State("Back1"), "equip");
  EXPECT_EQ(State("Back2"), "unequip");
  EXPECT_TRUE(Shown("EquipBack0"));  // the default item offers the default look back

  Press("TabFelts");
  Press("EquipFelt1");  // the felts watch the second ten-boards goal
  EXPECT_EQ(Stored("bgnumber"), 1);
  EXPECT_EQ(Stored("covernumber"), 2);

  Press("TabBacks");
  Press("UnequipBack2");
  EXPECT_EQ(Stored("covernumber"), 0);
  EXPECT_FALSE(Shown("EquipBack0"));
  EXPECT_EQ(State("Back2"), "equip");
}

TEST_F(RoomTest, EquippingAFrameShowsItAtOnceAndAStrangeNumberShowsTheDefault) {
  platform_->custom["completedboards"] = "20";
  engine.Store().SetInt("profile", 42);
  engine.Store().SetInt("bgnumber", -3);
  Open();
  const auto frame = [&] { return Named("Frame").GetComponent<platform::Image>()->sprite->name; };
  EXPECT_EQ(frame(), "Cosmetics/frame0");
  EXPECT_EQ(Named("Felt").GetComponent<platform::Image>()->sprite->name, "Board/felt");
  Press("TabFrames");
  Press("EquipFrame1");
  EXPECT_EQ(Stored("profile"), 1);
  EXPECT_EQ(frame(), "Cosmetics/frame1");
  Press("EquipFrame0");
  EXPECT_EQ(frame(), "Cosmetics/frame0");
}

TEST_F(RoomTest, TheSocialControlOpensTheStudiosPageAndUnlocksForThisVisitOnly) {
  Open();
  EXPECT_EQ(Room().GetNode().GetComponent<TabSystem>()->currentTab, 1);
  EXPECT_TRUE(Shown("TabFeltsPanel"));
  EXPECT_FALSE(Shown("TabBacksPanel"));
  Press("TabBacks");
  EXPECT_EQ(State("Back7"), "social");
  Press("SocialBack7");
  const auto& links = dynamic_cast<const platform::RecordingLinks&>(engine.Links());
  ASSERT_EQ(links.Opened().size(), 1u);
  EXPECT_EQ(links.Opened()[0], kStudioPage);
  EXPECT_EQ(State("Back7"), "equip");
  Press("EquipBack7");
  EXPECT_EQ(Stored("covernumber"), 7);

  Open();  // a new visit: locked again, and still the one equipped
  Press("TabBacks");
  EXPECT_EQ(State("Back7"), "social");
  EXPECT_EQ(Stored("covernumber"), 7);
}

}  // namespace
