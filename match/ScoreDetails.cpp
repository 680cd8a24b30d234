/*
 * Turns the match's ledger into a scrolling list with a total. Show copies the scoring lines and
 * rewinds the list, Scroll and the drag handlers move first_, and Fill writes the lines from
 * first_ on into a fixed set of rows. Since the list is a copy, amounts booked while it is open
 * appear at the next Show.
 */
#include "match/ScoreDetails.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>
#include <utility>

#include "platform/Node.h"

namespace {

// "hearts_Queen" as a card's corner shows it: "Q♥".
std::string CardName(const std::string& name) {
  // For "hearts_Queen" the bar is at 6: the suit is what precedes it, the rank what follows. A
  // name without a bar is returned as it is.
  const std::size_t bar = name.find('_');
  if (bar == std::string::npos)
    return name;
  static constexpr std::pair<std::string_view, std::string_view> kRanks[] = {
      {"Ace", "A"},  {"Two", "2"},   {"Three", "3"}, {"Four", "4"}, {"Five", "5"},
      {"Six", "6"},  {"Seven", "7"}, {"Eight", "8"}, {"Nine", "9"}, {"Ten", "10"},
      {"Jack", "J"}, {"Queen", "Q"}, {"King", "K"}};
  static constexpr std::pair<std::string_view, std::string_view> kSuits[] = {
      {"clubs", "\u2663"}, {"diamonds", "\u2666"}, {"hearts", "\u2665"}, {"spades", "\u2660"}};
  const std::string_view suit = std::string_view(name).substr(0, bar);
  const std::string_view rank = std::string_view(name).substr(bar + 1);
  // The rank is assigned and the suit appended, so the rank loop has to run first. If neither word
  // is known the text stays empty and the raw name is shown.
  std::string text;
  for (const auto& [word, shown] : kRanks) {
    if (word == rank)
      text = shown;
  }
  for (const auto& [word, shown] : kSuits) {
    if (word == suit)
      text += shown;
  }
  return text.empty() ? name : text;
}

// "Tableau3" is the fourth column to a player; the foundations are one place to them.
std::string PileName(const std::string& pile) {
  // "Tableau" is 7 characters, so "Tableau3" yields 3 and then "column 4". The size check keeps a
  // bare "Tableau" from reaching stoi, which throws on an empty string.
  if (pile.starts_with("Tableau") && pile.size() > 7)
    return "column " + std::to_string(std::stoi(pile.substr(7)) + 1);
  if (pile.starts_with("Foundation"))
    return "foundation";
  std::string name = pile;
  if (!name.empty())
    name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return name;
}

// Only the plus is added by hand: to_string writes the minus itself, and zero gets no sign.
std::string Signed(int amount) {
  return (amount > 0 ? "+" : "") + std::to_string(amount);
}

}  // namespace

std::string ScoreDetails::Describe(const LedgerLine& line) {
  const ScoreReason& reason = line.reason;
  if (reason.from == "time bonus")
    return "Time bonus";
  if (reason.from == "recycle")
    return "Stock recycled";
  if (reason.from == "undo")
    return "Move " + std::to_string(line.move) + " undone";
  if (reason.to == "turned over")
    return CardName(reason.card) + " turned over";
  return CardName(reason.card) + "  " + PileName(reason.from) + " to " + PileName(reason.to);
}

void ScoreDetails::Show() {
  lines_.clear();
  if (const MatchStatistics* stats = MatchStatistics::instance()) {
    // Moves that scored nothing say nothing of the score.
    for (const LedgerLine& line : stats->Ledger()) {
      if (line.amount != 0)
        lines_.push_back(line);
    }
  }
  first_ = 0;
  GetNode().SetActive(true);
  Fill();
}

void ScoreDetails::Hide() {
  GetNode().SetActive(false);
}

void ScoreDetails::Scroll(int lines) {
  // The last allowed first line: 12 lines in 8 rows give 4, and a list shorter than the rows gives
  // 0. The sizes are cast before subtracting because unsigned values would wrap round instead of
  // going negative.
  const int last = std::max(0, static_cast<int>(lines_.size()) - static_cast<int>(rows.size()));
  first_ = std::clamp(first_ + lines, 0, last);
  Fill();
}

void ScoreDetails::OnDragBegin(const platform::PointerEvent&) {
  dragged_ = 0;
}

void ScoreDetails::OnDrag(const platform::PointerEvent& e) {
  // Screen pixels to the list's units, so a line scrolls by a line's height on any window and in
  // a panel scaled to fit it.
  const float lossy = GetNode().LossyScale().y;
  const float scale = lossy > 0 ? lossy : 1;
  dragged_ += e.delta.y / scale;
  // The cast drops the fraction towards zero, so both directions behave alike. With rows of 70, a
  // drag of 150 scrolls 2 lines and keeps 10 for the next event, so slow drags still add up.
  const int lines = static_cast<int>(dragged_ / rowHeight);
  if (lines != 0) {
    dragged_ -= static_cast<float>(lines) * rowHeight;
    Scroll(lines);  // dragged up, the list moves up: later lines come into sight
  }
}

// The total is summed over the whole list, not just the rows in sight, so scrolling never changes
// it. Rows past the end are blanked, which clears what an earlier, longer list left there.
void ScoreDetails::Fill() {
  int sum = 0;
  for (const LedgerLine& line : lines_)
    sum += line.amount;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::size_t index = static_cast<std::size_t>(first_) + i;
    const bool shown = index < lines_.size();
    rows[i].what->text = shown ? Describe(lines_[index]) : "";
    rows[i].amount->text = shown ? Signed(lines_[index].amount) : "";
  }
  if (total != nullptr)
    total->text = "Total " + std::to_string(sum);
}
