#include "app/Assets.h"

#include "art/BoardMusic.h"
#include "art/CardArt.h"
#include "art/MenuSounds.h"
#include "art/SoundSynth.h"
#include "art/TimerArt.h"
#include "art/TitleArt.h"
#include "platform/Engine.h"

void RegisterGeneratedAssets(platform::Engine& engine) {
  for (auto& sprite : art::GenerateCardArt())
    engine.resources.AddSprite(std::move(sprite));
  for (auto& sprite : art::GenerateTimerArt())
    engine.resources.AddSprite(std::move(sprite));
  for (auto& sprite : art::GenerateTitleArt())
    engine.resources.AddSprite(std::move(sprite));
  // Synthesis took a third of the time before the first frame, for sounds that play later if at
  // all (the summary's at a match's end): it runs beside the game, the board's effects first.
  engine.resources.AddClipsMadeLater(
      {"Sounds/pick", "Sounds/drop", "Sounds/flip", "Sounds/click", "Sounds/negative",
       "Sounds/positive", "Sounds/tick", "Sounds/minute", "Sounds/thirty", "Sounds/timeup",
       "Sounds/summary_rise", "Sounds/summary_coin", "Sounds/summary_bubbles",
       "Sounds/summary_gift"},
      art::SynthesizeGameSounds);
  engine.resources.AddClipsMadeLater(
      {"Sounds/menu_intro", "Sounds/menu_button", "Sounds/menu_music"}, art::SynthesizeMenuSounds);
  engine.resources.AddClipsMadeLater({"Sounds/board_music2", "Sounds/board_music3"},
                                     art::SynthesizeBoardMusic);
}
