#include "animation/SoundManager.h"

#include "animation/Constants.h"
#include "platform/Engine.h"

namespace {

constexpr platform::MessageName kUnlockSound{"UnlockSound"};

}  // namespace

void SoundManager::OnCreate() {
  audioSource = GetNode().GetComponent<platform::AudioPlayer>();
}

void SoundManager::PlaySound(const platform::AudioClipRef& clip, bool isPrioritySound) {
  if (isPrioritySound || !locked) {
    locked = true;
    if (audioSource != nullptr)
      audioSource->PlayOneShot(clip);
    // Each played sound schedules its own release; the earliest one frees the lock.
    Invoke(kUnlockSound, Constants::SOUND_LOCK_TIME);
  }
  StartCountdownIfDealt();
}

void SoundManager::StartCountdownIfDealt() {
  if (!carddealt)
    return;
  if (countdown != nullptr)
    countdown->Run(true);
}

void SoundManager::PlayPickCardSound() {
  PlaySound(pickCardSound, false);
}
void SoundManager::PlayReverseCardSound() {
  PlaySound(reverseCardSound, false);
}
void SoundManager::PlayDropCardSound() {
  PlaySound(dropCardSound, false);
}
void SoundManager::PlayBtnClickSound() {
  PlaySound(btnClickSound, true);
}
void SoundManager::playnegative() {
  PlaySound(negativesound, true);
}

void SoundManager::playpositive() {
  if (positivesound != nullptr) {
    positivesound->Play();
    // The tone climbs with each card put on a foundation and never comes down in this scene.
    positivesound->SetPitch(positivesound->Pitch() + 0.05f);
  }
  StartCountdownIfDealt();
}

const platform::MessageTable* SoundManager::Messages() const {
  static const auto table = platform::MessageTable::Of<SoundManager>({
      {kUnlockSound, &SoundManager::Unlock},
  });
  return &table;
}
