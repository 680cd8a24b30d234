/*
 * Checks that a match code carries its seed, length and kind both ways, and that text which is no
 * code is refused with a reason. Most tests encode terms, alter the text as a typing player might,
 * and decode it again.
 */
#include "platform/local/MatchCode.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace platform {
namespace {

TEST(MatchCodeTest, EveryMatchReadsBackFromItsCode) {
  for (const std::uint32_t seed :
       {0u, 1u, 14u, 123456789u, std::numeric_limits<std::uint32_t>::max()}) {
    // Both ends of the seed's range are run through each length and kind; a code is eight
    // characters with a dash after the fourth.
    for (const int length : kMatchLengths) {
      for (const MatchKind kind : {MatchKind::practice, MatchKind::cash}) {
        const MatchTerms terms{seed, length, kind};
        const std::optional<std::string> code = EncodeMatchCode(terms);
        ASSERT_TRUE(code);
        EXPECT_EQ(code->size(), 9u) << *code;
        EXPECT_EQ((*code)[4], '-') << *code;
        EXPECT_EQ(DecodeMatchCode(*code).terms, terms) << *code;
      }
    }
  }
}

// Codes are read on other machines and by other builds: this one must always mean this match.
TEST(MatchCodeTest, ACodeMeansTheSameMatchInEveryBuild) {
  EXPECT_EQ(EncodeMatchCode({14, 120, MatchKind::practice}), "P4RX-96C3");
  EXPECT_EQ(DecodeMatchCode("P4RX-96C3").terms, (MatchTerms{14, 120, MatchKind::practice}));
}

TEST(MatchCodeTest, ALengthNoCodeCarriesHasNoCode) {
  EXPECT_FALSE(EncodeMatchCode({7, 90, MatchKind::practice}));
}

TEST(MatchCodeTest, TypedInAnyCaseWithOrWithoutItsDashAndSpaces) {
  const std::string code = *EncodeMatchCode({987654321u, 180, MatchKind::cash});
  std::string lower;
  for (const char c : code)
    lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  // substr(5) skips the dash at index 4, so here a space takes its place.
  std::string spaced = code.substr(0, 4) + " " + code.substr(5);
  for (const std::string& typed : {lower, spaced, code.substr(0, 4) + code.substr(5)})
    EXPECT_EQ(DecodeMatchCode(typed).terms, DecodeMatchCode(code).terms) << typed;
}

TEST(MatchCodeTest, EveryMistypedCharacterIsRefused) {
  const std::string code = *EncodeMatchCode({424242u, 120, MatchKind::practice});
  const std::string alphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
  for (std::size_t at = 0; at < code.size(); ++at) {
    if (code[at] == '-')
      continue;
    for (const char c : alphabet) {
      if (c == code[at])
        continue;
      std::string typed = code;
      typed[at] = c;
      EXPECT_FALSE(DecodeMatchCode(typed).terms) << typed;
    }
  }
}

TEST(MatchCodeTest, WhatIsNoCodeSaysWhy) {
  struct Case {
    const char* text;
    const char* says;
  };
  // The dash is not counted: "ABCD-EFG" has 7 characters.
  for (const Case& c :
       {Case{"ABCD-EFG", "8 characters, not 7"}, Case{"ABCD-EFGHJ", "8 characters, not 9"},
        Case{"ABCD-EFG0", "\"0\" is no character of a match code"},
        Case{"", "8 characters, not 0"}}) {
    const DecodedMatchCode decoded = DecodeMatchCode(c.text);
    EXPECT_FALSE(decoded.terms) << c.text;
    EXPECT_NE(decoded.error.find(c.says), std::string::npos) << decoded.error;
  }
  std::string swapped = *EncodeMatchCode({5u, 60, MatchKind::practice});
  std::swap(swapped[5], swapped[6]);
  // If the two neighbours were equal, the swap would change nothing and the check below would
  // prove nothing.
  ASSERT_NE(swapped, *EncodeMatchCode({5u, 60, MatchKind::practice}));
  EXPECT_NE(DecodeMatchCode(swapped).error.find("mistyped"), std::string::npos) << swapped;
}

}  // namespace
}  // namespace platform
