#include "app/Assets.h"

#include <future>

#include "art/BoardMusic.h"
#include "art/CardArt.h"
#include "art/MenuSounds.h"
#include "art/SoundSynth.h"
#include "art/TimerArt.h"
#include "art/TitleArt.h"
#include "platform/Engine.h"

void RegisterGeneratedAssets(platform::Engine& engine) {
  // The board's tracks take as long as the title's loop: composed beside everything else.
  auto boardMusic = std::async(std::launch::async, art::SynthesizeBoardMusic);
  for (auto& sprite : art::GenerateCardArt())
    engine.resources.AddSprite(std::move(sprite));
  for (auto& sprite : art::GenerateTimerArt())
    engine.resources.AddSprite(std::move(sprite));
  for (auto& sprite : art::GenerateTitleArt())
    engine.resources.AddSprite(std::move(sprite));
  for (auto& clip : art::SynthesizeGameSounds())
    engine.resources.AddClip(std::move(clip));
  for (auto& clip : art::SynthesizeMenuSounds())
    engine.resources.AddClip(std::move(clip));
  for (auto& clip : boardMusic.get())
    engine.resources.AddClip(std::move(clip));
}
