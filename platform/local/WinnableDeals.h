#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// Whether the lobby's new matches deal only deals shown winnable, and the check that shows it. The
// check comes from the program (the platform cannot see the game's rules): true for a deal shown
// winnable, false for one shown unwinnable, nothing when its budget ran out first. It runs on the
// frame thread, so it must be bounded: a few tries of a few milliseconds each.
namespace platform {

class WinnableDeals {
 public:
  using Check = std::function<std::optional<bool>(std::uint32_t seed)>;
  // A new match tries at most this many fresh seeds for one shown winnable.
  static constexpr int kTries = 8;

  // The choice is kept in the platform's file; a null handle keeps it for this run only.
  explicit WinnableDeals(sqlite3* db);

  void CheckWith(Check check) { check_ = std::move(check); }
  // On unless the player turned it off; without a check nothing is shown, so it is off.
  bool On() const { return check_ != nullptr && on_; }
  bool Offered() const { return check_ != nullptr; }
  // False, with the reason, when the file refuses: the choice still holds for this run.
  bool Set(bool on, std::string& error);

  // A seed from `fresh` for a new match: the first shown winnable while the choice is on, else
  // the last tried; `shown` tells whether it was shown winnable.
  std::uint32_t Pick(const std::function<std::uint32_t()>& fresh, bool& shown) const;
  // What the check shows of the seed's deal; nothing when not known (no check, its budget ran
  // out, or a seed above 32 bits).
  std::optional<bool> Verdict(std::uint64_t seed) const;
  // "The deal was winnable", "The deal cannot be won", or "" when not known.
  static std::string Said(std::optional<bool> verdict);
  // Said of a match whose deal is the last of the tries, none of them shown winnable.
  static constexpr const char* kFallbackSaid =
      "No winnable deal was found in time: this deal may not be winnable";

 private:
  sqlite3* db_;
  Check check_;
  bool on_ = true;
};

}  // namespace platform
