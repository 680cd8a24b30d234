#pragma once

#include <cstdint>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"

// Runs brindle-sim scripts in the test process and reads what their dumps say.

struct Outcome {
  int status;
  std::vector<std::string> dumps;
  std::string error;
  std::uint64_t frame;
};

inline Outcome RunScript(const std::string& script, const ScenarioOptions& options = {}) {
  std::ostringstream out;
  ScenarioRunner runner(options, out);
  std::istringstream in(script);
  Outcome outcome{runner.RunScript(in), {}, runner.Error(), runner.GetEngine().time.frameCount};
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);)
    outcome.dumps.push_back(line);
  return outcome;
}

inline std::string Between(const std::string& text, const std::string& from,
                           const std::string& to) {
  const std::size_t start = text.find(from);
  if (start == std::string::npos)
    return "";
  const std::size_t end = text.find(to, start + from.size());
  return text.substr(start + from.size(), end - start - from.size());
}

// A pile's cards in a dump, by name, bottom first. Card entries hold no arrays, so the pile's
// array ends at the first ']'.
inline std::vector<std::string> CardsIn(const std::string& dump, const std::string& pile) {
  const std::string cards = Between(dump, "\"" + pile + "\":[", "]");
  std::vector<std::string> names;
  for (std::size_t at = cards.find("\"name\":\""); at != std::string::npos;
       at = cards.find("\"name\":\"", at + 1)) {
    const std::size_t start = at + 8;
    names.push_back(cards.substr(start, cards.find('"', start) - start));
  }
  return names;
}

// A number or flag of a dump that a comma follows.
inline std::string Field(const std::string& dump, const std::string& key) {
  return Between(dump, "\"" + key + "\":", ",");
}

// Where a tap on each card of the piles would press, or none for a card out of sight.
struct CardPoint {
  std::string name;
  bool faceUp;
  std::optional<float> x, y;
};
inline std::vector<CardPoint> CardPoints(const std::string& dump) {
  static const std::regex entry(
      R"re(\{"name":"([^"]+)","faceUp":(true|false),"x":([^,]+),"y":([^}]+)\})re");
  const std::string piles = Between(dump, "\"piles\":", "\"zones\":");
  std::vector<CardPoint> points;
  for (auto it = std::sregex_iterator(piles.begin(), piles.end(), entry);
       it != std::sregex_iterator(); ++it) {
    const auto number = [](const std::string& text) -> std::optional<float> {
      if (text == "null")
        return std::nullopt;
      return std::stof(text);
    };
    points.push_back({(*it)[1], (*it)[2] == "true", number((*it)[3]), number((*it)[4])});
  }
  return points;
}
