#include "platform/local/LocalTournament.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/DateTime.h"
#include "platform/Log.h"
#include "platform/SqliteFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using namespace sqlite;

constexpr std::int64_t kLocalPlayer = 1;

// The counted states carry the rule that a match counts one score: the index refuses a second.
constexpr const char* kSchema = R"(
PRAGMA foreign_keys = ON;
BEGIN IMMEDIATE;
CREATE TABLE IF NOT EXISTS players (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  music_volume REAL NOT NULL DEFAULT 1 CHECK (music_volume BETWEEN 0 AND 1),
  effects_volume REAL NOT NULL DEFAULT 1 CHECK (effects_volume BETWEEN 0 AND 1));
INSERT OR IGNORE INTO players (id, name) VALUES (1, 'local');
CREATE TABLE IF NOT EXISTS matches (
  id INTEGER PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players (id),
  seed TEXT NOT NULL,
  length_seconds REAL NOT NULL,
  is_cash INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS submissions (
  id INTEGER PRIMARY KEY,
  match_id INTEGER NOT NULL REFERENCES matches (id),
  score TEXT NOT NULL,
  state TEXT NOT NULL CHECK (state IN ('pending', 'counted', 'ignored', 'failed')),
  reason TEXT NOT NULL DEFAULT '');
CREATE UNIQUE INDEX IF NOT EXISTS one_counted_score_per_match
  ON submissions (match_id) WHERE state = 'counted';
COMMIT;
)";

std::string ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
  return text == nullptr ? std::string() : std::string(text, sqlite3_column_bytes(row, column));
}

