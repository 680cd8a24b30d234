/*
 * Plays the title intro as a chain: creation puts the pieces in their hidden starting state, the
 * start runs a task that waits, the title drops to size, and the end of that drop reveals the
 * rest. Pieces left null are skipped without breaking the chain. The controls stand apart from it
 * and can act at any point of the intro.
 */
#include "match/MenuManager.h"

#include "platform/Engine.h"
#include "platform/Tweens.h"

using platform::Ease;

namespace {

constexpr int kFrameRate = 60;
constexpr float kFixedStep = 1.0f / 60;  // 0.016666668
constexpr double kIntroDelay = 1;        // unscaled seconds
constexpr float kTitleScale = 4;
constexpr float kTitleTime = 0.4f;
constexpr float kRevealTime = 0.5f;
constexpr float kFlightTime = 0.4f;
constexpr float kMusicFade = 2;
constexpr const char* kPlatformMusic = "bgmusic.mp3";

}  // namespace

void MenuManager::OnCreate() {
  platform::Time& time = GetEngine().time;
  time.targetFrameRate = kFrameRate;
  time.fixedDeltaTime = kFixedStep;
  if (image2 != nullptr)
    image2alpha = image2->GetComponent<platform::FadeGroup>();
  // image2alpha is null here when there is no title node or it carries no fade group, so the check
  // covers it as well as the two set from outside.
  for (platform::FadeGroup* group : {image2alpha, image3, image4}) {
    if (group != nullptr)
      group->alpha = 0;
  }
  if (image2 != nullptr)
    image2->localScale = {kTitleScale, kTitleScale, kTitleScale};
  if (image5 != nullptr) {
    // Must be read before the picture is moved to originpoint; read afterwards, the flight would
    // end where it began.
    originimage5 = image5->localPosition;
    if (originpoint != nullptr)
      image5->SetPosition(originpoint->Position());
    image5->SetActive(false);
  }
  audiooo = GetNode().GetComponent<platform::AudioPlayer>();
}

void MenuManager::OnStart() {
  StartTask(Intro(this));
}

platform::Task MenuManager::Intro(MenuManager* self) {
  co_await platform::WaitUnscaledSeconds(kIntroDelay);
  self->TitleStep();
}

void MenuManager::TitleStep() {
  if (audiooo != nullptr && sound2 != nullptr)
    audiooo->PlayOneShot(sound2);
  platform::Tweens& tweens = GetEngine().tweens;
  if (image2alpha != nullptr)
    tweens.Alpha(*image2alpha, 1, kTitleTime);
  // With no title there is no tween whose end could call the reveal, so it is called directly;
  // otherwise the rest would stay hidden.
  if (image2 == nullptr) {
    RevealStep();
    return;
  }
  tweens.Scale(*image2, {1, 1, 1}, kTitleTime)
      .SetEase(Ease::InBounce)
      .OnComplete([this, alive = std::weak_ptr<bool>(alive_)] {
        if (!alive.expired())
          RevealStep();
      });
}

void MenuManager::RevealStep() {
  platform::Tweens& tweens = GetEngine().tweens;
  if (particless != nullptr)
    particless->SetActive(true);
  if (image3 != nullptr)
    tweens.Alpha(*image3, 1, kRevealTime);
  if (image4 != nullptr)
    tweens.Alpha(*image4, 1, kRevealTime).SetEase(Ease::Linear);
  if (image5 != nullptr) {
    image5->SetActive(true);
    tweens.MoveLocal(*image5, originimage5, kFlightTime).SetEase(Ease::InCubic);
  }
  if (particless2 != nullptr)
    particless2->SetActive(true);
}

void MenuManager::PressPlayButton() {
  platform::Engine& engine = GetEngine();
  // The fade only starts here: the launch below does not wait for its two seconds.
  if (bgmusic != nullptr)
    engine.tweens.Volume(*bgmusic, 0, kMusicFade);
  engine.haptics.Play(hapticc);
  engine.TournamentPlatform().SetPlatformBackgroundMusic(kPlatformMusic);
  engine.TournamentPlatform().LaunchPlatform();
}

void MenuManager::loadtreasures() {
  GetEngine().scenes.LoadScene(2);
}

void MenuManager::playaudio() {
  if (audiooo != nullptr && buttonsound != nullptr)
    audiooo->PlayOneShot(buttonsound);
}

void MenuManager::particlessenable() {
  if (particless != nullptr)
    particless->SetActive(true);
}
