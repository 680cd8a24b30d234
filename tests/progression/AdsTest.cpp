#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "progression/TabSystem.h"
#include "progression/adsmanager.h"
#include "tests/progression/RoomFixture.h"

namespace {

// The ad on screen closed by its control: before its countdown ends (skipped) or after.
class AdsTest : public RoomTest {
 protected:
  void Watch(const char* control, bool toTheEnd) {
    Press(control);
    ASSERT_TRUE(ads_->Showing()) << control;
    if (toTheEnd)
      loop.RunFor(platform::LocalAds::kCountdownSeconds);
    Press("AdCloseButton");
    EXPECT_FALSE(ads_->Showing());
    loop.Step(10);
  }
};

TEST_F(AdsTest, ThreeRewardedAdsWatchedThroughUnlockTheirItemAndASkippedOneCountsNothing) {
  Open();
  Press("TabBacks");
  EXPECT_EQ(State("Back3"), "locked");  // watches the card backs' reward counter
  Watch("RewardedTable", true);
  Watch("RewardedTable", true);
  EXPECT_EQ(Stored("rewardtable"), 2);
  log.Clear();
  Watch("RewardedTable", false);
  EXPECT_EQ(Stored("rewardtable"), 2);
  EXPECT_TRUE(log.Contains("OnShowComplete SKIPPED Rewarded_Android"));
  // The interstitial is loaded a second after any ad ends, skipped or not.
  loop.RunFor(1.2);
  EXPECT_TRUE(log.Contains("Load Success: Interstitial_Android"));
  Watch("RewardedTable", true);
  EXPECT_EQ(Stored("rewardtable"), 3);
  EXPECT_EQ(Stored("rewardcue"), 0);
  EXPECT_EQ(Room().GetNode().GetComponent<TabSystem>()->rewardtabletext->text, "3 / 3");
  EXPECT_EQ(State("Back3"), "equip");
}

TEST_F(AdsTest, AFailedOrUnloadedAdGrantsNothing) {
  Open();
  ads_->FailNext(1);
  Press("RewardedCue");
  loop.Step(10);
  EXPECT_FALSE(ads_->Showing());
  EXPECT_TRUE(
      log.Contains("OnShowFailure VIDEO_PLAYER_ERROR the advertisement could not be played"));
  // A show that failed leaves the ad loaded, so the next try shows it.
  Watch("RewardedCue", true);
  EXPECT_EQ(Stored("rewardcue"), 1);
  // One that breaks off while it plays counts nothing either.
  Press("RewardedCue");
  ASSERT_TRUE(ads_->Showing());
  loop.RunFor(platform::LocalAds::kCountdownSeconds);
  ads_->BreakOff();
  loop.Step(10);
  EXPECT_TRUE(log.Contains("OnShowFailure VIDEO_PLAYER_ERROR the advertisement broke off"));
  EXPECT_EQ(Stored("rewardcue"), 1);
}

// The interstitial has its own placement: completing one after a rewarded request pays nothing.
TEST_F(AdsTest, InterstitialsShowOnEveryThirdRequestAcrossLaunchesAndNeverPay) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("brindle-ads-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string store = (dir / "brindle.db").string();
  engine.OpenStore(store);
  Open();
  adsmanager& manager = *adsmanager::instance();
  manager.grantedreward = 3;
  manager.ShowNonRewardedAd();
  manager.ShowNonRewardedAd();
  loop.Step(10);
  EXPECT_EQ(ads_->Shown(), 0);
  // Saved at each request: a store opened afresh on the file reads it.
  EXPECT_EQ(platform::KeyValueStore(store).GetInt("ClickCount", 0), 2);

  engine.OpenStore(store);  // the next launch
  Open();
  adsmanager::instance()->ShowNonRewardedAd();
  loop.Step(10);
  EXPECT_TRUE(ads_->Showing());
  EXPECT_EQ(Stored("ClickCount"), 3);
  adsmanager::instance()->grantedreward = 3;
  ads_->FinishCountdown();
  ads_->Close();
  loop.Step(10);
  EXPECT_TRUE(log.Contains("OnShowComplete COMPLETED Interstitial_Android"));
  EXPECT_EQ(Stored("rewardframe"), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
