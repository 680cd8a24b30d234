#pragma once

#include <functional>

#include "platform/Audio.h"
#include "platform/Node.h"

class SettingsPamel;
class MainFunctions;

// The shell's panels, drawn like the match's: the settings (volumes, haptics, sharing and the
// rating), the welcome of a first launch and the request for a rating of the second, the rules,
// and the note that the share text is on the clipboard. Each waits inactive until shown.
namespace shell_panels {

// Over everything under `parent`; `music` is the scene's music source. The panel holds the note
// that the share text went out, which it gives `shell`.
SettingsPamel& BuildSettingsPanel(platform::Node& parent, platform::AudioPlayer* music,
                                  MainFunctions& shell);
platform::Node& BuildWelcomePanel(platform::Node& parent);
platform::Node& BuildRatePanel(platform::Node& parent, MainFunctions& shell);
// How to play and the keys: closed by the next press anywhere, which goes on to what lies under
// it, so the panel never holds up a player who knows the game.
// How to play and the keys: closed by a press on them, which goes on to what lies under it, so
// the rules never hold up a player who knows the game.
platform::Node& BuildTutorialPanel(platform::Node& parent);
platform::Node& BuildSharedNotice(platform::Node& parent, float y);
// A round control with a glyph, for the corners of the screens.
platform::Node& RoundControl(platform::Node& parent, std::string name, std::string glyph,
                             platform::Vec2 anchor, platform::Vec2 at,
                             std::function<void()> action);

}  // namespace shell_panels
