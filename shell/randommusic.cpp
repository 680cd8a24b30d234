/*
 * Picks one clip at creation and plays it, or logs a warning when the player or the list is
 * missing.
 */
#include "shell/randommusic.h"

#include "platform/Engine.h"
#include "platform/Log.h"

void randommusic::OnCreate() {
  audioss = GetNode().GetComponent<platform::AudioPlayer>();
  if (audioss == nullptr || musiclist.empty()) {
    platform::Log::Warning("randommusic on \"" + GetNode().name + "\" has no music to play");
    return;
  }
  // Three tracks must give 0, 1 or 2.
  const int pick = GetEngine().random.Range(0, static_cast<int>(musiclist.size()));
  audioss->clip = musiclist[static_cast<std::size_t>(pick)];
  audioss->Play();
}
