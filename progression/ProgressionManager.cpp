/*
 * Fills the progression room from three independent requests sent at start: the custom count of
 * completed boards, the default statistics and the current player. Each answer comes back through
 * a callback wrapped by While and writes its own set of widgets, so the answers may arrive in any
 * order. The player's answer also starts a coroutine that waits for the avatar download and puts
 * the picture on rawImage. Failed requests are only logged.
 */
#include "progression/ProgressionManager.h"

#include <charconv>
#include <initializer_list>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "progression/ProgressionUpdater.h"

namespace {

// Wraps a method as a callback that may outlive the manager. It keeps a weak pointer to alive_,
// which goes away with the manager, so a late answer is dropped instead of calling through a
// dangling self. Capturing the shared pointer would keep the flag alive and defeat the check.
template <typename Method>
auto While(ProgressionManager* self, const std::shared_ptr<bool>& alive, Method method) {
  return [self, alive = std::weak_ptr<bool>(alive), method](const auto&... args) {
    if (!alive.expired())
      (self->*method)(args...);
  };
}

// The value as a float, when the whole text is one.
std::optional<float> Parsed(const std::string& text) {
  float value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // from_chars does not skip blanks, so leading spaces are passed over here.
  while (begin != end && *begin == ' ')
    ++begin;
  const auto [stop, error] = std::from_chars(begin, end, value);
  // Trailing characters fail too: " 12.5" gives 12.5, while "12 ", "12 boards" and an empty text
  // give nothing.
  if (begin == end || error != std::errc() || stop != end)
    return std::nullopt;
  return value;
}

// Labels are optional: one left null is skipped, as Fill does for sliders.
void Write(platform::Text* label, const std::string& text) {
  if (label != nullptr)
    label->text = text;
}

void Fill(std::initializer_list<platform::Slider*> sliders, float value) {
  for (platform::Slider* slider : sliders) {
    if (slider != nullptr)
      slider->SetValue(value);
  }
}

}  // namespace

void ProgressionManager::OnStart() {
  // This list has to be filled before GetProgressionData sends it; the one GetData sends is set
  // where it is declared.
  defualtDataKeys = DefaultDataKeys();
  GetData();
  GetProgressionData();
  GetEngine().TournamentPlatform().GetCurrentPlayer(
      While(this, alive_, &ProgressionManager::OnPlayer),
      While(this, alive_, &ProgressionManager::OnFailure));
}

void ProgressionManager::OnPlayer(const platform::PlayerInfo& player) {
  nameplayer = player.displayName;
  Write(playernmame, nameplayer);
  playerAvatarUrl = player.avatarUrl;
  // A player without a picture keeps the placeholder; there is nothing to fetch.
  if (!playerAvatarUrl.empty())
    StartTask(LoadImageFromURL(this, playerAvatarUrl));
}

void ProgressionManager::GetData() {
  GetEngine().TournamentPlatform().GetProgressionData(
      ProgressionUpdater::kCustomNamespace, keys,
      While(this, alive_, &ProgressionManager::OnReceivedData),
      While(this, alive_, &ProgressionManager::OnReceivedDataFail));
}

void ProgressionManager::GetProgressionData() {
  GetEngine().TournamentPlatform().GetProgressionData(
      ProgressionUpdater::kDefaultNamespace, defualtDataKeys,
      While(this, alive_, &ProgressionManager::OnSuccessDefault),
      While(this, alive_, &ProgressionManager::OnFailure));
}

