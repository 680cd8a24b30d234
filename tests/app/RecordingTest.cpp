/*
 * Checks the script a recording leaves on disk and how it gives up when a write fails. Open starts
 * it with the seed and size lines, Line adds input, and EndFrame closes the frame with a step of
 * its length, so input has to be handed over before its frame ends.
 */
#include "app/Recording.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/Log.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(RecordingTest, AGameIsWrittenAsTheScriptThatReplaysIt) {
  const std::string path = testing::TempDir() + "brindle-recording.script";
  Recording recording;
  std::string error;
  ASSERT_TRUE(recording.Open(path, "seed 7", {540, 960}, error)) << error;
  recording.Line("key space");
  recording.EndFrame(0.25);
  recording.EndFrame(1.0 / 60);
  EXPECT_FALSE(recording.Failed());
  // The recording is still open here, so the lines must already have reached the file. The long
  // step is 1.0 / 60 with enough digits to read back as the same double.
  EXPECT_EQ(ReadFile(path),
            "seed 7\nsize 540x960\nkey space\nstep 0.25\nstep 0.016666666666666666\n");
  std::filesystem::remove(path);

  EXPECT_FALSE(
      recording.Open(testing::TempDir() + "nonexistent/game.script", "seed 7", {1, 1}, error));
  EXPECT_NE(error.find("cannot write the recording"), std::string::npos) << error;
}

// Every write to /dev/full fails as a full disk does.
TEST(RecordingTest, AWriteThatFailsIsReportedOnceAndStopsTheRecording) {
  if (!std::filesystem::exists("/dev/full"))
    GTEST_SKIP() << "no /dev/full here";
  platform::LogCapture log;
  Recording recording;
  std::string error;
  ASSERT_TRUE(recording.Open("/dev/full", "seed 7", {540, 960}, error)) << error;
  // Several frames follow the failure, yet only one line may be logged.
  for (int frame = 0; frame < 3; ++frame) {
    recording.Line("down 10,20");
    recording.EndFrame(1.0 / 60);
  }
  EXPECT_TRUE(recording.Failed());
  EXPECT_FALSE(recording.IsOpen());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, platform::LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text,
            "cannot write the recording '/dev/full' (No space left on device); recording "
            "stopped, so it ends before the game does");
}

}  // namespace
