/*
 * Keeps players, matches, submissions and progression in SQL, with one transaction per public
 * call; a write that throws or returns before Commit is rolled back. Writes for an existing player
 * lock that player's row first, which puts them in a queue and makes the balance they read
 * dependable. A submission starts as pending, is leased to a worker by Claim, and gets its verdict
 * from Finish. SettleMatches pays a cash match's prize once none of its submissions is pending.
 */
#include "arena/SqlStorage.h"

#include <utility>

#include "arena/SecureRandom.h"
#include "platform/local/MatchCode.h"

namespace arena {
namespace {

// MatchFrom reads these by position, so a column added or moved here must change there too.
constexpr std::string_view kMatchColumns =
    "id, code, seed, kind, length_s, fee, prize, opens_at, closes_at";

Match MatchFrom(const SqlRow& row) {
  Match match;
  match.id = row.Int(0);
  match.code = row.Text(1);
  match.seed = static_cast<std::uint32_t>(row.Int(2));
  match.kind = row.Text(3);
  match.lengthSeconds = static_cast<int>(row.Int(4));
  match.fee = row.Int(5);
  match.prize = row.Int(6);
  match.opensAt = row.Int(7);
  match.closesAt = row.Int(8);
  return match;
}

// Expects the order of kStateColumns. The verified score is read with MaybeInt so that a
// submission without one differs from one verified at 0.
SubmissionState StateFrom(const SqlRow& row) {
  return {row.Int(0), row.Text(1), row.Int(2), row.MaybeInt(3), row.Text(4)};
}

constexpr std::string_view kStateColumns = "id, status, score, verified_score, reason";

// Joins fixed pieces of SQL, such as column lists and the database's lock clause; values go in as
// parameters instead.
std::string Statement(std::string_view a, std::string_view b = "", std::string_view c = "",
                      std::string_view d = "") {
  std::string text(a);
  text.append(b).append(c).append(d);
  return text;
}

// Locks the player's row for the rest of the transaction and returns its balance.
std::int64_t LockPlayer(SqlDatabase& db, SqlTransaction& tx, std::int64_t player) {
  // Another write for the same player waits here until this transaction ends, so two calls cannot
  // both spend the same balance.
  const SqlResult found =
      tx.Run(Statement("SELECT balance FROM players WHERE id = $1", db.LockRows()), {player});
  if (found.rows.empty())
    throw Refused(Refused::Why::notFound, "That player does not exist.");
  return found.rows[0].Int(0);
}

// Leaves a missing match to the caller: CreateMatch wants the code to be free, while RequireMatch
// turns its absence into a refusal.
std::optional<Match> FindMatch(SqlTransaction& tx, const std::string& code) {
  const SqlResult found =
      tx.Run(Statement("SELECT ", kMatchColumns, " FROM matches WHERE code = $1"), {code});
  if (found.rows.empty())
    return std::nullopt;
  return MatchFrom(found.rows[0]);
}

Match RequireMatch(SqlTransaction& tx, const std::string& code) {
  std::optional<Match> match = FindMatch(tx, code);
  if (!match)
    throw Refused(Refused::Why::notFound, "There is no match with the code " + code + ".");
  return *match;
}

// Reads within the caller's transaction, so Rename gets back the name it has just written and not
// yet committed.
Player ReadPlayer(SqlTransaction& tx, std::int64_t player) {
  const SqlResult found = tx.Run("SELECT id, name, balance FROM players WHERE id = $1", {player});
  if (found.rows.empty())
    throw Refused(Refused::Why::notFound, "That player does not exist.");
  return {found.rows[0].Int(0), found.rows[0].Text(1), found.rows[0].Int(2)};
}

// Joins the player (whose row is locked) to the match, taking the fee once.
std::int64_t Enter(SqlTransaction& tx, std::int64_t player, std::int64_t balance,
                   const Match& match, std::int64_t now) {
  const SqlResult joined =
      tx.Run("SELECT 1 FROM entries WHERE match_id = $1 AND player_id = $2", {match.id, player});
  // Comes before the closing and balance checks, so joining again costs nothing and still succeeds
  // after the close or with an empty balance.
  if (!joined.rows.empty())
    return balance;
  // The closing second is already too late: with closesAt 4600 a player can enter at 4599 but not
  // at 4600.
  if (now >= match.closesAt)
    throw Refused(Refused::Why::conflict, "The match " + match.code + " is closed.");
  if (balance < match.fee) {
    throw Refused(Refused::Why::conflict, "The entry fee is " + std::to_string(match.fee) +
                                              " and the balance only " + std::to_string(balance) +
                                              ".");
  }
  tx.Run("INSERT INTO entries (match_id, player_id, joined_at) VALUES ($1, $2, $3)",
         {match.id, player, now});
  if (match.fee != 0) {
    tx.Run("UPDATE players SET balance = balance - $1 WHERE id = $2", {match.fee, player});
  }
  // Worked out instead of read again, which holds because the caller locked the row: 1000 with a
  // fee of 100 leaves 900.
  return balance - match.fee;
}

}  // namespace

// The database must arrive with its schema in place; nothing in this class creates a table.
SqlStorage::SqlStorage(std::unique_ptr<SqlDatabase> database) : database_(std::move(database)) {}

Player SqlStorage::CreatePlayer(const std::string& name, const std::string& tokenHash,
                                std::int64_t now) {
  const std::unique_ptr<SqlTransaction> tx = database_->Begin(true);
  const SqlResult made = tx->Run(
      "INSERT INTO players (name, token_hash, balance, created_at) VALUES ($1, $2, $3, $4) "
      "RETURNING id",
      {name, tokenHash, kStartingBalance, now});
  tx->Commit();
  // Built from the values just inserted; only the id had to come from the database.
  return {made.rows.at(0).Int(0), name, kStartingBalance};
}

std::optional<Player> SqlStorage::PlayerByToken(const std::string& tokenHash) {
  // Reads end without Commit: the transaction's destructor closes it, and there is nothing to
  // keep.
  const std::unique_ptr<SqlTransaction> tx = database_->Begin(false);
  const SqlResult found =
      tx->Run("SELECT id, name, balance FROM players WHERE token_hash = $1", {tokenHash});
  if (found.rows.empty())
    return std::nullopt;
  return Player{found.rows[0].Int(0), found.rows[0].Text(1), found.rows[0].Int(2)};
}

Player SqlStorage::Rename(std::int64_t player, const std::string& name) {
  const std::unique_ptr<SqlTransaction> tx = database_->Begin(true);
  // Called for the lock and the existence check; the balance is not needed. Without it, an unknown
  // player would first go through an update that changes no row.
  LockPlayer(*database_, *tx, player);
  tx->Run("UPDATE players SET name = $1 WHERE id = $2", {name, player});
  Player renamed = ReadPlayer(*tx, player);
  tx->Commit();
  return renamed;
}

// Creates a match, enters its creator and returns it with the balance left. A cash match made at
// time 1000 by a player with 1000 closes at 4600, costs 100 and returns 900. The match, the entry
// and the fee are committed together, so a refusal at any point leaves none of them.
std::pair<Match, std::int64_t> SqlStorage::CreateMatch(std::int64_t player, const NewMatch& terms,
                                                       std::int64_t now) {
  const std::unique_ptr<SqlTransaction> tx = database_->Begin(true);
  const std::int64_t balance = LockPlayer(*database_, *tx, player);
  const bool cash = terms.kind == "cash";
  Match match;
  match.kind = terms.kind;
  match.lengthSeconds = terms.lengthSeconds;
  match.fee = cash ? kCashFee : 0;
  match.prize = cash ? kCashPrize : 0;
  match.opensAt = now;
  match.closesAt = now + kMatchOpenSeconds;
  // Refuses before a code is looked for. Enter makes the same check again because it also serves
  // Join.
  if (balance < match.fee) {
    throw Refused(Refused::Why::conflict, "The entry fee is " + std::to_string(match.fee) +
                                              " and the balance only " + std::to_string(balance) +
                                              ".");
  }
  // A code names one match for good, results included; a drawn seed whose code is taken is
  // drawn again (at four billion seeds a kind and length, rarely).
  for (int attempt = 0;; ++attempt) {
    // A given seed is used on the first pass only, and that is enough: if its code is taken, the
    // test below refuses at once and does not draw another.
    match.seed = terms.seed && attempt == 0 ? *terms.seed : RandomSeed();
    // The code follows from seed, length and kind alone. The result is dereferenced unchecked, so
    // the caller must pass a length that EncodeMatchCode can encode.
    match.code = *platform::EncodeMatchCode(
        {match.seed, match.lengthSeconds,
         cash ? platform::MatchKind::cash : platform::MatchKind::practice});
    if (!FindMatch(*tx, match.code))
      break;
    // Without a given seed, the refusal comes after 17 draws, attempts 0 to 16, so the loop cannot
    // run forever.
    if (terms.seed || attempt == 16) {
      throw Refused(Refused::Why::conflict,
                    "A match with the code " + match.code + " exists already.");
    }
  }
  const SqlResult made = tx->Run(
      "INSERT INTO matches (code, seed, kind, length_s, fee, prize, opens_at, closes_at, "
      "created_by) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) RETURNING id",
      {match.code, std::int64_t{match.seed}, match.kind, std::int64_t{match.lengthSeconds},
       match.fee, match.prize, match.opensAt, match.closesAt, player});
  // Enter writes this id into the entry, so the match has to be inserted first.
  match.id = made.rows.at(0).Int(0);
  const std::int64_t left = Enter(*tx, player, balance, match, now);
  tx->Commit();
  return {match, left};
}

std::pair<Match, std::int64_t> SqlStorage::Join(std::int64_t player, const std::string& code,
                                                std::int64_t now) {
  const std::unique_ptr<SqlTransaction> tx = database_->Begin(true);
  const std::int64_t balance = LockPlayer(*database_, *tx, player);
  // The match row is read without a lock: the statements in this class that update a match change
  // only its settled flag and winner, which Enter does not use.
  const Match match = RequireMatch(*tx, code);
  const std::int64_t left = Enter(*tx, player, balance, match, now);
  tx->Commit();
  return {match, left};
}

std::optional<Match> SqlStorage::MatchByCode(const std::string& code) {
  const std::unique_ptr<SqlTransaction> tx = database_->Begin(false);
  return FindMatch(*tx, code);
}

// Stores a score and its recording as a pending submission. The bool in the result is true for a
// new submission and false for a repeat. The repeat is looked up first, then come the match, the
// entry, the deadline and the earlier score, and the first that fails decides the refusal.
Submitted SqlStorage::Submit(std::int64_t player, const std::string& code, const std::string& key,
                             std::int64_t score, const std::string& recording, std::int64_t now) {
  const std::unique_ptr<SqlTransaction> tx = database_->Begin(true);
  LockPlayer(*database_, *tx, player);
  const SqlResult again =
      tx->Run(Statement("SELECT ", kStateColumns,
                        " FROM submissions WHERE player_id = $1 AND idempotency_key = $2"),
              {player, key});
  // A retry with the same key gets the first submission's present state, even after the match has
  // closed. The code, score and recording sent this time are not compared with the stored ones.
  if (!again.rows.empty())
    return {StateFrom(again.rows[0]), false};
  const Match match = RequireMatch(*tx, code);
  if (tx->Run("SELECT 1 FROM entries WHERE match_id = $1 AND player_id = $2", {match.id, player})
          .rows.empty()) {
    throw Refused(Refused::Why::forbidden,
                  "Join the match " + match.code + " before submitting a score to it.");
  }
  // With closesAt 4600 and a grace of 300, a score is taken at 4900 and refused at 4901.
  if (now > match.closesAt + kSubmissionGraceSeconds) {
    throw Refused(Refused::Why::conflict,
                  "The match " + match.code + " closed; it takes no more submissions.");
  }
  // One score per player and match, whatever the key. Two submissions sent at once with different
  // keys cannot both pass, because the second waits for the player's lock and then finds the
  // first.
  if (!tx->Run("SELECT 1 FROM submissions WHERE match_id = $1 AND player_id = $2",
               {match.id, player})
           .rows.empty()) {
    throw Refused(Refused::Why::conflict,
                  "A score was submitted to the match " + match.code + " already.");
  }
  const SqlResult made = tx->Run(
      "INSERT INTO submissions (match_id, player_id, idempotency_key, score, recording, "
      "submitted_at, status) VALUES ($1, $2, $3, $4, $5, $6, 'pending') RETURNING id",
      {match.id, player, key, score, recording, now});
  tx->Commit();
  return {{made.rows.at(0).Int(0), "pending", score, std::nullopt, ""}, true};
}

std::optional<SubmissionState> SqlStorage::Submission(std::int64_t player,
                                                      std::int64_t submission) {
  const std::unique_ptr<SqlTransaction> tx = database_->Begin(false);
  // The player is part of the condition, so someone else's submission looks the same as one that
  // does not exist.
  const SqlResult found = tx->Run(
      Statement("SELECT ", kStateColumns, " FROM submissions WHERE id = $1 AND player_id = $2"),
      {submission, player});
  if (found.rows.empty())
    return std::nullopt;
  return StateFrom(found.rows[0]);
}

std::vector<ResultRow> SqlStorage::Results(std::int64_t match) {
  const std::unique_ptr<SqlTransaction> tx = database_->Begin(false);
  // Verified scores come first, highest on top, and ties go to the earlier submission and then the
  // lower id. SettleMatches picks its winner by the same order; change both together, or the prize
  // may go to a player who is not ranked first.
  const SqlResult found = tx->Run(
      "SELECT s.player_id, p.name, s.score, s.verified_score, s.submitted_at, s.status, "
      "s.reason FROM submissions s JOIN players p ON p.id = s.player_id WHERE s.match_id = $1 "
      "ORDER BY CASE s.status WHEN 'verified' THEN 0 ELSE 1 END, s.verified_score DESC, "
      "s.submitted_at, s.id",
      {match});
  std::vector<ResultRow> rows;
  int rank = 0;
  for (const SqlRow& row : found.rows) {
    const bool verified = row.Text(5) == "verified";
    // Equal scores do not share a rank: two verified scores of 500 get 1 and 2. Pending and
    // rejected rows get rank 0 and show the score the player claimed, not a verified one.
    rows.push_back({verified ? ++rank : 0, row.Int(0), row.Text(1),
                    verified ? row.Int(3) : row.Int(2), row.Int(4), row.Text(5), row.Text(6)});
  }
  return rows;
}

Stats SqlStorage::PlayerStats(std::int64_t player) {
  const std::unique_ptr<SqlTransaction> tx = database_->Begin(false);
  Stats stats;
  // Played: a score was submitted, whatever its verdict; a match only joined was not played.
  stats.matchesPlayed =
      tx->Run("SELECT COUNT(*) FROM submissions WHERE player_id = $1", {player}).rows.at(0).Int(0);
  // The winner is written by SettleMatches, so a win counts only after settlement, and practice
  // matches, which it does not select, add none. SUM over no rows is NULL, hence the COALESCE.
  const SqlResult won = tx->Run(
      "SELECT COUNT(*), COALESCE(SUM(prize), 0) FROM matches WHERE winner_id = $1", {player});
  stats.matchesWon = won.rows.at(0).Int(0);
  stats.totalPrizes = won.rows.at(0).Int(1);
  stats.bestScore = tx->Run(
                          "SELECT COALESCE(MAX(verified_score), 0) FROM submissions WHERE "
                          "player_id = $1 AND status = 'verified'",
                          {player})
                        .rows.at(0)
                        .Int(0);
  return stats;
}

std::map<std::string, std::string> SqlStorage::Values(std::int64_t player, const std::string& space,
                                                      const std::vector<std::string>& keys) {
  const std::unique_ptr<SqlTransaction> tx = database_->Begin(false);
  std::map<std::string, std::string> values;
  for (const std::string& key : keys) {
    const SqlResult found =
        tx->Run("SELECT value FROM progression WHERE player_id = $1 AND space = $2 AND item = $3",
                {player, space, key});
    // A key with nothing stored is left out of the map, so the caller can tell it from an empty
    // value.
    if (!found.rows.empty())
      values[key] = found.rows[0].Text(0);
  }
  return values;
}

// Merges the given values into the space and returns the whole of it: with a=1 and b=2 stored,
// putting b=3 gives a=1 and b=3. Keys that are not mentioned stay as they were.
std::map<std::string, std::string> SqlStorage::PutValues(
    std::int64_t player, const std::string& space,
    const std::map<std::string, std::string>& values) {
  const std::unique_ptr<SqlTransaction> tx = database_->Begin(true);
  // Keeps two writes for one player from interleaving, so the map returned is what this call left
  // behind.
  LockPlayer(*database_, *tx, player);
  for (const auto& [key, value] : values) {
    tx->Run(
        "INSERT INTO progression (player_id, space, item, value) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (player_id, space, item) DO UPDATE SET value = excluded.value",
        {player, space, key, value});
  }
  const SqlResult all = tx->Run(
      "SELECT item, value FROM progression WHERE player_id = $1 AND space = $2", {player, space});
  tx->Commit();
  std::map<std::string, std::string> after;
  for (const SqlRow& row : all.rows)
    after[row.Text(0)] = row.Text(1);
  return after;
}

std::optional<Job> SqlStorage::Claim(const std::string& worker, std::int64_t now,
                                     std::int64_t leaseUntil) {
  const std::unique_ptr<SqlTransaction> tx = database_->Begin(true);
  // The random part makes each claim distinct even when the same worker takes the same job again,
  // so a verdict from its earlier lease no longer matches.
  const std::string claim = worker + "/" + RandomHex(8);
  // Choosing and leasing are one statement: the lowest pending id whose lease has run out is
  // taken, and rows another claim has locked are passed over. A lease until 160 still holds at 160
  // and is free at 161, so a job whose worker died comes back by itself, with its attempts one
  // higher.
  const SqlResult taken = tx->Run(
      Statement("UPDATE submissions SET claimed_by = $1, lease_until = $2, attempts = attempts "
                "+ 1 WHERE id = (SELECT id FROM submissions WHERE status = 'pending' AND "
                "lease_until < $3 ORDER BY id LIMIT 1",
                database_->LockRowsSkipLocked(),
                ") RETURNING id, score, recording, match_id, attempts"),
      {claim, leaseUntil, now});
  if (taken.rows.empty())
    return std::nullopt;
  Job job;
  job.submission = taken.rows[0].Int(0);
  job.claim = claim;
  job.score = taken.rows[0].Int(1);
  job.recording = taken.rows[0].Text(2);
  job.attempts = static_cast<int>(taken.rows[0].Int(4));
  const SqlResult match = tx->Run(
      Statement("SELECT ", kMatchColumns, " FROM matches WHERE id = $1"), {taken.rows[0].Int(3)});
  // If the match row were missing, at() would throw before Commit, and the lease and the raised
  // attempt count would be undone.
  job.match = MatchFrom(match.rows.at(0));
  tx->Commit();
  return job;
}

// Records a verdict and returns whether it counted. Both updates require the submission to be
// pending and still under this job's claim, so a second verdict, or one from a worker whose job
// was claimed again, changes no row and gives false. A lease that ran out but was not taken over
// is still accepted.
bool SqlStorage::Finish(const Job& job, const Verdict& verdict, std::int64_t now) {
  const std::unique_ptr<SqlTransaction> tx = database_->Begin(true);
  const SqlResult done =
      verdict.verified
          ? tx->Run(
                "UPDATE submissions SET status = 'verified', verified_score = $1, reason = '', "
                "decided_at = $2, lease_until = 0 WHERE id = $3 AND status = 'pending' AND "
                "claimed_by = $4",
                {verdict.verifiedScore, now, job.submission, job.claim})
          : tx->Run(
                "UPDATE submissions SET status = 'rejected', reason = $1, decided_at = $2, "
                "lease_until = 0 WHERE id = $3 AND status = 'pending' AND claimed_by = $4",
                {verdict.reason, now, job.submission, job.claim});
  tx->Commit();
  return done.affected == 1;
}

// Pays the prizes of cash matches that are due and returns how many matches it settled, at most 50
// a call, so a full 50 may mean that more are waiting. Payment and settled flag are committed
// together, so a failure leaves neither and a later call can start over.
int SqlStorage::SettleMatches(std::int64_t now) {
  const std::unique_ptr<SqlTransaction> tx = database_->Begin(true);
  // A match is due only when the submission grace and the further delay have both passed and no
  // submission is pending; one still waiting for its verdict could turn out to be the best.
  // Matches locked by another settling process are passed over.
  const SqlResult due = tx->Run(
      Statement("SELECT id, prize FROM matches WHERE kind = 'cash' AND settled = 0 AND "
                "closes_at < $1 AND NOT EXISTS (SELECT 1 FROM submissions s WHERE s.match_id = "
                "matches.id AND s.status = 'pending') ORDER BY id LIMIT 50",
                database_->LockRowsSkipLocked()),
      {now - kSubmissionGraceSeconds - kSettleDelaySeconds});
  for (const SqlRow& match : due.rows) {
    const SqlResult best = tx->Run(
        "SELECT player_id FROM submissions WHERE match_id = $1 AND status = 'verified' ORDER BY "
        "verified_score DESC, submitted_at, id LIMIT 1",
        {match.Int(0)});
    // 0 stands for no winner, when no submission was verified; the match is still marked settled,
    // so it is not picked up again.
    const std::int64_t winner = best.rows.empty() ? 0 : best.rows[0].Int(0);
    if (winner != 0) {
      // Adds to the stored balance instead of writing a computed one, so a fee taken by another
      // transaction in the meantime is not lost.
      tx->Run("UPDATE players SET balance = balance + $1 WHERE id = $2", {match.Int(1), winner});
    }
    tx->Run("UPDATE matches SET settled = 1, winner_id = $1 WHERE id = $2", {winner, match.Int(0)});
  }
  tx->Commit();
  return static_cast<int>(due.rows.size());
}

}  // namespace arena
