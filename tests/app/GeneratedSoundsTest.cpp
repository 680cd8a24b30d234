#include <gtest/gtest.h>

#include "app/Assets.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using namespace platform;

namespace {

// The sounds are made on workers under names given ahead of them: a name that drifted from the
// synthesiser's would leave a sound that never plays, and nothing else would say so.
TEST(GeneratedSounds, EverySoundTheScenesLoadIsMade) {
  LogCapture log;
  Engine engine;
  RegisterGeneratedAssets(engine);
  for (const char* name :
       {"pick", "drop", "flip", "click", "negative", "positive", "tick", "minute", "thirty",
        "timeup", "summary_rise", "summary_coin", "summary_bubbles", "summary_gift", "menu_intro",
        "menu_button", "menu_music", "board_music2", "board_music3"}) {
    const AudioClipRef clip = engine.resources.LoadClip(std::string("Sounds/") + name);
    ASSERT_TRUE(clip) << name;
    clip->WaitUntilMade();
    EXPECT_GT(clip->Length(), 0.01) << name;
  }
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
