#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A match as two people tell it each other: eight characters, read aloud and typed on another
// machine, that give the same deal and the same countdown there. Seven carry the match (its seed,
// 32 bits; its length; its kind) and the eighth checks them, so a mistyped character (or, but
// for one pair, two swapped neighbours) is refused before anything starts. The alphabet leaves out
// 0, 1, I and O, which read like one another.
namespace platform {

enum class MatchKind : std::uint8_t { practice, cash };

struct MatchTerms {
  std::uint32_t seed = 0;
  int lengthSeconds = 120;  // one of kMatchLengths
  MatchKind kind = MatchKind::practice;

  friend bool operator==(const MatchTerms&, const MatchTerms&) = default;
};

inline constexpr int kMatchLengths[] = {60, 120, 180, 300};

// "ABCD-EFGH"; nullopt for a length no code carries.
std::optional<std::string> EncodeMatchCode(const MatchTerms& terms);

struct DecodedMatchCode {
  std::optional<MatchTerms> terms;
  std::string error;  // why the text is no code, when `terms` is empty
};

// Letters in either case; spaces and dashes between them are ignored.
DecodedMatchCode DecodeMatchCode(std::string_view text);

}  // namespace platform
