#pragma once

#include <cstdint>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/PlatformLobby.h"
#include "platform/Tournament.h"
#include "platform/net/ArenaClient.h"
#include "platform/net/Outbox.h"

// The tournament server's answers as the platform's screens and the game read them: a match's
// ranking as the results screen shows it, the player's statistics and stored values as
// progression data.
namespace platform {

struct ResultsInput {
  ArenaMatch match;
  nlohmann::json answer;            // the results call's body; null when it failed
  std::string error;                // why it failed
  std::int64_t player = 0;          // the player's id, for the own row
  std::string name;                 // the player's name, for a score the server does not hold yet
  std::optional<OutboxEntry> mine;  // the player's submission for the match in the outbox
  std::int64_t balance = 0;
  std::time_t now = 0;
};

MatchResults ResultsOf(const ResultsInput& input);

// The server's statistics by the keys the game reads ("games_played", "cash_games_won", …).
ProgressionValues StatisticsOf(const nlohmann::json& stats);
// The text values of a progression answer's "values".
ProgressionValues ValuesOf(const nlohmann::json& answer);

}  // namespace platform
