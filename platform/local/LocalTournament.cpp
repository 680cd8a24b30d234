/*
 * Plays the tournament platform inside the process, with matches, scores and the player kept in a
 * database. Callbacks do not run in the call that takes them: they wait in `answers_` or `later_`,
 * stamped with the DeliverAnswers call at which they fall due, so the program must keep calling
 * it. BeginMatch sets what later calls share: the entry, seed, random sequence, code and
 * recording. A score passes from SubmitScore to Answered and, where a verifier is set, on to
 * Verify and RecordVerdicts. ZeroTournament queues in the same way but answers from memory.
 */
#include "platform/local/LocalTournament.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/local/DisplayName.h"
#include "platform/local/MatchCode.h"

namespace platform {
namespace {

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

float Clamped(float volume) {
  return std::clamp(volume, 0.0f, 1.0f);
}

// Strips spaces only, not tabs. A text of nothing but spaces becomes empty, and once one other
// character is found the search from the end must succeed too.
std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace

// The one place where terms become an entry, for new and joined matches alike, so both pay the
// same fee for the same kind; practice costs and pays nothing. Terms that cannot be encoded leave
// the code empty.
MatchEntry LocalTournament::EntryFor(const MatchTerms& terms) {
  const bool cash = terms.kind == MatchKind::cash;
  return {terms.seed,
          static_cast<double>(terms.lengthSeconds),
          cash,
          EncodeMatchCode(terms).value_or(""),
          cash ? kEntryFee : 0,
          cash ? kPrize : 0};
}

// Terms hold a 32-bit seed. A larger one is still played in full, but as an entry without a code,
// instead of being cut down to another deal.
MatchEntry LocalTournament::PracticeEntry(std::uint64_t seed) {
  if (seed <= UINT32_MAX)
    return EntryFor({static_cast<std::uint32_t>(seed), 120, MatchKind::practice});
  return {seed, 120, false, "", 0, 0};
}

LocalTournament::LocalTournament(const std::string& databasePath) : records_(databasePath) {
  const PlayerRecord player = records_.Player();
  musicVolume_ = player.musicVolume;
  effectsVolume_ = player.effectsVolume;
  // Done before a match is entered, so what is pending here comes from earlier runs. No verifier
  // is set yet; VerifyWith picks up the scores that still need checking.
  DeliverEarlierSubmissions();
}

LocalTournament::LocalTournament(std::uint64_t seed, MatchInfo match,
                                 const std::string& databasePath)
    : LocalTournament(databasePath) {
  MatchEntry entry{seed, match.lengthSeconds, match.isCash, "", 0, 0};
  // A seed and a length that a code can carry have their code, so the match can be told on.
  const auto length = static_cast<int>(match.lengthSeconds);
  // The cast drops any fraction, so the comparison turns away a length such as 90.5, which becomes
  // 90. Such a match is played without a code.
  if (seed <= UINT32_MAX && length == match.lengthSeconds) {
    entry.code = EncodeMatchCode({static_cast<std::uint32_t>(seed), length,
                                  match.isCash ? MatchKind::cash : MatchKind::practice})
                     .value_or("");
  }
  std::string error;
  if (!BeginMatch(entry, error))
    Log::Fatal("LocalTournament: cannot record the match (" + error + ")");
}

LocalTournament::~LocalTournament() {
  // An answer whose submission is 0 never reached the database, so there is nothing of it for the
  // next start to deliver and it is not counted.
  const auto waiting = std::count_if(answers_.begin(), answers_.end(),
                                     [](const Answer& answer) { return answer.submission != 0; });
  if (Persistent() && waiting > 0) {
    Log::Info("LocalTournament: closed with submissions waiting for an answer (" +
              std::to_string(waiting) + "); the next start on " + records_.Path() +
              " delivers them");
  }
}

// Nothing of the current match is touched until the records accept the new entry, so a refusal
// leaves it whole. After that everything tied to the old match must change together: a recording
// left over would go out with the new match's score, and a random sequence not restarted would
// deal something other than the seed's deal.
bool LocalTournament::BeginMatch(const MatchEntry& entry, std::string& error) {
  std::int64_t id = 0;
  if (!records_.Enter(entry, id, error))
    return false;
  entry_ = id;
  entered_ = entry;
  recording_.clear();
  seed_ = entry.seed;
  random_.Restart(entry.seed);
  dealFellBack_ = false;
  match_ = {entry.lengthSeconds, entry.isCash};
  code_ = entry.code;
  return true;
}

void LocalTournament::DeliverEarlierSubmissions() {
  // No failure is passed to Resolve, so the records settle each score as an ordinary answer. One
  // that cannot be settled is skipped and the others still go through.
  for (const std::int64_t id : records_.Pending()) {
    Submission answer;
    std::string error;
    if (!records_.Resolve(id, std::nullopt, answer, error)) {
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
  return random_.Next();
}

// Records the score and queues its answer for kAnswerCalls calls later. In the queued answer a
// submission of 0 means that nothing was recorded, and `failure` then holds the reason; Answered
// relies on that. A submission with a failure beside it is one that FailNextSubmissions chose.
void LocalTournament::SubmitScore(std::string score, std::function<void()> onSuccess,
                                  std::function<void(std::string reason)> onFailure) {
  // On disk first: whatever happens from here on, the score is not lost.
  Answer answer{0, deliverCalls_ + kAnswerCalls, std::nullopt, std::move(onSuccess),
                std::move(onFailure)};
  // The match's input as far as it went: a score sent again goes with the same recording.
  if (recording_.empty() && takeRecording_)
    recording_ = takeRecording_();
  std::string error;
  if (!records_.Submit(entry_, score, clock_->Now().ToString(), recording_, answer.submission,
                       error)) {
    answer.submission = 0;
    answer.failure = "the submission could not be recorded (" + error + ")";
    Log::Warning("LocalTournament: score " + Quoted(score) + " not submitted: " + *answer.failure);
  } else {
    Log::Info("LocalTournament: score " + Quoted(score) + " submitted");
    // Only a recorded score uses up a planned failure. With one planned, a score that could not be
    // written leaves it for the next one.
    if (failuresLeft_ > 0) {
      --failuresLeft_;
      answer.failure = failureReason_;
    }
  }
  answers_.push_back(std::move(answer));
}

void LocalTournament::DeliverAnswers() {
  ++deliverCalls_;
  // A callback may submit or ask again; that answer is due on a later call, so these loops end.
  while (!answers_.empty() && answers_.front().dueCall <= deliverCalls_) {
    // Taken off the queue before its callback runs, since the callback may add to the queue and
    // its own answer must not be met again.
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
  RecordVerdicts();
  while (!later_.empty() && later_.front().dueCall <= deliverCalls_) {
    std::function<void()> run = std::move(later_.front().run);
    later_.pop_front();
    run();
  }
}

// Settles one queued answer in the records and gives the reason to report, or nothing for success.
std::optional<std::string> LocalTournament::Answered(const Answer& answer) {
  if (answer.submission == 0)
    return *answer.failure;
  Submission result;
  std::string error;
  if (!records_.Resolve(answer.submission, answer.failure, result, error)) {
    // Not acknowledged, so the row stays pending and the next start delivers it; the match
    // still counts one score at most, whether that one or a resubmission.
    Log::Warning("LocalTournament: an answer could not be recorded (" + error +
                 "); its submission stays pending");
    return "the answer could not be recorded (" + error + ")";
  }
  Log::Info("LocalTournament: score " + Quoted(result.score) + " " + result.state +
            (result.reason.empty() ? "" : " (" + result.reason + ")"));
  if (result.state == "counted" && verifier_ != nullptr) {
    // Unverified may list other scores too, but their checks were started when they were counted
    // or by VerifyWith. Picking this one by its id keeps those from being started twice.
    for (const UnverifiedScore& score : records_.Unverified()) {
      if (score.submission == answer.submission)
        Verify(score);
    }
  }
  // Only the state "failed" reaches onFailure. A score settled in any other state was received, so
  // the sender hears success even if a reason came with it.
  if (result.state == "failed")
    return result.reason;
  return std::nullopt;
}

// Scores already waiting in the records, such as those counted before a verifier was set, are put
// to it at once.
void LocalTournament::VerifyWith(std::unique_ptr<ScoreVerifier> verifier) {
  verifier_ = std::move(verifier);
  for (const UnverifiedScore& score : records_.Unverified())
    Verify(score);
}

// Sends a score to the verifier or rejects it on the spot. A check that is started gives its
// verdict later, through RecordVerdicts; a rejection is written to the records here.
void LocalTournament::Verify(const UnverifiedScore& score) {
  // The recording must be of the score's own match: a replay of another deal proves nothing.
  const std::string first = score.recording.substr(0, score.recording.find('\n'));
  // A "seed" heading tells neither length nor kind, so it is accepted only for a practice match of
  // 120 seconds. With seed 7 such a match may open with "seed 7" or with "match" and its code; a
  // cash match needs the code.
  const bool plain = score.match.lengthSeconds == 120 && !score.match.isCash;
  const bool ofItsMatch = (!score.match.code.empty() && first == "match " + score.match.code) ||
                          (plain && first == "seed " + std::to_string(score.match.seed));
  // An empty recording fails the heading test as well, so emptiness is asked about first to give
  // the fitting reason.
  std::string reason;
  if (score.recording.empty())
    reason = "no recording came with the score";
  else if (!ofItsMatch)
    reason = "the recording is of another match";
  if (reason.empty()) {
    verifier_->Start(score.submission, score.recording, score.score);
    return;
  }
  std::string error;
  if (!records_.Verified(score.submission, false, reason, error))
    Log::Warning("LocalTournament: a verdict could not be kept (" + error + ")");
  Log::Info("LocalTournament: score " + Quoted(score.score) + " rejected (" + reason + ")");
}

// Runs in each DeliverAnswers call and again just before results are read, so the results take in
// the checks finished up to that moment.
void LocalTournament::RecordVerdicts() {
  if (verifier_ == nullptr)
    return;
  for (const VerifiedScore& verdict : verifier_->Finished()) {
    std::string error;
    if (!records_.Verified(verdict.submission, verdict.verified, verdict.reason, error)) {
      Log::Warning("LocalTournament: a verdict could not be kept (" + error + ")");
      continue;
    }
    Log::Info("LocalTournament: submission " + std::to_string(verdict.submission) +
              (verdict.verified ? " verified" : " rejected (" + verdict.reason + ")"));
  }
}

// Replaces what was left of an earlier plan and does not add to it: 1 after an unused 3 leaves 1.
// A negative count plans none.
void LocalTournament::FailNextSubmissions(int count, std::string reason) {
  failuresLeft_ = std::max(count, 0);
  failureReason_ = std::move(reason);
}

void LocalTournament::AnswerLater(std::function<void()> run, std::uint64_t calls) {
  // Kept in the order they fall due, so a delayed answer does not hold up the ones after it.
  const std::uint64_t due = deliverCalls_ + calls;
  // DeliverAnswers stops at the first answer not yet due, so the queue must stay sorted. With
  // answers due at 5 and 9, a new one for 6 goes between them. Equal calls keep the order of
  // asking, because only a strictly later one is passed over.
  const auto at = std::find_if(later_.begin(), later_.end(),
                               [due](const Later& later) { return later.dueCall > due; });
  later_.insert(at, {due, std::move(run)});
}

// The pointer is held, not the text, so `scene` must stay valid until the answer runs; the callers
// here pass constants.
void LocalTournament::Show(const char* scene) {
  AnswerLater([this, scene] {
    Log::Info(std::string("LocalTournament: shows its ") + scene);
    if (scenes_ != nullptr)
      scenes_->LoadScene(scene);
  });
}

// The listener is looked up when the answer runs, so one set or removed in the meantime is
// respected.
void LocalTournament::Tell(void (TournamentEvents::*event)()) {
  AnswerLater([this, event] {
    if (Events() != nullptr)
      (Events()->*event)();
  });
}

void LocalTournament::LaunchPlatform() {
  ++launches_;
  Log::Info("LocalTournament: launched");
  Show(kLobbyScene);
}

void LocalTournament::EndReplay() {
  ++repliesEnded_;
  Log::Info("LocalTournament: replay ended");
}

void LocalTournament::ShowResultsWithScore(int score) {
  resultsShown_.push_back(score);
  Log::Info("LocalTournament: results shown with score " + std::to_string(score));
}

// The room flag is read and cleared in one step, so a second return without a new visit to the
// room leads to the results.
void LocalTournament::ReturnToPlatform() {
  ++returns_;
  Log::Info("LocalTournament: returned to the platform");
  // From the progression room the platform takes the player back to its lobby.
  Show(std::exchange(inProgressionRoom_, false) ? kLobbyScene : kResultsScene);
}

void LocalTournament::SetPlatformBackgroundMusic(std::string fileName) {
  Log::Info("LocalTournament: background music " + Quoted(fileName));
  music_ = std::move(fileName);
}

void LocalTournament::SetMusicVolume(float volume) {
  SetVolume(musicVolume_, volume, "music_volume", "music");
}

void LocalTournament::SetEffectsVolume(float volume) {
  SetVolume(effectsVolume_, volume, "effects_volume", "effects");
}

void LocalTournament::SetVolume(float& held, float volume, const char* column, const char* name) {
  // SQLite would store NaN as NULL, which the table refuses.
  if (std::isnan(volume)) {
    Log::Warning(std::string("LocalTournament: ignoring NaN for the ") + name + " volume");
    return;
  }
  // Clamped before the comparison, so a slider pushed to 1.2 while the volume is at 1 counts as
  // unchanged.
  volume = Clamped(volume);
  // A slider sets the volume every frame it moves; an unchanged one costs no write.
  if (volume == held)
    return;
  // Set before the write, so the new volume holds for this run even if the database refuses it.
  held = volume;
  if (std::string error; !records_.SetVolume(column, volume, error)) {
    Log::Warning(std::string("LocalTournament: the ") + name +
                 " volume is kept for this run only (" + error + ")");
  }
}

// The state is read when the answer runs, not when it is asked for, so a name change requested
// just before is already in it.
void LocalTournament::ReadLobby(std::function<void(LobbyState)> done) {
  AnswerLater([this, done = std::move(done)] {
    const PlayerRecord player = records_.Player();
    LobbyState state{player.name,
                     player.balance,
                     kEntryFee,
                     kPrize,
                     std::vector<int>(std::begin(kMatchLengths), std::end(kMatchLengths)),
                     "",
                     winnable_.Offered(),
                     winnable_.On()};
    if (!records_.Notice().empty())
      state.notice = "Results are kept for this run only: " + records_.Notice();
    done(std::move(state));
  });
}

// An empty string passed to `done` means success. The name is stored only if DisplayNameError has
// no objection, and `error` then takes the database's reason instead.
void LocalTournament::SetDisplayName(std::string name, Done done) {
  AnswerLater([this, name = Trimmed(name), done = std::move(done)] {
    std::string error = DisplayNameError(name);
    if (error.empty() && !records_.SetName(name, error))
      error = "The name could not be kept (" + error + ").";
    done(std::move(error));
  });
}

void LocalTournament::StartMatch(bool cash, int lengthSeconds, Done done) {
  if (std::find(std::begin(kMatchLengths), std::end(kMatchLengths), lengthSeconds) ==
      std::end(kMatchLengths)) {
    AnswerLater([done = std::move(done)] { done("A match cannot have that length."); });
    return;
  }
  // A fresh deal for every new match; the code carries it to anyone who wants the same one.
  bool shown = false;
  const std::uint32_t seed = winnable_.Pick([] { return std::random_device{}(); }, shown);
  // With winnable deals switched off, a deal not shown winnable breaks no promise and is no
  // fallback.
  const bool fellBack = winnable_.On() && !shown;
  if (fellBack)
    Log::Info("LocalTournament: no deal was shown winnable in time; this one may not be");
  const MatchTerms terms{seed, lengthSeconds, cash ? MatchKind::cash : MatchKind::practice};
  // The flag is set in this callback because BeginMatch, which runs just before it, clears the
  // flag for every new match. A refused entry leaves the current match's flag alone.
  Enter(EntryFor(terms), [this, fellBack, done = std::move(done)](std::string error) {
    if (error.empty())
      dealFellBack_ = fellBack;
    done(std::move(error));
  });
}

// `done` hears of no error even when the choice cannot be stored, since it still holds for this
// run.
void LocalTournament::SetWinnableDeals(bool on, Done done) {
  AnswerLater([this, on, done = std::move(done)] {
    if (std::string error; !winnable_.Set(on, error))
      Log::Warning("LocalTournament: the choice of deals is kept for this run only (" + error +
                   ")");
    done("");
  });
}

// Seed, length and kind all come out of the code, so whoever joins gets the same deal on the same
// terms. A code that cannot be read is answered through the queue like any other request.
void LocalTournament::JoinMatch(std::string code, Done done) {
  const DecodedMatchCode decoded = DecodeMatchCode(code);
  if (!decoded.terms) {
    AnswerLater([error = decoded.error, done = std::move(done)] { done(error); });
    return;
  }
  Enter(EntryFor(*decoded.terms), std::move(done));
}

void LocalTournament::Enter(const MatchEntry& entry, Done done) {
  AnswerLater([this, entry, done = std::move(done)] {
    std::string error;
    if (!BeginMatch(entry, error)) {
      done(std::move(error));
      return;
    }
    Log::Info("LocalTournament: match " + code_ + " begins");
    // The caller hears first and the event is queued for a later call, so by the time MatchBegins
    // arrives `done` has finished its work, including StartMatch's fallback flag.
    done("");
    Tell(&TournamentEvents::MatchBegins);
  });
}

void LocalTournament::ReadResults(std::function<void(MatchResults)> done) {
  AnswerLater([this, done = std::move(done)] {
    RecordVerdicts();
    MatchResults results = records_.Results(entry_, verifier_ != nullptr);
    // The verdict may be true, false or absent. The fallback wording is used only when it is
    // absent, as a known verdict says more, and `winnable` is set only on a known true.
    const std::optional<bool> verdict = winnable_.Verdict(seed_);
    results.deal = WinnableDeals::Said(verdict);
    // The player was promised winnable deals: a deal that is not one is said, not just logged.
    if (dealFellBack_ && !verdict)
      results.deal = WinnableDeals::kFallbackSaid;
    results.winnable = verdict == true;
    done(std::move(results));
  });
}

// The sequence restarts now but the event comes on a later call. A value drawn in between would
// shift the deal.
void LocalTournament::WatchWin() {
  // The match's random values from their start: the board deals the same deal again.
  random_.Restart(seed_);
  Log::Info("LocalTournament: a winning line of match " + code_ + " is watched");
  Tell(&TournamentEvents::WatchBegins);
}

void LocalTournament::OpenLobby() {
  inProgressionRoom_ = false;
  Show(kLobbyScene);
}

// The flag stays set until ReturnToPlatform or OpenLobby clears it, and it decides which scene a
// return leads to.
void LocalTournament::OpenProgressionRoom() {
  inProgressionRoom_ = true;
  Tell(&TournamentEvents::ProgressionRoomOpened);
}

void LocalTournament::LeavePlatform() {
  Log::Info("LocalTournament: the player leaves the platform");
  Tell(&TournamentEvents::PlatformLeft);
}

void LocalTournament::FailNextProgression(int count, std::string reason) {
  progressionFailures_ = std::max(count, 0);
  progressionFailure_ = std::move(reason);
}

// Whether a request fails is settled when it is made, so a plan set afterwards does not touch
// those already waiting. A planned failure replaces the whole answer: nothing is read or written
// for it, yet it arrives after the same delay.
void LocalTournament::AnswerProgression(std::function<void()> answer, const Failure& onFailure) {
  if (progressionFailures_ > 0) {
    --progressionFailures_;
    answer = [onFailure, reason = progressionFailure_] {
      if (onFailure)
        onFailure(reason);
    };
  }
  AnswerLater(std::move(answer), progressionDelay_);
}

void LocalTournament::GetCurrentPlayer(std::function<void(PlayerInfo)> onSuccess,
                                       Failure onFailure) {
  AnswerProgression(
      [this, onSuccess = std::move(onSuccess)] {
        if (onSuccess)
          onSuccess({records_.Player().name, avatarUrl_});
      },
      onFailure);
}

void LocalTournament::GetProgressionData(std::string nameSpace, std::vector<std::string> keys,
                                         std::function<void(ProgressionValues)> onSuccess,
                                         Failure onFailure) {
  // `onFailure` is copied into the closure while the others are moved, because AnswerProgression
  // also needs it for a planned failure. The read happens when the answer is due, so scores
  // counted in the meantime are included.
  AnswerProgression(
      [this, nameSpace = std::move(nameSpace), keys = std::move(keys),
       onSuccess = std::move(onSuccess), onFailure] {
        ProgressionValues values;
        std::string error;
        if (progression_.Read(nameSpace, keys, values, error)) {
          if (onSuccess)
            onSuccess(std::move(values));
        } else if (onFailure) {
          onFailure(std::move(error));
        }
      },
      onFailure);
}

void LocalTournament::UpdateProgressionData(std::string nameSpace, ProgressionValues values,
                                            std::function<void()> onSuccess, Failure onFailure) {
  // As with reads, the values are written only when the answer is due, and a planned failure
  // leaves the database untouched.
  AnswerProgression(
      [this, nameSpace = std::move(nameSpace), values = std::move(values),
       onSuccess = std::move(onSuccess), onFailure] {
        std::string error;
        if (progression_.Update(nameSpace, values, error)) {
          Log::Info("LocalTournament: progression of \"" + nameSpace + "\" updated");
          if (onSuccess)
            onSuccess();
        } else if (onFailure) {
          onFailure(std::move(error));
        }
      },
      onFailure);
}

// Every answer in this queue waits two calls: one asked for after call 5 is due at call 7. With
// the same delay for all, appending keeps the queue sorted.
void ZeroTournament::Later(std::function<void()> run) {
  answers_.push_back({deliverCalls_ + 2, std::move(run)});
}

void ZeroTournament::GetCurrentPlayer(std::function<void(PlayerInfo)> onSuccess, Failure) {
  Later([onSuccess = std::move(onSuccess)] { onSuccess({"Player", ""}); });
}

void ZeroTournament::GetProgressionData(std::string nameSpace, std::vector<std::string> keys,
                                        std::function<void(ProgressionValues)> onSuccess, Failure) {
  Later([this, nameSpace = std::move(nameSpace), keys = std::move(keys),
         onSuccess = std::move(onSuccess)] {
    ProgressionValues values;
    // In the default namespace each key asked for gives "0", whether or not it names a real
    // statistic. Elsewhere a key that `playerData_` lacks is left out.
    for (const std::string& key : keys) {
      if (nameSpace == LocalProgression::kDefaultData)
        values[key] = "0";
      else if (const auto found = playerData_.find(key); found != playerData_.end())
        values.insert(*found);
    }
    onSuccess(std::move(values));
  });
}

void ZeroTournament::UpdateProgressionData(std::string nameSpace, ProgressionValues values,
                                           std::function<void()> onSuccess, Failure onFailure) {
  Later([this, nameSpace = std::move(nameSpace), values = std::move(values),
         onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
    if (nameSpace != LocalProgression::kPlayerData) {
      onFailure("only \"PlayerData\" takes writes");
      return;
    }
    // Merged into what is held: keys not named keep their values. They live only as long as this
    // object.
    for (const auto& [key, value] : values)
      playerData_[key] = value;
    onSuccess();
  });
}

void ZeroTournament::SubmitScore(std::string, std::function<void()> onSuccess,
                                 std::function<void(std::string)>) {
  // Two calls on: a score sent during a frame's updates is not answered in that same frame.
  answers_.push_back({deliverCalls_ + 2, std::move(onSuccess)});
}

// Each callback is moved out and popped before it runs. A score it submits is due two calls later,
// so it cannot keep this loop going.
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
