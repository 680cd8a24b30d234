/*
 * Keeps a copy of the player's progression values and sends changed counts back. OnStart asks for
 * both namespaces, and the values of each can be read only once its answer has been stored. A
 * finished board is counted in three steps: BoardFinishesItself sets the amount, setsnowball
 * queues the new total and UpdateProgressionData sends the queue. The middle step does nothing
 * until the custom data has arrived.
 */
#include "progression/ProgressionUpdater.h"

#include <charconv>
#include <limits>

#include "animation/Messages.h"
#include "platform/Engine.h"
#include "platform/Log.h"

// Both this class and ProgressionManager request these keys. cash_games_won, games_won and
// player_level must stay in the list, as ProgressionManager fills widgets from them.
std::vector<std::string> DefaultDataKeys() {
  return {"games_played",   "cash_games_played",   "games_won",
          "cash_games_won", "best_score_lifetime", "average_score",
          "player_level",   "arenix_level",        "install_date"};
}

namespace {

// Guards against answers that come after the updater is destroyed: the weak pointer has expired by
// then and the call is skipped.
template <typename Method>
auto While(ProgressionUpdater* self, const std::shared_ptr<bool>& alive, Method method) {
  return [self, alive = std::weak_ptr<bool>(alive), method](const auto&... args) {
    if (!alive.expired())
      (self->*method)(args...);
  };
}

}  // namespace

void ProgressionUpdater::OnStart() {
  defualtDataKeys = DefaultDataKeys();
  customDataKeys = {"completedboards"};
  GetProgressionData();
}

void ProgressionUpdater::GetProgressionData() {
  platform::Tournament& platform = GetEngine().TournamentPlatform();
  platform.GetProgressionData(kDefaultNamespace, defualtDataKeys,
                              While(this, alive_, &ProgressionUpdater::OnSuccessDefault),
                              While(this, alive_, &ProgressionUpdater::OnFailure));
  platform.GetProgressionData(kCustomNamespace, customDataKeys,
                              While(this, alive_, &ProgressionUpdater::OnSuccessCustom),
                              While(this, alive_, &ProgressionUpdater::OnFailure));
}

void ProgressionUpdater::OnSuccessDefault(const platform::ProgressionValues& data) {
  for (const auto& entry : data)
    defaultProgressionData.insert_or_assign(entry.first, entry.second);
  hasRevievedDefaultData = true;
}

void ProgressionUpdater::OnSuccessCustom(const platform::ProgressionValues& data) {
  for (const auto& entry : data)
    customProgressionData.insert_or_assign(entry.first, entry.second);
  hasRecievedCustomData = true;
}

// An unknown namespace counts as not received, so GetData never reads the wrong map for it.
bool ProgressionUpdater::HasRecievedProgressionData(const std::string& nameSpace) const {
  return (nameSpace == kDefaultNamespace && hasRevievedDefaultData) ||
         (nameSpace == kCustomNamespace && hasRecievedCustomData);
}

std::optional<std::string> ProgressionUpdater::GetData(const std::string& nameSpace,
                                                       const std::string& key) const {
  if (!HasRecievedProgressionData(nameSpace))
    return std::nullopt;
  const platform::ProgressionValues& data =
      nameSpace == kDefaultNamespace ? defaultProgressionData : customProgressionData;
  const auto found = data.find(key);
  if (found == data.end())
    return std::nullopt;
  return found->second;
}

void ProgressionUpdater::SetData(const std::string& key, int value) {
  customProgressionUpdates.insert_or_assign(key, value);
}

void ProgressionUpdater::IncrementProgressionInt(const std::string& key, int amount) {
  // Before the answer, a missing key would read as 0 and the player's real count would be replaced
  // by the bare amount.
  if (!HasRecievedProgressionData(kCustomNamespace))
    return;
  // The platform answers only the keys it holds: a player's first board starts the count.
  const std::string value = GetData(kCustomNamespace, key).value_or(std::string("0"));
  // A count that is not a whole number, or that the board would push past the largest, is left
  // as the platform has it: sending a guess would lose the player's real count.
  int count = 0;
  // The number must span the whole text: "12" passes, while "12.5", " 12" and an empty text do
  // not.
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
  if (error != std::errc() || end != value.data() + value.size()) {
    platform::Log::Warning("Progression value " + key + " is not a whole number: \"" + value +
                           "\"; left as it is");
    return;
  }
  // Tested by subtraction, since count + amount could itself overflow. With amount 1 the largest
  // int is refused and the one below it accepted.
  if ((amount > 0 && count > std::numeric_limits<int>::max() - amount) ||
      (amount < 0 && count < std::numeric_limits<int>::min() - amount)) {
    platform::Log::Warning("Progression value " + key + " would overflow; left as it is");
    return;
  }
  // Queues the new total, not the difference: a count of 7 and an amount of 1 queue 8.
  SetData(key, count + amount);
}

void ProgressionUpdater::setsnowball() {
  IncrementProgressionInt("completedboards", trickshotscore);
}

void ProgressionUpdater::UpdateProgressionData() {
  platform::ProgressionValues values;
  for (const auto& [key, value] : customProgressionUpdates)
    values[key] = std::to_string(value);
  GetEngine().TournamentPlatform().UpdateProgressionData(
      kCustomNamespace, std::move(values),
      While(this, alive_, &ProgressionUpdater::OnSuccessUpdate),
      While(this, alive_, &ProgressionUpdater::OnFailure));
}

void ProgressionUpdater::OnSuccessUpdate() {
  platform::Log::Info("Successfully updated custom progression data");
  // Cleared only on success, so values from a failed update stay queued for the next call.
  customProgressionUpdates.clear();
}

void ProgressionUpdater::OnFailure(const std::string& message) {
  platform::Log::Info(message);
}

void ProgressionUpdater::BoardFinishesItself() {
  trickshotscore = 1;
}

const platform::MessageTable* ProgressionUpdater::Messages() const {
  // Built on the first call and shared by all instances; being static, it outlives the returned
  // pointer's use.
  static const auto table = platform::MessageTable::Of<ProgressionUpdater>({
      {msg::BoardFinishesItself, &ProgressionUpdater::BoardFinishesItself},
  });
  return &table;
}
