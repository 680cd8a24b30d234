#include "platform/Application.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"

using namespace platform;

namespace {

// Holds what it is told to, and remembers what it was asked.
struct Holder : CloseHolder {
  bool holds = true;
  std::vector<CloseRequest> asked;
  bool HoldClose(CloseRequest request) override {
    asked.push_back(request);
    return holds;
  }
};

class ApplicationTest : public testing::Test {
 protected:
  Engine engine;
  HeadlessLoop loop{engine};
  Application& app = engine.application;
};

TEST_F(ApplicationTest, ACloseRequestGoesToTheHolderWhichMayLetTheApplicationQuit) {
  Holder holder;
  app.Hold(holder);
  app.RequestClose();
  engine.keyboard.Press("escape");
  loop.Step();
  // One request of the frame, the window's.
  EXPECT_EQ(holder.asked, std::vector<CloseRequest>{CloseRequest::Window});
  engine.keyboard.Press("escape");
  engine.keyboard.Press("ctrl+escape");  // not Escape: a key of its own
  loop.Step();
  EXPECT_EQ(holder.asked, (std::vector<CloseRequest>{CloseRequest::Window, CloseRequest::Escape}));
  EXPECT_FALSE(app.HasQuit());

  holder.holds = false;
  app.RequestClose();
  loop.Step();
  EXPECT_TRUE(app.HasQuit());
  const auto frames = engine.time.frameCount;
  loop.Step(3);
  loop.RunFor(1);
  EXPECT_EQ(engine.time.frameCount, frames) << "a frame ran after the quit";
}

TEST_F(ApplicationTest, AHolderThatGoesReleasesOnlyItselfAndWithoutOneEscapeQuits) {
  Holder older;
  Holder newer;
  app.Hold(older);
  app.Hold(newer);
  app.Release(older);  // going after the newer one came: the newer one still holds
  engine.keyboard.Press("escape");
  loop.Step();
  EXPECT_FALSE(app.HasQuit());
  EXPECT_EQ(newer.asked.size(), 1u);
  EXPECT_TRUE(older.asked.empty());

  app.Release(newer);
  engine.keyboard.Press("escape");
  loop.Step();
  EXPECT_TRUE(app.HasQuit());
}

// A panel over the match holds the close requests while it shows; when it goes, the match's
// holder answers again.
TEST_F(ApplicationTest, AHolderThatGoesHandsTheAnswerBackToTheOneItCameOver) {
  Holder match;
  Holder panel;
  app.Hold(match);
  app.Hold(panel);
  engine.keyboard.Press("escape");
  loop.Step();
  EXPECT_EQ(panel.asked.size(), 1u);
  EXPECT_TRUE(match.asked.empty());

  app.Release(panel);
  engine.keyboard.Press("escape");
  loop.Step();
  EXPECT_EQ(match.asked, std::vector<CloseRequest>{CloseRequest::Escape});
  EXPECT_FALSE(app.HasQuit());
}

}  // namespace
