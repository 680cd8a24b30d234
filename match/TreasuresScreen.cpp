#include "match/TreasuresScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "match/Scoresummury.h"
#include "platform/DateTime.h"
#include "platform/Engine.h"

namespace {

constexpr float kGiftStep = 0.25f;
constexpr float kGiftGranted = 2;

std::string GiftText(float fill) {
  if (fill >= kGiftGranted)
    return "Gift unlocked!";
  if (fill >= 1)
    return "Your gift opens after the next match";
  // A meter a little short of a step (a float written as a sum) still counts that step.
  const int left = static_cast<int>(std::ceil((1 - std::max(fill, 0.0f)) / kGiftStep - 1e-3f));
  return std::to_string(left) + (left == 1 ? " more match" : " more matches") + " to your gift";
}

}  // namespace

void TreasuresScreen::OnStart() {
  const platform::Engine& engine = GetEngine();
  const platform::KeyValueStore& store = engine.Store();
  bestScoreAllTime = store.GetInt(Scoresummury::BestScoreAllTimeKey, 0);
  // The summary restarts today's best on the first match of a day; until then the stored one is
  // an earlier day's. A date this game did not write counts as the earliest, as there.
  const platform::DateTime saved =
      platform::DateTime::Parse(store.GetString(Scoresummury::LastSavedDateKey,
                                                platform::DateTime::MinValue().ToString()))
          .value_or(platform::DateTime::MinValue());
  bestScoreToday = engine.LocalClock().Today() > saved.Date()
                       ? 0
                       : store.GetInt(Scoresummury::BestScoreTodayKey, 0);
  fillamount = store.GetFloat(Scoresummury::GiftFillKey, 0);
  Show();
}

void TreasuresScreen::Show() {
  if (besttodaytext != nullptr)
    besttodaytext->text = std::to_string(bestScoreToday);
  if (bestalltimetext != nullptr)
    bestalltimetext->text = std::to_string(bestScoreAllTime);
  if (giftmask != nullptr)
    giftmask->SetFillAmount(std::min(fillamount, 1.0f));
  if (gifttext != nullptr)
    gifttext->text = GiftText(fillamount);
}

void TreasuresScreen::Back() {
  if (audioo != nullptr && buttonsound != nullptr)
    audioo->PlayOneShot(buttonsound);
  GetEngine().scenes.LoadScene(1);
}