void ProgressionManager::OnReceivedData(const platform::ProgressionValues& data) {
  platform::Log::Info("Success");
  for (const auto& [key, v] : data) {
    platform::Log::Info("Progression default player data key: " + key + ", value: " + v);
    if (key != "completedboards")
      continue;
    // Every goal first gets its plain count, which stays when the value is not a number; reached
    // goals are then overwritten. With "25" the 10 and 20 labels read "Completed" and the 50 label
    // "25 / 50".
    Write(completedboards10, v + " / 10");
    Write(completedboards20, v + " / 20");
    Write(secondcompletedboards10, v + " / 10");
    Write(secondcompletedboards20, v + " / 20");
    Write(completedboards50, v + " / 50");
    Write(completedboards100, v + " / 100");
    Write(completedboards150, v + " / 150");
    const std::optional<float> n = Parsed(v);
    if (!n)
      continue;
    // The raw count goes to each slider, unscaled by its goal.
    Fill({completedboards10slider, completedboards20slider, secondcompletedboards10slider,
          secondcompletedboards20slider, completedboards50slider, completedboards100slider,
          completedboards150slider},
         *n);
    if (*n >= 10) {
      Write(completedboards10, "Completed");
      Write(secondcompletedboards10, "Completed");
    }
    if (*n >= 20) {
      Write(completedboards20, "Completed");
      Write(secondcompletedboards20, "Completed");
    }
    if (*n >= 50)
      Write(completedboards50, "Completed");
    if (*n >= 100)
      Write(completedboards100, "Completed");
    if (*n >= 150)
      Write(completedboards150, "Completed");
  }
}

void ProgressionManager::OnReceivedDataFail(const std::string& reason) {
  platform::Log::Warning("Fail: " + reason);
}

void ProgressionManager::OnSuccessDefault(const platform::ProgressionValues& data) {
  // Merges, so a key absent from this answer keeps its earlier value.
  for (const auto& entry : data)
    defaultProgressionData.insert_or_assign(entry.first, entry.second);
  hasRevievedDefaultData = true;
  for (const auto& [key, v] : data) {
    platform::Log::Info("Progression default player data key: " + key + ", value: " + v);
    if (key == "cash_games_won") {
      Write(cashwon20, v + " / 20");
      Write(cashwon100, v + " / 100");
      Write(cashwon5, v + " / 5");
      // Same scheme as the board goals: "20" completes the 5 and 20 goals and leaves "20 / 100".
      if (const std::optional<float> n = Parsed(v)) {
        Fill({cashslider20, cashslider100, cashslider5}, *n);
        if (*n >= 5)
          Write(cashwon5, "Completed");
        if (*n >= 20)
          Write(cashwon20, "Completed");
        if (*n >= 100)
          Write(cashwon100, "Completed");
      }
    } else if (key == "games_won") {
      Write(gaemswoon, v + " / 100");
      Write(gaemswoonten, v + " / 10");
      Write(gaemswoonten2, v + " / 10");
      if (const std::optional<float> n = Parsed(v)) {
        Fill({gameswon, gameswonten, gameswonten2}, *n);
        if (*n >= 100)
          Write(gaemswoon, "Completed");
        if (*n >= 10) {
          Write(gaemswoonten, "Completed");
          Write(gaemswoonten2, "Completed");
        }
      }
    } else if (key == "player_level") {
      Write(Playerleveltext, "Level " + v);
    }
  }
}

void ProgressionManager::OnFailure(const std::string& message) {
  platform::Log::Info(message);
}

void ProgressionManager::OnCloseButtonClicked() {
  GetEngine().TournamentPlatform().ReturnToPlatform();
}

// The URL is taken by value so the coroutine frame owns a copy that lasts across its suspensions.
platform::Task ProgressionManager::LoadImageFromURL(ProgressionManager* self, std::string url) {
  platform::ImageDownloader* downloads = self->GetEngine().Downloads();
  if (downloads == nullptr) {
    platform::Log::Error("Failed to load image from URL: no image downloads on this system");
    co_return;
  }
  const std::shared_ptr<platform::ImageRequest> request = downloads->Download(url);
  // Checks once per frame; picture and error are read only after done is set.
  while (!request->done.load())
    co_await platform::NextFrame();
  if (!request->picture) {
    platform::Log::Error("Failed to load image from URL: " + request->error);
    co_return;
  }
  if (self->rawImage == nullptr)
    co_return;
  self->rawImage->texture = request->picture;
  platform::Node& node = self->rawImage->GetNode();
  // Keeps the height and fits the width to the picture: 200 by 100 pixels at height 50 becomes 100
  // wide.
  const float height = node.sizeDelta.y;
  node.Resize({static_cast<float>(request->picture->width) /
                   static_cast<float>(request->picture->height) * height,
               height});
}
