#include "shell/audiomanager.h"

#include "platform/Engine.h"

void audiomanager::OnCreate() {
  iscashhh = GetEngine().TournamentPlatform().GetMatchInfo().isCash;
}
