/*
 * Fills a fixed set of row nodes and a few optional texts from the match results the platform's
 * lobby hands back. OnStart hides what has no data yet and calls Read, whose callback passes the
 * results to Show and schedules another Read while a row still awaits its check. The three ways
 * out share one flag: the first taken sets it, which blocks the others, dims the controls and
 * stops further rereads.
 */
#include "platform/local/ResultsScreen.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {
namespace {

constexpr MessageName kRead{"Read"};

PlatformLobby& PlatformOf(const Component& component) {
  PlatformLobby* lobby = component.GetEngine().TournamentPlatform().Lobby();
  if (lobby == nullptr)
    Log::Fatal("ResultsScreen: the tournament platform has no screens");
  return *lobby;
}

}  // namespace

void ResultsScreen::OnStart() {
  // Hidden before the read, so that this cannot undo what Show puts up if the answer comes at
  // once.
  for (const Row& row : rows)
    row.node->SetActive(false);
  if (watch != nullptr)
    watch->SetActive(false);
  Read();
}

void ResultsScreen::Read() {
  ++reads_;
  // The callback may run after the screen is gone. OnDestroy drops the only shared pointer, so the
  // weak one expires and the callback returns before it touches any member.
  std::weak_ptr<bool> alive = alive_;
  PlatformOf(*this).ReadResults([this, alive](MatchResults results) {
    if (alive.expired())
      return;
    Show(results);
    const bool awaited = std::any_of(results.rows.begin(), results.rows.end(), [](const auto& r) {
      return r.check == "verifying" || r.check == "waiting";
    });
    // The first read makes the count 1 and the limit is 30, so at most 30 rereads follow, about a
    // minute at 2 seconds apart.
    if (awaited && reads_ <= kMostRereads && !leaving_)
      Invoke(kRead, kRereadSeconds);
  });
}

void ResultsScreen::OnUpdate() {
  // On the way out, neither way out does anything more; both look it.
  if (controls != nullptr)
    controls->interactable = !leaving_;
}

const MessageTable* ResultsScreen::Messages() const {
  // Ties the name given to Invoke to the method it should run.
  static const auto table = MessageTable::Of<ResultsScreen>({{kRead, &ResultsScreen::Read}});
  return &table;
}

void ResultsScreen::Show(const MatchResults& results) {
  if (match != nullptr) {
    std::string text = results.isCash ? "Cash match" : "Practice match";
    text += " · " + std::to_string(results.lengthSeconds / 60) + " min";
    if (!results.code.empty())
      text += " · " + results.code;
    match->text = text;
  }
  if (summary != nullptr) {
    summary->text = (results.prize.empty() ? "" : results.prize + " · ") + "Balance " +
                    std::to_string(results.balance) + " coins";
  }
  if (deal != nullptr)
    deal->text = results.deal;
  if (watch != nullptr)
    watch->SetActive(results.winnable);
  // The own row stays in sight even when more scores rank than the list shows.
  std::vector<ResultRow> shown = results.rows;
  // With no row nodes the list is left whole: there is no last slot to give away, and the empty
  // text below still tells whether any results came.
  if (shown.size() > rows.size() && !rows.empty()) {
    const auto own = std::find_if(shown.begin(), shown.end(), [](const auto& r) { return r.own; });
    // With 5 row nodes and the own result at index 7, it takes slot 4 in place of the result there
    // and keeps its real rank. An own result at index 4 or lower stays where it is.
    if (own != shown.end() && own - shown.begin() >= static_cast<std::ptrdiff_t>(rows.size()))
      shown[rows.size() - 1] = *own;
    shown.resize(rows.size());
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    row.node->SetActive(i < shown.size());
    if (i >= shown.size())
      continue;
    const ResultRow& result = shown[i];
    // A rank of 0 marks a result that is not ranked.
    row.rank->text = result.rank > 0 ? std::to_string(result.rank) : "…";
    row.player->text = result.player;
    // An unranked row that says why under its name (verifying, rejected) needs no second word.
    row.score->text =
        result.rank > 0 || !result.check.empty() ? result.score : result.score + " (waiting)";
    // "12-25 06:16": the month, the day and the minute; the year is this one's as a rule.
    row.when->text = result.when.size() >= 16 ? result.when.substr(5, 11) : result.when;
    row.mark->SetActive(result.own);
    if (row.check != nullptr) {
      row.check->text = result.check;
      // Matched by its beginning, so text may follow the word.
      row.check->color = result.check.starts_with("rejected") ? Color{1, 0.62f, 0.55f, 1}
                         : result.check == "verified"         ? Color{0.62f, 0.9f, 0.62f, 1}
                                                              : Color{1, 1, 1, 0.6f};
    }
  }
  if (empty != nullptr)
    empty->GetNode().SetActive(shown.empty());
}

void ResultsScreen::Lobby() {
  if (leaving_)
    return;
  // Set before the call, so a second press does nothing; nothing in this class clears it.
  leaving_ = true;
  PlatformOf(*this).OpenLobby();
}

void ResultsScreen::Menu() {
  if (leaving_)
    return;
  leaving_ = true;
  PlatformOf(*this).LeavePlatform();
}

void ResultsScreen::Watch() {
  // Show activates the node only for a winnable deal, so its state also decides whether this call
  // may go ahead.
  if (leaving_ || watch == nullptr || !watch->ActiveSelf())
    return;
  leaving_ = true;
  PlatformOf(*this).WatchWin();
}

}  // namespace platform
