#include "app/Assets.h"

#include "platform/Engine.h"
#include "platform/SoundSynth.h"
#include "platform/sdl/CardArt.h"

void RegisterGeneratedAssets(platform::Engine& engine) {
  for (auto& sprite : platform::GenerateCardArt())
    engine.resources.AddSprite(std::move(sprite));
  for (auto& clip : platform::SynthesizeGameSounds())
    engine.resources.AddClip(std::move(clip));
}
