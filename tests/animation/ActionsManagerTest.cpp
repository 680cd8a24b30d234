/*
 * Checks two helpers: reading an enum member from text with a fallback, and running a callback
 * that may be empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "animation/ActionsManager.h"
#include "animation/Enums.h"

namespace {

using CardColor = Enums::CardColor;
using CardValue = Enums::CardValue;
using LerpType = Enums::LerpType;

TEST(ActionsManagerTest, ToEnumReadsAMemberByName) {
  struct Case {
    const char* text;
    bool ignoreCase;
    CardColor expected;
  };
  // The fallback is diamonds, so a row expecting it is a miss: "Hearts" misses only while case
  // counts, and neither the shorter "heart" nor the longer "heartsx" passes for hearts.
  const Case cases[] = {
      {"hearts", false, CardColor::hearts},    {"Hearts", true, CardColor::hearts},
      {"SPADES", true, CardColor::spades},     {"Hearts", false, CardColor::diamonds},
      {"", true, CardColor::diamonds},         {"heart", true, CardColor::diamonds},
      {"heartsx", false, CardColor::diamonds}, {"clubs", false, CardColor::clubs},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ActionsManager::ToEnum(c.text, CardColor::diamonds, c.ignoreCase), c.expected)
        << '"' << c.text << '"';
  }
  EXPECT_EQ(ActionsManager::ToEnum("queen", CardValue::Ace, true), CardValue::Queen);
  // The fallback differs from the expected member, so berp can only have come from the text.
  EXPECT_EQ(ActionsManager::ToEnum("berp", LerpType::hermite, false), LerpType::berp);
}

TEST(ActionsManagerTest, RunActionRunsAPresentCallbackWithItsArgumentsAndSkipsAnAbsentOne) {
  std::string seen;
  ActionsManager::RunAction(std::function<void()>([&] { seen += "none;"; }));
  ActionsManager::RunAction(std::function<void(int)>([&](int a) { seen += std::to_string(a); }), 7);
  ActionsManager::RunAction(
      std::function<void(const std::string&, float)>([&](const std::string& a, float b) {
        seen += ";" + a + std::to_string(static_cast<int>(b));
      }),
      "x", 2.0f);
  EXPECT_EQ(seen, "none;7;x2");

  // Calling an empty std::function throws std::bad_function_call, so these calls pass only if each
  // callback is tested first; the unchanged text shows nothing ran.
  ActionsManager::RunAction(std::function<void()>());
  ActionsManager::RunAction(std::function<void(int)>(), 1);
  ActionsManager::RunAction(std::function<void(int, int)>(), 1, 2);
  EXPECT_EQ(seen, "none;7;x2");
}

}  // namespace
