/*
 * Builds one ordered JSON object from the engine's store, audio, scene nodes and desktop services.
 * An absent thing, such as an unset key, a missing slider or no audio manager, is mostly written
 * as null so that a reader can tell it from a zero, while the shown and muted flags read false.
 * DumpShell gathers the pieces in local values and moves them into the result at the end; the
 * helpers before it find nodes by name and components by type.
 */
#include "app/ShellDump.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "app/ScriptControls.h"
#include "platform/Slider.h"
#include "shell/MainFunctions.h"
#include "shell/MusicToggle.h"
#include "shell/SettingsPamel.h"
#include "shell/audiomanager.h"

using Json = nlohmann::ordered_json;

namespace {

// A float with the digits that tell it from its neighbours: 0.3f reads "0.3".
Json Number(float value) {
  // Writes the shortest text that reads back as this float, then parses it as a double. Widening
  // 0.3f directly would print 0.30000001192092896. The buffer is larger than any float's shortest
  // form, so the conversion cannot run out of room.
  char text[32];
  const char* end = std::to_chars(text, text + sizeof text, value).ptr;
  double widened = 0;
  std::from_chars(text, end, widened);
  return widened;
}

// False for a missing node as well as an inactive one; the dump does not tell them apart.
bool Shown(const platform::Engine& engine, std::string_view name) {
  const platform::Node* node = FindNode(engine, name);
  return node != nullptr && node->ActiveInHierarchy();
}

Json SliderValue(const platform::Engine& engine, std::string_view name) {
  const platform::Node* node = FindNode(engine, name);
  const platform::Slider* slider =
      node != nullptr ? node->GetComponent<platform::Slider>() : nullptr;
  return slider != nullptr ? Number(slider->Value()) : Json(nullptr);
}

template <class T>
const T* InScenes(const platform::Engine& engine) {
  for (const platform::Scene* scene : engine.scenes.Loaded()) {
    // The list form: a miss is no fault here, and is not logged.
    const std::vector<T*> found = scene->FindObjectsOfType<T>(true);
    if (!found.empty())
      return found.front();
  }
  return nullptr;
}

}  // namespace

Json DumpShell(const platform::Engine& engine) {
  const platform::KeyValueStore& store = engine.Store();
  Json keys = Json::object();
  for (const char* key : {SettingsPamel::kMusicKey, SettingsPamel::kSfxKey}) {
    // HasKey is asked first because GetFloat would answer an unset key with the default 1, which
    // would look like a stored 1.
    keys[key] = store.HasKey(key) ? Number(store.GetFloat(key, 1)) : Json(nullptr);
  }
  for (const char* key : {SettingsPamel::kHapticKey, MainFunctions::kLaunchesKey, "gameplayedd"})
    keys[key] = store.HasKey(key) ? Json(store.GetInt(key, 0)) : Json(nullptr);

  const audiomanager* audio = audiomanager::instance();
  Json volumes = Json::object();
  volumes["music"] = audio != nullptr ? Number(audio->musicvolume) : Json(nullptr);
  volumes["sfx"] = audio != nullptr ? Number(audio->sfxvolume) : Json(nullptr);
  volumes["musicSource"] = audio != nullptr && audio->bgmusic != nullptr
                               ? Number(audio->bgmusic->Volume())
                               : Json(nullptr);
  const MusicToggle* toggle = InScenes<MusicToggle>(engine);
  volumes["musicMuted"] = toggle != nullptr && toggle->Muted();
  // The order of the tests matters: manager, source and clip must each exist before the name is
  // read.
  volumes["musicClip"] = audio != nullptr && audio->bgmusic != nullptr && audio->bgmusic->clip
                             ? Json(audio->bgmusic->clip->name)
                             : Json(nullptr);
  const platform::Tournament* platform = engine.TournamentIfSet();
  volumes["platformMusic"] = platform != nullptr ? Number(platform->MusicVolume()) : Json(nullptr);
  volumes["platformEffects"] =
      platform != nullptr ? Number(platform->EffectsVolume()) : Json(nullptr);

  const SettingsPamel* settings = InScenes<SettingsPamel>(engine);
  Json links = Json::array();
  // Opened links can be read only from a RecordingLinks; with another implementation the cast
  // gives null and the array stays empty, as if no link had been opened.
  if (const auto* recorded = dynamic_cast<const platform::RecordingLinks*>(&engine.Links())) {
    for (const std::string& url : recorded->Opened())
      links.push_back(url);
  }
  const auto* clipboard =
      dynamic_cast<const platform::RecordingClipboard*>(&engine.TextClipboard());
  Json notifications = Json::array();
  for (const platform::LocalNotification& n : engine.Notifications().Scheduled()) {
    // Each inner pair starts with a string, so the JSON library builds an object here, not an
    // array of arrays. The result below relies on the same rule.
    notifications.push_back({{"channel", n.channel},
                             {"title", n.title},
                             {"text", n.text},
                             {"fire", n.fireTime.ToString()}});
  }
  return {{"keys", std::move(keys)},
          {"volumes", std::move(volumes)},
          {"hapticsOn", engine.haptics.enabled},
          {"hapticsPlayed", engine.haptics.Played().size()},
          {"settings",
           {{"shown", Shown(engine, "SettingsPanel")},
            {"music", SliderValue(engine, "MusicSlider")},
            {"effects", SliderValue(engine, "EffectsSlider")},
            {"isOn", settings != nullptr ? Json(settings->isOn) : Json(nullptr)}}},
          {"panels",
           {{"welcome", Shown(engine, "WelcomePanel")},
            {"rate", Shown(engine, "RatePanel")},
            {"tutorial", Shown(engine, "TutorialPanel")},
            {"tutopanel", Shown(engine, "TutoPanel")},
            {"sharedNotice", Shown(engine, "SharedNotice")}}},
          {"links", std::move(links)},
          {"clipboard", clipboard != nullptr ? Json(clipboard->Text()) : Json(nullptr)},
          {"notifications", std::move(notifications)}};
}
