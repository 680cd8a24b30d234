#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "app/ScriptControls.h"
#include "platform/DrawList.h"

namespace {

// A control that does nothing looks it, on every screen: what the frame draws of it (its plate
// and its label) while it is off against while it is on.
class DisabledControlsTest : public testing::Test {
 protected:
  void Start(ScenarioOptions options) { runner_ = std::make_unique<ScenarioRunner>(options, out_); }
  void Play(const std::string& script) {
    std::istringstream in(script);
    ASSERT_EQ(runner_->RunScript(in), 0) << runner_->Error();
  }

  // The colours drawn for the control and everything under it, in draw order.
  std::vector<platform::Color> Drawn(std::string_view control) const {
    const platform::Engine& engine = runner_->GetEngine();
    const platform::Node* node = FindNode(engine, control);
    EXPECT_NE(node, nullptr) << control;
    std::vector<platform::DrawItem> items;
    platform::BuildDrawList(engine, items);
    std::vector<platform::Color> colours;
    for (const platform::DrawItem& item : items) {
      if (node != nullptr && item.node->IsChildOf(node))
        colours.push_back(item.color);
    }
    return colours;
  }
  // Plate and label both: each colour fainter and darker than the same part drawn lit.
  static testing::AssertionResult Dimmed(const std::vector<platform::Color>& now,
                                         const std::vector<platform::Color>& lit) {
    if (lit.size() < 2 || now.size() != lit.size())
      return testing::AssertionFailure() << now.size() << " parts drawn, " << lit.size() << " lit";
    for (std::size_t i = 0; i < lit.size(); ++i) {
      const platform::Color a = now[i];
      const platform::Color b = lit[i];
      if (!(a.a < 0.7f * b.a && a.r + a.g + a.b < 0.7f * (b.r + b.g + b.b) + 1e-6f))
        return testing::AssertionFailure() << "part " << i << " is drawn as when lit";
    }
    return testing::AssertionSuccess();
  }

  std::ostringstream out_;
  std::unique_ptr<ScenarioRunner> runner_;
};

// The Undo control once its one undo is spent, and lit again by the next move.
TEST_F(DisabledControlsTest, TheUndoControlLooksOffWhileItsUndoIsSpent) {
  ScenarioOptions options;
  options.seed = 14;
  Start(options);
  Play("settle\ndrag diamonds_Seven Tableau6\nsettle\n");
  const std::vector<platform::Color> lit = Drawn("UndoButton");
  ASSERT_EQ(Drawn("HintButton"), lit) << "the bar's controls look alike while on";

  Play("button undo\nsettle\n");
  EXPECT_TRUE(Dimmed(Drawn("UndoButton"), lit));
  EXPECT_EQ(Drawn("HintButton"), lit);

  Play("drag diamonds_Seven Tableau6\nsettle\n");
  EXPECT_EQ(Drawn("UndoButton"), lit);
}

// The platform's screens do nothing while a request is out, or once the player has chosen a way
// out: their controls look it meanwhile.
TEST_F(DisabledControlsTest, ThePlatformsScreensLookOffWhileTheyWaitOrLeave) {
  ScenarioOptions options;
  options.boot = true;
  options.width = 540;
  options.height = 960;
  options.launches = 2;
  Start(options);
  Play("frames 1\nwait 3\nbutton play\nwait 0.5\n");
  const std::vector<platform::Color> practice = Drawn("PracticeButton");
  const std::vector<platform::Color> menu = Drawn("MenuButton");

  // A name refused: off while the platform thinks it over, on again with its answer.
  Play("button name\n");
  for (int i = 0; i < 6; ++i)
    Play("key backspace\nframes 1\n");
  Play("button save-name\nframes 1\n");
  EXPECT_TRUE(Dimmed(Drawn("PracticeButton"), practice));
  EXPECT_TRUE(Dimmed(Drawn("MenuButton"), menu));
  Play("wait 0.2\n");
  EXPECT_EQ(Drawn("PracticeButton"), practice);
  EXPECT_EQ(Drawn("MenuButton"), menu);

  // A match played and ended; on the results, the first way out taken switches both off.
  Play(
      "button practice\nsettle\nbutton endgame\nwait 1\nbutton endgame-confirm\nwait 10\n"
      "button submit\nwait 0.5\n");
  const std::vector<platform::Color> again = Drawn("LobbyButton");
  const std::vector<platform::Color> back = Drawn("MenuButton");
  Play("button menu\n");
  EXPECT_TRUE(Dimmed(Drawn("LobbyButton"), again));
  EXPECT_TRUE(Dimmed(Drawn("MenuButton"), back));
}

}  // namespace
