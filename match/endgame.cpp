/*
 * Asks the player whether to end the match, and either gives the board back or hands over to the
 * summary. Opening and cancelling are chains of tweens held in step_, so killing step_ stops the
 * chain wherever it is. The countdown stands still from Show until closelove2, which runs it again
 * only if OnEnable found it running. endGame breaks off either chain and passes on the bonus that
 * Show worked out.
 */
#include "match/endgame.h"

#include <string>

#include "match/timereffect.h"
#include "platform/Engine.h"
#include "scoring/MatchStatistics.h"

using platform::Ease;

namespace {

// Each way has two such steps, backdrop and dialog, so with both present opening or cancelling
// takes 0.4 seconds.
constexpr float kFade = 0.2f;

}  // namespace

void endgame::OnCreate() {
  if (endgamepanel == nullptr)
    endgamepanel = GetNode().GetComponent<platform::Image>();
  if (endgamepanel != nullptr) {
    // The colour must be read before the backdrop is made transparent; the two derived colours
    // differ from it only in alpha.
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

void endgame::Open(Mode asked) {
  mode = asked;
  if (!GetNode().ActiveInHierarchy()) {
    GetNode().SetActive(true);  // shown from OnEnable
  } else if (closing_) {
    // The node is still active here, so OnEnable does not run and resume_ keeps what it found when
    // the panel first opened.
    Show();
  } else {
    Word();
  }
}

void endgame::OnEnable() {
  // A question asked before the first move, during the deal, must not start the countdown when
  // it is answered.
  const timereffect* countdown = timereffect::instance();
  resume_ = countdown != nullptr && countdown->timerIsRunning;
  Show();
}

void endgame::Show() {
  closing_ = false;
  step_.Kill();
  Word();
  platform::Tweens* tweens = &GetEngine().tweens;
  platform::Node* shown = dialog;
  if (endgamepanel != nullptr) {
    step_ = tweens->Color(*endgamepanel, opaqueColor, kFade).OnComplete([this, tweens, shown] {
      // Stored in step_ as well, so that a cancel during the dialog's growth can kill this second
      // step.
      if (shown != nullptr)
        step_ = tweens->Scale(*shown, {1, 1, 1}, kFade).SetEase(Ease::OutExpo);
    });
  } else if (shown != nullptr) {
    step_ = tweens->Scale(*shown, {1, 1, 1}, kFade).SetEase(Ease::OutExpo);
  }
  timereffect* countdown = timereffect::instance();
  if (countdown != nullptr)
    countdown->timerIsRunning = false;
  // What the moves earned, labels landed or not: the score the summary will take.
  const MatchStatistics* stats = MatchStatistics::instance();
  const int earned = stats != nullptr ? stats->EarnedByMoves() : 0;
  // With the clock stopped above, this figure holds until the player answers: 73.8 seconds left
  // give 73 for 250 points earned, and 0 for 90.
  bonustimel = countdown != nullptr ? countdown->TimeBonusFor(earned) : 0;
  if (gamescore != nullptr)
    gamescore->text = std::to_string(earned);
  if (bonustime != nullptr)
    bonustime->text = std::to_string(bonustimel);
}

void endgame::Word() {
  // The array is indexed by the enum's value, so its entries must stay in the order End, Leave,
  // NewGame.
  const Wording& wording = wordings[static_cast<std::size_t>(mode)];
  if (title != nullptr)
    title->text = wording.title;
  if (note != nullptr)
    note->text = wording.note;
  if (confirmCaption != nullptr)
    confirmCaption->text = wording.confirm;
}

void endgame::closelove() {
  if (!Asking())
    return;
  closing_ = true;
  step_.Kill();
  if (dialog == nullptr) {
    closelove2();
    return;
  }
  step_ =
      GetEngine().tweens.Scale(*dialog, {0, 0, 0}, kFade).SetEase(Ease::OutExpo).OnComplete([this] {
        closelove2();
      });
}

void endgame::closelove2() {
  // The flag is set directly because Run(true) refuses while this node is active, and it stays
  // active until closeComplete.
  if (timereffect* countdown = timereffect::instance(); countdown != nullptr && resume_)
    countdown->timerIsRunning = true;
  if (endgamepanel == nullptr) {
    closeComplete();
    return;
  }
  step_ = GetEngine().tweens.Color(*endgamepanel, transparentColor, kFade).OnComplete([this] {
    closeComplete();
  });
}

void endgame::closeComplete() {
  closing_ = false;
  GetNode().SetActive(false);
}

void endgame::endGame() {
  // Confirmed on its way out, the panel stays confirmed: the countdown does not run again.
  step_.Kill();
  closing_ = false;
  confirmed_ = true;
  if (timereffect* countdown = timereffect::instance())
    countdown->timerIsRunning = false;
  if (scoresummmury != nullptr)
    scoresummmury->SetActive(true);
  GetNode().SetActive(false);
  if (MatchStatistics* stats = MatchStatistics::instance())
    stats->AddTimeBonus(bonustimel, bonustime != nullptr ? &bonustime->GetNode() : nullptr);
}
