#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <unistd.h>

#include "tests/app/SimScript.h"

namespace {

namespace fs = std::filesystem;

// The room's avatar over three visits: the generated picture, then a file that is no picture,
// then a download that fails; a failure says why and leaves the widget as it was.
TEST(AvatarTest, TheGeneratedPictureLoadsAndABadOneIsRefusedWithTheLogLine) {
  const fs::path dir = fs::temp_directory_path() / ("brindle-room-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "words.png") << "no picture";
  const std::string visit = "button progress\nwait 1\ndump\nbutton back\nwait 1\n";
  ScenarioOptions options;
  options.boot = true;
  options.launches = 2;  // past the welcome of a first launch
  options.dataDir = dir.string();
  const Outcome outcome = RunScript("wait 6\nbutton play\nwait 2\n" + visit + "avatar file://" +
                                        (dir / "words.png").string() + "\n" + visit +
                                        "platform fail avatar 1\n" + visit,
                                    options);
  ASSERT_EQ(outcome.status, 0) << outcome.error;
  ASSERT_EQ(outcome.dumps.size(), 3u);
  const auto room = [&](std::size_t i) {
    return nlohmann::json::parse(outcome.dumps[i])["progression"]["room"]["avatar"];
  };
  const auto log = [&](std::size_t i) {
    return nlohmann::json::parse(outcome.dumps[i])["log"].dump();
  };
  EXPECT_EQ(room(0)["loaded"], true);
  EXPECT_EQ(room(0)["pixels"], nlohmann::json::array({256, 256}));
  EXPECT_EQ(room(1)["loaded"], false);
  EXPECT_NE(log(1).find("Failed to load image from URL: not a PNG or JPEG picture"),
            std::string::npos);
  EXPECT_NE(log(2).find("Failed to load image from URL: the download failed (scripted)"),
            std::string::npos);
  EXPECT_EQ(room(2)["widget"], room(0)["widget"]);
  fs::remove_all(dir);
}

}  // namespace
