/*
 * Plays scripted sessions of the whole shell and checks what a launch leads to: the stored launch
 * count, the panel it brings up, and how that panel opens and closes. Boot sets how many launches
 * came before; Play then runs script commands, and State and Dump expose the result as JSON. The
 * later tests follow the buttons for rating and sharing to the link opened or the text copied.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/Image.h"
#include "shell/Addresses.h"
#include "shell/lovepanel.h"
#include "tests/shell/ShellFixture.h"

namespace {

TEST(MainFunctionsTest, TheFirstLaunchWelcomesTheSecondAsksForARatingAndLaterOnesNeither) {
  struct Case {
    // Launches already stored before this run; the run adds its own, so 0 becomes 1 and shows the
    // welcome, and 1 becomes 2 and shows the rating.
    int before;
    bool welcome;
    bool rate;
  };
  for (const Case c :
       {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}, Case{4, false, false}}) {
    Shell shell(Shell::Boot(c.before));
    shell.Play("frames 1\nwait 3\n");
    const auto dump = shell.Dump();
    EXPECT_EQ(dump["shell"]["keys"]["Timeslaunched"], c.before + 1);
    EXPECT_EQ(dump["shell"]["panels"]["welcome"], c.welcome) << c.before;
    EXPECT_EQ(dump["shell"]["panels"]["rate"], c.rate) << c.before;
    const std::string line = "The App is launched  " + std::to_string(c.before + 1) + "Times";
    EXPECT_NE(dump["log"].dump().find(line), std::string::npos) << dump["log"];
  }
}

TEST(MainFunctionsTest, ALaunchIsCountedOnceARunThoughTheMenuComesBackAfterTheMatch) {
  Shell shell(Shell::Boot(0));
  shell.Play("frames 1\nwait 3\nbutton welcome-close\nwait 1\nbutton play\nwait 1\n");
  ASSERT_EQ(shell.Dump()["scene"], "Lobby");
  // Returning loads the menu scene a second time within the same run, so a count made on each
  // scene load would reach 2 and could bring up the rating panel.
  shell.Play("button menu\nwait 3\n");
  ASSERT_EQ(shell.Dump()["scene"], "Menu");
  EXPECT_EQ(shell.State()["keys"]["Timeslaunched"], 1);
  EXPECT_FALSE(shell.State()["panels"]["welcome"]);
}

TEST(MainFunctionsTest, TheWelcomeTakesPointFourSecondsAStepAndTheRatingPointTwo) {
  struct Case {
    int before;
    const char* panel;
    const char* close;
    double step;
  };
  for (const Case c :
       {Case{0, "WelcomePanel", "welcome-close", 0.4}, Case{1, "RatePanel", "rate-later", 0.2}}) {
    Shell shell(Shell::Boot(c.before));
    shell.Play("frames 2\n");
    // The panel is looked up after two frames, and the reference is used until the end, when the
    // node is inactive but still there.
    auto& panel = *shell.Node(c.panel).GetComponent<lovepanel>();
    const std::string step = std::to_string(c.step);
    // Opening has two steps in sequence: the backdrop fades in, then the image grows. For the
    // welcome this stops at 0.35 s, just short of the first step's end at 0.4 s.
    shell.Play("wait " + std::to_string(c.step - 0.05) + "\n");
    EXPECT_LT(panel.lovepanelobject->color.a, panel.opaqueColor.a) << c.panel;
    shell.Play("wait 0.05\n");
    EXPECT_FLOAT_EQ(panel.lovepanelobject->color.a, panel.opaqueColor.a) << c.panel;
    EXPECT_LT(panel.lovepanelimage->localScale.x, 1) << c.panel;
    shell.Play("wait " + step + "\n");
    EXPECT_FLOAT_EQ(panel.lovepanelimage->localScale.x, 1) << c.panel;
    // Closing runs the steps in reverse order: the image shrinks to nothing first, then the
    // backdrop fades, and only after that is the node switched off. Hence the node is still active
    // after one step.
    shell.Play(std::string("button ") + c.close + "\nwait " + step + "\n");
    EXPECT_FLOAT_EQ(panel.lovepanelimage->localScale.x, 0) << c.panel;
    EXPECT_TRUE(panel.GetNode().ActiveSelf()) << c.panel << ": the backdrop still fades";
    shell.Play("wait " + step + "\n");
    EXPECT_FALSE(panel.GetNode().ActiveSelf()) << c.panel;
  }
}

TEST(MainFunctionsTest, RatingOpensTheStorePageThatTheSettingsName) {
  // One earlier launch makes this the second, the one that shows the rating panel with its
  // rate-now button.
  Shell shell(Shell::Boot(1));
  shell.Play("frames 1\nwait 2\nbutton rate-now\nwait 1\n");
  EXPECT_EQ(shell.State()["links"], nlohmann::json::array({addresses::kStorePage}));
  EXPECT_FALSE(shell.State()["panels"]["rate"]);

  Shell other;
  // A stored address takes the place of the built-in store page, which the first half of the test
  // gets with nothing stored.
  other.Engine().Store().SetString(addresses::kStorePageKey, "https://store.example/brindle");
  other.Play("settle\nbutton settings\nwait 1\nbutton rate\n");
  EXPECT_EQ(other.State()["links"], nlohmann::json::array({"https://store.example/brindle"}));
}

TEST(MainFunctionsTest, SharingPutsTheTextOnTheClipboardAtTheEndOfTheFrameAndSaysSo) {
  Shell shell;
  shell.Play("settle\nbutton settings\nwait 1\n");
  shell.Play("button share\n");
  const auto state = shell.State();
  EXPECT_EQ(state["clipboard"], std::string("🔥 Join the Brindle now and win amazing prizes! 💰💎 ") +
                                    addresses::kStorePage);
  EXPECT_TRUE(state["panels"]["sharedNotice"]);
  // The notice goes away by itself; no button is pressed between the two checks.
  shell.Play("wait 2.1\n");
  EXPECT_FALSE(shell.State()["panels"]["sharedNotice"]);
}

}  // namespace
