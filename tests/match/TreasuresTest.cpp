/*
 * Fills the store, loads the treasures scene and compares its texts and gift meter with what was
 * stored, one table row at a time. The clock stands still at kNow, so whether a saved date is
 * today's depends on the row alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "match/Scoresummury.h"
#include "match/TreasuresScreen.h"
#include "platform/DateTime.h"
#include "tests/match/MenuFixture.h"

namespace {

using platform::DateTime;

// An evening hour, which leaves room on the same day for a saved date before it and one after it.
constexpr DateTime kNow{2026, 12, 25, 18, 30, 0};

class TreasuresTest : public MenuTest {
 protected:
  // Set before any Load, so the screen never starts under another clock.
  TreasuresTest() { engine.SetClock(std::make_unique<platform::FixedClock>(kNow)); }
  TreasuresScreen& Screen() const { return The<TreasuresScreen>(); }
};

TEST_F(TreasuresTest, ShowsTheStoredBestsTodaysOnlyOnItsOwnDayAndTheGiftMeter) {
  // The gift text counts the quarters left to a full meter: 0.5 leaves two matches, 0.75 one. A
  // gift of 2 marks it as granted, and the meter still shows 1.
  struct Case {
    const char* what;
    std::optional<std::string> savedOn;  // "LastSavedDate"; none: never stored
    float gift;
    const char* today;
    const char* giftText;
    float fill;
  };
  const Case cases[] = {
      {"today's best of this morning", "2026-12-25 09:15:00", 0.5f, "120",
       "2 more matches to your gift", 0.5f},
      {"a best of yesterday is not today's", "2026-12-24 23:59:59", 0, "0",
       "4 more matches to your gift", 0},
      {"a best stored later today (the clock set back) still counts", "2026-12-25 23:00:00", 0.75f,
       "120", "1 more match to your gift", 0.75f},
      {"a date this game did not write", "yesterday", 0.25f, "0", "3 more matches to your gift",
       0.25f},
      {"nothing stored yet", std::nullopt, 0, "0", "4 more matches to your gift", 0},
      {"a full meter not yet opened", "2026-12-25 09:15:00", 1, "120",
       "Your gift opens after the next match", 1},
      {"the gift granted", "2026-12-25 09:15:00", 2, "120", "Gift unlocked!", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::KeyValueStore& store = engine.Store();
    // Without this, the row that stores no date would find the date of the row before it.
    store.DeleteAll();
    store.SetInt(Scoresummury::BestScoreTodayKey, 120);
    store.SetInt(Scoresummury::BestScoreAllTimeKey, 480);
    // The best of 120 is stored in every row, so a "0" on the screen comes from the date and not
    // from a missing score.
    if (c.savedOn)
      store.SetString(Scoresummury::LastSavedDateKey, *c.savedOn);
    store.SetFloat(Scoresummury::GiftFillKey, c.gift);
    Load(2);
    EXPECT_EQ(Screen().besttodaytext->text, c.today);
    EXPECT_EQ(Screen().bestalltimetext->text, "480");
    EXPECT_EQ(Screen().gifttext->text, c.giftText);
    EXPECT_FLOAT_EQ(Screen().giftmask->FillAmount(), c.fill);
    EXPECT_EQ(store.GetInt(Scoresummury::BestScoreTodayKey), 120) << "looking changes nothing";
  }
}

}  // namespace
