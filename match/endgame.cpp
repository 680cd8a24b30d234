#include "match/endgame.h"

#include <string>

#include "match/timereffect.h"
#include "platform/Engine.h"
#include "platform/Tweens.h"
#include "scoring/MatchStatistics.h"

using platform::Ease;

namespace {

constexpr float kFade = 0.2f;

}  // namespace

void endgame::OnCreate() {
  if (endgamepanel == nullptr)
    endgamepanel = GetNode().GetComponent<platform::Image>();
  if (endgamepanel != nullptr) {
    originalColor = endgamepanel->color;
    transparentColor = originalColor;
    transparentColor.a = 0;
    opaqueColor = originalColor;
    opaqueColor.a = 1;
    endgamepanel->color = transparentColor;
  }
  if (dialog != nullptr)
    dialog->localScale = {0, 0, 0};
}

void endgame::OnEnable() {
  platform::Tweens* tweens = &GetEngine().tweens;
  platform::Node* shown = dialog;
  if (endgamepanel != nullptr) {
    tweens->Color(*endgamepanel, opaqueColor, kFade).OnComplete([tweens, shown] {
      if (shown != nullptr)
        tweens->Scale(*shown, {1, 1, 1}, kFade).SetEase(Ease::OutExpo);
    });
  } else if (shown != nullptr) {
    tweens->Scale(*shown, {1, 1, 1}, kFade).SetEase(Ease::OutExpo);
  }
  timereffect* countdown = timereffect::instance();
  if (countdown != nullptr)
    countdown->timerIsRunning = false;
  // What the moves earned, labels landed or not: the score the summary will take.
  const MatchStatistics* stats = MatchStatistics::instance();
  const int earned = stats != nullptr ? stats->EarnedByMoves() : 0;
  bonustimel = countdown != nullptr ? countdown->TimeBonusFor(earned) : 0;
  if (gamescore != nullptr)
    gamescore->text = std::to_string(earned);
  if (bonustime != nullptr)
    bonustime->text = std::to_string(bonustimel);
}

void endgame::closelove() {
  if (dialog == nullptr) {
    closelove2();
    return;
  }
  GetEngine().tweens.Scale(*dialog, {0, 0, 0}, kFade).SetEase(Ease::OutExpo).OnComplete([this] {
    closelove2();
  });
}

void endgame::closelove2() {
  if (timereffect* countdown = timereffect::instance())
    countdown->timerIsRunning = true;
  if (endgamepanel == nullptr) {
    closeComplete();
    return;
  }
  GetEngine().tweens.Color(*endgamepanel, transparentColor, kFade).OnComplete([this] {
    closeComplete();
  });
}

void endgame::closeComplete() {
  GetNode().SetActive(false);
}

void endgame::endGame() {
  if (timereffect* countdown = timereffect::instance())
    countdown->timerIsRunning = false;
  if (scoresummmury != nullptr)
    scoresummmury->SetActive(true);
  GetNode().SetActive(false);
  if (MatchStatistics* stats = MatchStatistics::instance())
    stats->AddTimeBonus(bonustimel, bonustime != nullptr ? &bonustime->GetNode() : nullptr);
}
