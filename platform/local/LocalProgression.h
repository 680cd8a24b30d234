#pragma once

#include <string>
#include <vector>

#include "platform/Tournament.h"

struct sqlite3;

// The progression the embedded platform keeps for its one player, in the records' file. Its
// statistics ("DefaultPlayerData") are worked out from the submissions each time they are read,
// so they can never disagree with the results; the game's own values ("PlayerData") are kept as
// the game sent them.
namespace platform {

class LocalProgression {
 public:
  static constexpr const char* kDefaultData = "DefaultPlayerData";
  static constexpr const char* kPlayerData = "PlayerData";

  explicit LocalProgression(sqlite3* db) : db_(db) {}

  // The keys of `keys` the namespace knows; false, with the reason, for an unknown namespace or
  // a file that refuses.
  bool Read(const std::string& nameSpace, const std::vector<std::string>& keys,
            ProgressionValues& values, std::string& error) const;
  // Only "PlayerData" takes writes; all the values in one transaction.
  bool Update(const std::string& nameSpace, const ProgressionValues& values, std::string& error);

 private:
  ProgressionValues Statistics() const;

  sqlite3* db_;
};

}  // namespace platform