// Runs a statement that returns no rows.
int Run(sqlite3* db, const Statement& statement) {
  if (statement == nullptr)
    return sqlite3_errcode(db);
  const int code = sqlite3_step(statement.get());
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

std::string Error(sqlite3* db, int code) {
  return db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
}

void RollBackIfOpen(sqlite3* db) {
  if (sqlite3_get_autocommit(db) == 0)
    Exec(db, "ROLLBACK");
}

// The score the text stands for: decimal digits with an optional minus, nothing else.
std::optional<std::int64_t> ParseScore(std::string_view text) {
  if (text.empty())
    return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

float Clamped(float volume) {
  return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

LocalTournament::LocalTournament(std::uint64_t seed, MatchInfo match,
                                 const std::string& databasePath)
    : seed_(seed), state_(seed), match_(match) {
  if (!databasePath.empty())
    OpenFile(databasePath);
  if (db_ == nullptr) {
    std::string error;
    if (Connect(kInMemory, error) != SQLITE_OK)
      Log::Fatal("LocalTournament: cannot start a database in memory (" + error + ")");
  }
  DeliverEarlierSubmissions();
}

LocalTournament::~LocalTournament() {
  const auto waiting = std::count_if(answers_.begin(), answers_.end(),
                                     [](const Answer& answer) { return answer.submission != 0; });
  if (Persistent() && waiting > 0) {
    Log::Info("LocalTournament: closed with submissions waiting for an answer (" +
              std::to_string(waiting) + "); the next start on " + path_ + " delivers them");
  }
  sqlite3_close(db_);
}

void LocalTournament::OpenFile(const std::string& path) {
  const fs::path folder = fs::path(path).parent_path();
  std::error_code fsError;
  if (!folder.empty())
    fs::create_directories(folder, fsError);
  if (fsError) {
    Log::Warning("LocalTournament: cannot use " + path + " (cannot create folder " +
                 folder.string() + ": " + fsError.message() +
                 "); keeping this match in memory only");
    return;
  }
  std::string error;
  int code = Connect(path, error);
  if (IsDamaged(code)) {
    const std::string aside = AsideName(path);
    fs::rename(path, aside, fsError);
    if (fsError) {
      Log::Warning("LocalTournament: " + path + " is damaged (" + error +
                   ") and cannot be moved to " + aside + " (" + fsError.message() +
                   "); keeping this match in memory only");
      return;
    }
    Log::Warning("LocalTournament: " + path + " is damaged (" + error + "); moved it to " + aside +
                 " and started a new one");
    code = Connect(path, error);
  }
  if (code != SQLITE_OK) {
    Log::Warning("LocalTournament: cannot use " + path + " (" + error +
                 "); keeping this match in memory only");
  }
}

int LocalTournament::Connect(std::string path, std::string& error) {
  int code =
      sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code == SQLITE_OK) {
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    code = Exec(db_, kSchema);
  }
  if (code == SQLITE_OK) {
    Statement volumes =
        Prepare(db_, "SELECT music_volume, effects_volume FROM players WHERE id = ?1");
    sqlite3_bind_int64(volumes.get(), 1, kLocalPlayer);
    code = volumes ? sqlite3_step(volumes.get()) : sqlite3_errcode(db_);
    if (code == SQLITE_ROW) {
      musicVolume_ = static_cast<float>(sqlite3_column_double(volumes.get(), 0));
      effectsVolume_ = static_cast<float>(sqlite3_column_double(volumes.get(), 1));
      code = SQLITE_OK;
    }
  }
  if (code == SQLITE_OK) {
    Statement start = Prepare(db_,
                              "INSERT INTO matches (player_id, seed, length_seconds, is_cash) "
                              "VALUES (?1, ?2, ?3, ?4)");
    sqlite3_bind_int64(start.get(), 1, kLocalPlayer);
    BindText(start.get(), 2, std::to_string(seed_));
    sqlite3_bind_double(start.get(), 3, match_.lengthSeconds);
    sqlite3_bind_int(start.get(), 4, match_.isCash ? 1 : 0);
    code = Run(db_, start);
    matchId_ = sqlite3_last_insert_rowid(db_);
  }
  if (code != SQLITE_OK) {
    error = Error(db_, code);
    if (db_ != nullptr)
      RollBackIfOpen(db_);
    sqlite3_close(db_);
    db_ = nullptr;
    return code;
  }
  path_ = std::move(path);
  return code;
}

void LocalTournament::DeliverEarlierSubmissions() {
  std::vector<std::int64_t> pending;
  {
    Statement rows = Prepare(db_, "SELECT id FROM submissions WHERE state = 'pending' ORDER BY id");
    while (sqlite3_step(rows.get()) == SQLITE_ROW)
      pending.push_back(sqlite3_column_int64(rows.get(), 0));
  }
  for (const std::int64_t id : pending) {
    Submission answer;
    std::string error;
    if (Resolve(id, std::nullopt, answer, error) != SQLITE_OK) {
      Log::Warning("LocalTournament: a submission left pending by an earlier run stays pending (" +
                   error + ")");
      continue;
    }
    Log::Info("LocalTournament: delivered score " + Quoted(answer.score) +
              ", left pending by an earlier run: " + answer.state +
              (answer.reason.empty() ? "" : " (" + answer.reason + ")"));
    delivered_.push_back(std::move(answer));
  }
}

double LocalTournament::RandomValue() {
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

void LocalTournament::SubmitScore(std::string score, std::function<void()> onSuccess,
                                  std::function<void(std::string reason)> onFailure) {
  // On disk first: whatever happens from here on, the score is not lost.
  Statement insert =
      Prepare(db_, "INSERT INTO submissions (match_id, score, state) VALUES (?1, ?2, 'pending')");
  sqlite3_bind_int64(insert.get(), 1, matchId_);
  BindText(insert.get(), 2, score);
  const int code = Run(db_, insert);
  Answer answer{0, deliverCalls_ + kAnswerCalls, std::nullopt, std::move(onSuccess),
                std::move(onFailure)};
  if (code != SQLITE_OK) {
    answer.failure = "the submission could not be recorded (" + Error(db_, code) + ")";
    Log::Warning("LocalTournament: score " + Quoted(score) + " not submitted: " + *answer.failure);
  } else {
    answer.submission = sqlite3_last_insert_rowid(db_);
    Log::Info("LocalTournament: score " + Quoted(score) + " submitted");
    if (failuresLeft_ > 0) {
      --failuresLeft_;
      answer.failure = failureReason_;
    }
  }
  answers_.push_back(std::move(answer));
}

void LocalTournament::DeliverAnswers() {
  ++deliverCalls_;
  // A callback may submit again; that answer is due on a later call, so this loop ends.
  while (!answers_.empty() && answers_.front().dueCall <= deliverCalls_) {
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    std::optional<std::string> failure = Answered(answer);
    if (!failure) {
      if (answer.onSuccess)
        answer.onSuccess();
    } else if (answer.onFailure) {
      answer.onFailure(std::move(*failure));
    }
  }
}

std::optional<std::string> LocalTournament::Answered(const Answer& answer) {
  if (answer.submission == 0)
    return *answer.failure;
  Submission result;
  std::string error;
  if (Resolve(answer.submission, answer.failure, result, error) != SQLITE_OK) {
    // Not acknowledged, so the row stays pending and the next start delivers it; the match
    // still counts one score at most, whether that one or a resubmission.
    Log::Warning("LocalTournament: an answer could not be recorded (" + error +
                 "); its submission stays pending");
    return "the answer could not be recorded (" + error + ")";
  }
  Log::Info("LocalTournament: score " + Quoted(result.score) + " " + result.state +
            (result.reason.empty() ? "" : " (" + result.reason + ")"));
  if (result.state == "failed")
    return result.reason;
  return std::nullopt;
}

int LocalTournament::Resolve(std::int64_t submission, const std::optional<std::string>& injected,
                             Submission& answer, std::string& error) {
  int code = Exec(db_, "BEGIN IMMEDIATE");
  Statement read = Prepare(db_,
                           "SELECT score, state, reason, EXISTS (SELECT 1 FROM "
                           "submissions AS other WHERE other.match_id = submissions.match_id AND "
                           "other.state = 'counted') FROM submissions WHERE id = ?1");
  sqlite3_bind_int64(read.get(), 1, submission);
  if (code == SQLITE_OK)
    code = read ? sqlite3_step(read.get()) : sqlite3_errcode(db_);
  if (code == SQLITE_ROW) {
    answer = {ColumnText(read.get(), 0), ColumnText(read.get(), 1), ColumnText(read.get(), 2)};
    const bool matchCounts = sqlite3_column_int(read.get(), 3) != 0;
    code = SQLITE_OK;
    if (answer.state == "pending") {
      if (injected) {
        answer = {answer.score, "failed", *injected};
      } else if (!ParseScore(answer.score)) {
        answer = {answer.score, "failed", Quoted(answer.score) + " is not a decimal integer"};
      } else if (matchCounts) {
        answer = {answer.score, "ignored", "the match already counts a score"};
      } else {
        answer = {answer.score, "counted", ""};
      }
      Statement update =
          Prepare(db_, "UPDATE submissions SET state = ?1, reason = ?2 WHERE id = ?3");
      BindText(update.get(), 1, answer.state);
      BindText(update.get(), 2, answer.reason);
      sqlite3_bind_int64(update.get(), 3, submission);
      code = Run(db_, update);
    }
  } else if (code == SQLITE_DONE) {
    code = SQLITE_NOTFOUND;  // only a hand on the file from outside takes a row away
  }
  read.reset();
  if (code == SQLITE_OK)
    code = Exec(db_, "COMMIT");
  if (code != SQLITE_OK) {
    error = code == SQLITE_NOTFOUND ? "the submission is gone from the file" : Error(db_, code);
    RollBackIfOpen(db_);
  }
  return code;
}

void LocalTournament::FailNextSubmissions(int count, std::string reason) {
  failuresLeft_ = std::max(count, 0);
  failureReason_ = std::move(reason);
}

std::vector<Submission> LocalTournament::Submissions() const {
  std::vector<Submission> submissions;
  Statement rows =
      Prepare(db_, "SELECT score, state, reason FROM submissions WHERE match_id = ?1 ORDER BY id");
  sqlite3_bind_int64(rows.get(), 1, matchId_);
  while (sqlite3_step(rows.get()) == SQLITE_ROW) {
    submissions.push_back(
        {ColumnText(rows.get(), 0), ColumnText(rows.get(), 1), ColumnText(rows.get(), 2)});
  }
  return submissions;
}

std::optional<std::int64_t> LocalTournament::CountedScore() const {
  Statement row =
      Prepare(db_, "SELECT score FROM submissions WHERE match_id = ?1 AND state = 'counted'");
  sqlite3_bind_int64(row.get(), 1, matchId_);
  if (sqlite3_step(row.get()) != SQLITE_ROW)
    return std::nullopt;
  return ParseScore(ColumnText(row.get(), 0));
}

void LocalTournament::EndReplay() {
  ++repliesEnded_;
  Log::Info("LocalTournament: replay ended");
}

void LocalTournament::ShowResultsWithScore(int score) {
  resultsShown_.push_back(score);
  Log::Info("LocalTournament: results shown with score " + std::to_string(score));
}

void LocalTournament::LaunchPlatform() {
  ++launches_;
  Log::Info("LocalTournament: launched");
}

void LocalTournament::ReturnToPlatform() {
  ++returns_;
  Log::Info("LocalTournament: returned to the platform");
}

void LocalTournament::SetPlatformBackgroundMusic(std::string fileName) {
  Log::Info("LocalTournament: background music " + Quoted(fileName));
  music_ = std::move(fileName);
}

void LocalTournament::SetMusicVolume(float volume) {
  SetVolume(musicVolume_, volume, "UPDATE players SET music_volume = ?1 WHERE id = ?2", "music");
}

void LocalTournament::SetEffectsVolume(float volume) {
  SetVolume(effectsVolume_, volume, "UPDATE players SET effects_volume = ?1 WHERE id = ?2",
            "effects");
}

void LocalTournament::SetVolume(float& held, float volume, const char* sql, const char* name) {
  // SQLite would store NaN as NULL, which the table refuses.
  if (std::isnan(volume)) {
    Log::Warning(std::string("LocalTournament: ignoring NaN for the ") + name + " volume");
    return;
  }
  volume = Clamped(volume);
  // A slider sets the volume every frame it moves; an unchanged one costs no write.
  if (volume == held)
    return;
  held = volume;
  Statement update = Prepare(db_, sql);
  sqlite3_bind_double(update.get(), 1, volume);
  sqlite3_bind_int64(update.get(), 2, kLocalPlayer);
  if (const int code = Run(db_, update); code != SQLITE_OK) {
    Log::Warning(std::string("LocalTournament: the ") + name +
                 " volume is kept for this run only (" + Error(db_, code) + ")");
  }
}

void ZeroTournament::SubmitScore(std::string, std::function<void()> onSuccess,
                                 std::function<void(std::string)>) {
  // Two calls on: a score sent during a frame's updates is not answered in that same frame.
  answers_.push_back({deliverCalls_ + 2, std::move(onSuccess)});
}

void ZeroTournament::DeliverAnswers() {
  ++deliverCalls_;
  while (!answers_.empty() && answers_.front().dueCall <= deliverCalls_) {
    std::function<void()> onSuccess = std::move(answers_.front().onSuccess);
    answers_.pop_front();
    if (onSuccess)
      onSuccess();
  }
}

void ZeroTournament::SetMusicVolume(float volume) {
  musicVolume_ = Clamped(volume);
}

void ZeroTournament::SetEffectsVolume(float volume) {
  effectsVolume_ = Clamped(volume);
}

}  // namespace platform
