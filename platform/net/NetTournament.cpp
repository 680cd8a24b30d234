/*
 * Runs the platform on a tournament server: lobby, matches, rankings and progression data come
 * from its HTTP calls. A request is a function given to requests_.Ask, which talks to the server
 * and returns a second function that updates members and calls the game back. Scores go another
 * way: SubmitScore keeps them in outbox_, sender_ sends them, and AnswerSubmissions pairs the
 * outcomes with the waiters. DeliverAnswers must be called again and again, since answers of both
 * kinds are handed out there. Enter sets the match that SubmitScore and ReadResults work on.
 */
#include "platform/net/NetTournament.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iterator>

#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/local/DisplayName.h"
#include "platform/local/LocalProgression.h"
#include "platform/local/MatchCode.h"
#include "platform/net/ArenaResults.h"
#include "platform/net/ServerUrl.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// "the server cannot be reached" → "The server cannot be reached."
std::string Sentence(std::string text) {
  // text[0] and back() below need at least one character.
  if (text.empty())
    return text;
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (text.back() != '.' && text.back() != '!' && text.back() != '?')
    text += '.';
  return text;
}

std::string Trimmed(std::string_view text) {
  // Only spaces are trimmed. In "  Ann " the first kept character is at 2 and the last at 4, so 4
  // - 2 + 1 = 3 characters remain.
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos)
    return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string PathOf(const std::string& code) {
  return "/v1/matches/" + ArenaClient::Escaped(code);
}

}  // namespace

// An address that does not parse is used as it was given. base_ reads settings before settings_
// moves from it, and the members below use both, so the class must declare base_ first, then
// settings_, then the rest. An empty data folder passes empty paths on to the outbox and the token
// store.
NetTournament::NetTournament(Settings settings)
    : base_(ParseServerUrl(settings.server).base.value_or(settings.server)),
      settings_(std::move(settings)),
      outbox_(settings_.dataDir.empty() ? "" : settings_.dataDir + "/arena.db", log_),
      tokens_(settings_.dataDir.empty() ? "" : settings_.dataDir + "/arena-token", log_),
      sender_(outbox_, base_, session_, settings_.timeoutSeconds, settings_.backoff, log_),
      registration_(base_, session_, tokens_, outbox_, sender_, log_),
      requests_(base_, settings_.timeoutSeconds) {
  if (const std::optional<std::string> token = tokens_.Read(base_)) {
    session_->SetToken(*token);
    sender_.Wake();  // what an earlier run left in the outbox goes now
  }
  // A volume that was not stored counts as 1. A stored NaN or infinity does too, and is tested
  // before the clamp because a NaN would pass through it unchanged.
  const auto volume = [this](const char* key) {
    const std::optional<std::string> held = outbox_.Setting(key);
    char* end = nullptr;
    const float value = held ? std::strtof(held->c_str(), &end) : 1;
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 1.0f;
  };
  musicVolume_ = volume("music_volume");
  effectsVolume_ = volume("effects_volume");
  // What the server said last, for a lobby that cannot reach it now.
  name_ = outbox_.Setting("name " + base_).value_or("");
  // The server's address is part of these keys, so one data folder can hold a name and a balance
  // for each of several servers.
  balance_ = std::strtoll(outbox_.Setting("balance " + base_).value_or("0").c_str(), nullptr, 10);
  Log::Info("NetTournament: playing on the tournament server " + base_);
}

NetTournament::~NetTournament() {
  // A score submitted as the window closes (a match left) is given a moment to go; what does not
  // go now goes at the next start.
  const auto unsent = [this] {
    // Only scores that were not tried yet hold up the closing. One that has already failed is left
    // for the next start, so an unreachable server does not cost the full wait for it.
    const std::vector<OutboxEntry> waiting = outbox_.Waiting(base_);
    return std::any_of(waiting.begin(), waiting.end(),
                       [](const OutboxEntry& entry) { return entry.attempts == 0; });
  };
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(kClosingSeconds);
  // Several scores may be queued, so each pass waits for the next outcome and then looks again.
  // Without a token the loop is skipped.
  while (!session_->Token().empty() && unsent() && std::chrono::steady_clock::now() < end)
    sender_.WaitPast(sender_.LastSequence(), kClosingSeconds);
  log_.Flush();
  if (const std::size_t waiting = outbox_.Waiting(base_).size(); waiting > 0) {
    Log::Info("NetTournament: closed with " + std::to_string(waiting) +
              " score(s) not yet delivered; the next start on this data folder sends them");
  }
}

// A reference is returned, so the case without a match needs a string that outlives the call. The
// text behind the reference changes when Enter sets another match.
const std::string& NetTournament::Code() const {
  static const std::string kNone;
  return match_ ? match_->code : kNone;
}

void NetTournament::DeliverAnswers() {
  requests_.Deliver(waitForAnswers_);
  AnswerSubmissions();
  log_.Flush();
}

// Pairs outcomes with waiters. outcomes_ holds the latest outcome of each entry, and a waiter
// accepts one only if its sequence is above the number noted at submission. With after at 4,
// outcome 4 belongs to an earlier sending and is passed over, while 5 answers it. This keeps an
// old failure from answering a new submission.
void NetTournament::AnswerSubmissions() {
  for (OutboxSender::Outcome& outcome : sender_.TakeOutcomes())
    outcomes_[outcome.entry] = std::move(outcome);
  // Answered waiters are moved out first and called after the loop. A callback may submit again,
  // and the push_back into waiters_ would invalidate the iterator.
  std::vector<Waiter> answered;
  for (auto it = waiters_.begin(); it != waiters_.end();) {
    // Even an outcome that is already here is held until the call count reaches dueCall: a waiter
    // due at call 12 stays while Calls() is 11.
    if (it->dueCall > requests_.Calls()) {
      ++it;
      continue;
    }
    auto outcome = outcomes_.find(it->entry);
    if ((outcome == outcomes_.end() || outcome->second.sequence <= it->after) && waitForAnswers_ &&
        it->first) {
      // A first sending starts at once; a headless run waits for it as for any answer, but not
      // for one put off by the backoff.
      sender_.WaitPast(it->after, settings_.timeoutSeconds);
      // The wait may also bring outcomes of other entries; they are stored too, or their waiters
      // would miss them. The entry is then looked up again, because the earlier iterator may be
      // end() or out of date.
      for (OutboxSender::Outcome& told : sender_.TakeOutcomes())
        outcomes_[told.entry] = std::move(told);
      outcome = outcomes_.find(it->entry);
    }
    if (outcome == outcomes_.end() || outcome->second.sequence <= it->after) {
      ++it;
      continue;
    }
    answered.push_back(std::move(*it));
    it = waiters_.erase(it);
  }
  for (Waiter& waiter : answered) {
    // Three results are told apart: delivered calls onSuccess, refused passes on the server's
    // reason, and the rest tell the player that the score is still kept and will be sent later.
    const OutboxSender::Outcome& outcome = outcomes_[waiter.entry];
    if (outcome.result == OutboxSender::Result::delivered) {
      if (waiter.onSuccess)
        waiter.onSuccess();
    } else if (waiter.onFailure) {
      waiter.onFailure(outcome.result == OutboxSender::Result::refused
                           ? outcome.reason
                           : "the score waits on this machine and is sent when the server can "
                             "be reached (" +
                                 outcome.reason + ")");
    }
  }
}

// Enter restarts this generator from the match's seed, so one extra or missing call shifts the
// values for the rest of the match.
double NetTournament::RandomValue() {
  return random_.Next();
}

// Stores the score first and lets sender_ deliver it. The callbacks are not run from here: they go
// to requests_.Later or into a waiter, so the game gets its answer from a later delivery.
void NetTournament::SubmitScore(std::string score, std::function<void()> onSuccess,
                                std::function<void(std::string reason)> onFailure) {
  // onFailure is moved out of the parameter, so fail may run once at most, and each use has to be
  // followed by a return.
  const auto fail = [this, &onFailure](std::string reason) {
    Log::Warning("NetTournament: score not submitted: " + reason);
    requests_.Later([onFailure = std::move(onFailure), reason = std::move(reason)] {
      if (onFailure)
        onFailure(reason);
    });
  };
  if (!match_) {
    fail("no match is being played");
    return;
  }
  // The match's input as far as it went: a score sent again goes with the same recording.
  if (recording_.empty() && takeRecording_)
    recording_ = takeRecording_();
  std::string error;
  // On disk before anything is sent: whatever happens from here on, the score is not lost.
  const std::optional<OutboxEntry> entry =
      outbox_.Add(base_, match_->code, score, recording_, error);
  if (!entry) {
    fail("the score could not be kept (" + error + ")");
    return;
  }
  // Add may hand back an entry kept earlier for this match. From here on the entry's score and
  // state count, not the arguments.
  if (entry->score != score) {
    Log::Info("NetTournament: match " + entry->code + " already has the score \"" + entry->score +
              "\" on its way; that one is sent");
  }
  // The server already has this score, so success is reported without another sending.
  if (entry->state == "delivered") {
    requests_.Later(std::move(onSuccess));
    return;
  }
  // A refusal is final: the stored reason is told again and nothing is sent.
  if (entry->state == "refused") {
    fail(entry->reason);
    return;
  }
  Log::Info("NetTournament: score \"" + entry->score + "\" for " + entry->code + " is sent");
  // The sequence number is read before Wake, so the outcome of the sending that Wake starts has a
  // higher one and is accepted as this waiter's answer.
  waiters_.push_back({entry->id, sender_.LastSequence(), requests_.Calls() + kAnswerCalls,
                      entry->attempts == 0, std::move(onSuccess), std::move(onFailure)});
  // Asked again, the game waits for the next sending rather than hurrying it past its backoff.
  if (entry->attempts == 0)
    sender_.Wake();
}

// The pointer is kept until the deferred call runs, so scene must be a string that lives that
// long, such as a constant. scenes_ is also looked at only then.
void NetTournament::Show(const char* scene) {
  requests_.Later([this, scene] {
    Log::Info(std::string("NetTournament: shows its ") + scene);
    if (scenes_ != nullptr)
      scenes_->LoadScene(scene);
  });
}

// Events() is asked when the deferred call runs and not here, so the listener of that moment is
// told, if there is one.
void NetTournament::Tell(void (TournamentEvents::*event)()) {
  requests_.Later([this, event] {
    if (Events() != nullptr)
      (Events()->*event)();
  });
}

void NetTournament::LaunchPlatform() {
  Log::Info("NetTournament: launched");
  Show(kLobbyScene);
}

void NetTournament::EndReplay() {
  Log::Info("NetTournament: replay ended");
}

void NetTournament::ShowResultsWithScore(int score) {
  Log::Info("NetTournament: results shown with score " + std::to_string(score));
}

void NetTournament::ReturnToPlatform() {
  Log::Info("NetTournament: returned to the platform");
  // Coming back from the progression room leads to the lobby, coming back from a match to the
  // results. exchange also clears the flag, so the next return shows results unless the room was
  // opened again.
  Show(std::exchange(inProgressionRoom_, false) ? kLobbyScene : kResultsScene);
}

void NetTournament::SetPlatformBackgroundMusic(std::string fileName) {
  Log::Info("NetTournament: background music \"" + fileName + "\"");
}

void NetTournament::SetMusicVolume(float volume) {
  SetVolume(musicVolume_, volume, "music_volume");
}

void NetTournament::SetEffectsVolume(float volume) {
  SetVolume(effectsVolume_, volume, "effects_volume");
}

void NetTournament::SetVolume(float& held, float volume, const char* key) {
  // A NaN would pass the clamp and differ from held every time, so it has to be turned away first.
  if (std::isnan(volume))
    return;
  // Clamping comes before the comparison: at full volume a request for 1.5 becomes 1.0, equals
  // held and writes nothing.
  volume = std::clamp(volume, 0.0f, 1.0f);
  // A slider sets the volume every frame it moves; an unchanged one costs no write.
  if (volume == held)
    return;
  held = volume;
  outbox_.SetSetting(key, std::to_string(volume));
}

// Counts only the scores meant for this server; the outbox may hold some for others.
std::string NetTournament::Waiting() {
  const std::size_t waiting = outbox_.Waiting(base_).size();
  if (waiting == 0)
    return "";
  return waiting == 1 ? "1 score waits on this machine to be sent."
                      : std::to_string(waiting) + " scores wait on this machine to be sent.";
}

// Calls done even when the server cannot be reached: the name and balance are then those of the
// last good answer, and the notice says what went wrong. The notice joins up to three sentences:
// the failure, the scores still waiting, and what the outbox has to report.
void NetTournament::ReadLobby(std::function<void(LobbyState)> done) {
  requests_.Ask([this, done = std::move(done)](ArenaClient& client) -> std::function<void()> {
    const ArenaAnswer me = registration_.Authorised(client, "GET", "/v1/me", nullptr);
    if (me.Ok())
      session_->SetPlayerId(IntField(me.body, "player_id"));
    return [this, me, waiting = Waiting(), done] {
      if (me.Ok()) {
        name_ = TextField(me.body, "name");
        balance_ = IntField(me.body, "balance");
        // Written so that the constructor of the next run can show them before the server has
        // answered.
        outbox_.SetSetting("name " + base_, name_);
        outbox_.SetSetting("balance " + base_, std::to_string(balance_));
      } else if (!me.detail.empty()) {
        Log::Warning("NetTournament: " + me.error + " [" + me.detail + "]");
      }
      LobbyState state{name_,
                       balance_,
                       kEntryFee,
                       kPrize,
                       std::vector<int>(std::begin(kMatchLengths), std::end(kMatchLengths)),
                       "",
                       false,
                       false};
      std::vector<std::string> notices;
      if (!me.Ok())
        notices.push_back(Sentence(me.error));
      if (!waiting.empty())
        notices.push_back(waiting);
      if (!outbox_.Notice().empty())
        notices.push_back(Sentence(outbox_.Notice()));
      for (const std::string& notice : notices)
        state.notice += (state.notice.empty() ? "" : " ") + notice;
      done(std::move(state));
    };
  });
}

void NetTournament::SetDisplayName(std::string name, Done done) {
  // Trimmed before the check, so the name that is judged is the one that is sent.
  name = Trimmed(name);
  if (std::string error = DisplayNameError(name); !error.empty()) {
    requests_.Later([error, done = std::move(done)] { done(error); });
    return;
  }
  requests_.Ask([this, name, done = std::move(done)](ArenaClient& client) -> std::function<void()> {
    const Json body = {{"name", name}};
    const ArenaAnswer answer = registration_.Authorised(client, "PUT", "/v1/me/name", &body);
    return [this, answer, done] {
      if (!answer.Ok()) {
        done(Sentence(answer.error));
        return;
      }
      // The name is taken from the server's answer and not from what was typed, so the two agree
      // if the server changed it.
      name_ = TextField(answer.body, "name");
      done("");
    };
  });
}

void NetTournament::StartMatch(bool cash, int lengthSeconds, Done done) {
  // A length outside the offered list is turned down here, without a request.
  if (std::find(std::begin(kMatchLengths), std::end(kMatchLengths), lengthSeconds) ==
      std::end(kMatchLengths)) {
    requests_.Later([done = std::move(done)] { done("A match cannot have that length."); });
    return;
  }
  AskForMatch("POST", "/v1/matches",
              {{"kind", cash ? "cash" : "practice"}, {"length_s", lengthSeconds}}, std::move(done));
}

void NetTournament::JoinMatch(std::string code, Done done) {
  const DecodedMatchCode decoded = DecodeMatchCode(code);
  if (!decoded.terms) {
    requests_.Later([error = decoded.error, done = std::move(done)] { done(error); });
    return;
  }
  // The code is decoded and encoded again, so the path carries the encoder's spelling however the
  // player typed it. The null body makes AskForMatch send none.
  AskForMatch("POST", PathOf(EncodeMatchCode(*decoded.terms).value_or("")) + "/join", nullptr,
              std::move(done));
}

// Shared by StartMatch and JoinMatch, whose answers have the same form. A null body stands for
// none and is passed on as a null pointer.
void NetTournament::AskForMatch(std::string method, std::string path, Json body, Done done) {
  requests_.Ask([this, method = std::move(method), path = std::move(path), body = std::move(body),
                 done = std::move(done)](ArenaClient& client) -> std::function<void()> {
    const ArenaAnswer answer =
        registration_.Authorised(client, method, path, body.is_null() ? nullptr : &body);
    std::string error = answer.error;
    std::optional<ArenaMatch> match;
    if (answer.Ok()) {
      // at() throws on a missing key, so contains() is asked first. A null value can go to
      // MatchOf, whose field readers accept anything that is not an object.
      const Json given = answer.body.contains("match") ? answer.body.at("match") : Json();
      match = ArenaClient::MatchOf(given, error);
    }
    // A balance of -1 means the answer named none, and the old one is then kept. After a failed
    // call the body may be null, which IntField reads as the fallback too.
    return [this, match, error, balance = IntField(answer.body, "balance", -1), done] {
      if (!match) {
        done(Sentence(error));
        return;
      }
      // The match has to be in place before done and MatchBegins run, since the game may then ask
      // for its code or draw random values.
      Enter(*match);
      if (balance >= 0)
        balance_ = balance;
      done("");
      Tell(&TournamentEvents::MatchBegins);
    };
  });
}

void NetTournament::Enter(const ArenaMatch& match) {
  match_ = match;
  // Starting again from the seed gives the players of one match the same sequence, whatever was
  // drawn before.
  random_.Restart(match.seed);
  info_ = {static_cast<double>(match.lengthSeconds), match.cash};
  // SubmitScore takes a new recording only when this is empty. Left as it was, the last match's
  // input would go with this match's score.
  recording_.clear();
  Log::Info("NetTournament: match " + match.code + " begins");
}

void NetTournament::SetWinnableDeals(bool, Done done) {
  // The server draws every seed; the lobby does not offer the choice.
  requests_.Later([done = std::move(done)] { done("The tournament server deals every match."); });
}

void NetTournament::WatchWin() {
  // The server does not say whether its deals can be won, so its results never offer to watch a
  // win; a call that still comes is told nothing.
  Log::Warning("NetTournament: the server's matches offer no win to watch");
}

void NetTournament::ReadResults(std::function<void(MatchResults)> done) {
  if (!match_) {
    requests_.Later([done = std::move(done)] { done({}); });
    return;
  }
  // The match is copied, so the answer is still shown with its own match if another has been
  // entered in the meantime.
  requests_.Ask([this, match = *match_,
                 done = std::move(done)](ArenaClient& client) -> std::function<void()> {
    // The ranking is asked for without a token. The second call supplies the player's id and
    // balance, and if it fails the ranking is still shown with what was known before.
    const ArenaAnswer results = client.Call("GET", PathOf(match.code) + "/results", nullptr, "");
    const ArenaAnswer me = registration_.Authorised(client, "GET", "/v1/me", nullptr);
    if (me.Ok())
      session_->SetPlayerId(IntField(me.body, "player_id"));
    // The id is read after the call above may have set it, so even a first reading can mark the
    // player's own row.
    return [this, match, results, me, player = session_->PlayerId(),
            mine = outbox_.ForMatch(base_, match.code), done] {
      if (me.Ok())
        balance_ = IntField(me.body, "balance");
      // An error text is present only when the ranking call failed, and ResultsOf then shows it in
      // place of the prize.
      done(ResultsOf({match, results.Ok() ? results.body : Json(), results.error, player, name_,
                      mine, balance_, std::time(nullptr)}));
    };
  });
}

void NetTournament::OpenLobby() {
  inProgressionRoom_ = false;
  Show(kLobbyScene);
}

void NetTournament::OpenProgressionRoom() {
  // Remembered for ReturnToPlatform, which then leads to the lobby and not to the results.
  inProgressionRoom_ = true;
  Tell(&TournamentEvents::ProgressionRoomOpened);
}

void NetTournament::LeavePlatform() {
  Log::Info("NetTournament: the player leaves the platform");
  Tell(&TournamentEvents::PlatformLeft);
}

// Asks the server each time and passes its error on as it came; name_, which the lobby shows, is
// not touched.
void NetTournament::GetCurrentPlayer(std::function<void(PlayerInfo)> onSuccess, Failure onFailure) {
  requests_.Ask([this, onSuccess = std::move(onSuccess),
                 onFailure = std::move(onFailure)](ArenaClient& client) -> std::function<void()> {
    const ArenaAnswer me = registration_.Authorised(client, "GET", "/v1/me", nullptr);
    return [me, onSuccess, onFailure] {
      if (!me.Ok()) {
        if (onFailure)
          onFailure(me.error);
      } else if (onSuccess) {
        onSuccess({TextField(me.body, "name"), ""});
      }
    };
  });
}

// One namespace is worked out from the player's statistics, the others are read as stored values.
// Both end as the same kind of map, so the filtering below serves the two.
void NetTournament::GetProgressionData(std::string nameSpace, std::vector<std::string> keys,
                                       std::function<void(ProgressionValues)> onSuccess,
                                       Failure onFailure) {
  requests_.Ask([this, nameSpace = std::move(nameSpace), keys = std::move(keys),
                 onSuccess = std::move(onSuccess),
                 onFailure = std::move(onFailure)](ArenaClient& client) -> std::function<void()> {
    const bool statistics = nameSpace == LocalProgression::kDefaultData;
    std::string path = "/v1/me/stats";
    if (!statistics) {
      path = "/v1/me/progression/" + ArenaClient::Escaped(nameSpace) + "?keys=";
      // For the keys "a" and "b,c" the query ends in "a,b%2Cc": the commas between keys stay bare,
      // while one inside a key is escaped and cannot split it.
      for (std::size_t i = 0; i < keys.size(); ++i)
        path += (i == 0 ? "" : ",") + ArenaClient::Escaped(keys[i]);
    }
    const ArenaAnswer answer = registration_.Authorised(client, "GET", path, nullptr);
    return [answer, statistics, keys, onSuccess, onFailure] {
      if (!answer.Ok()) {
        if (onFailure)
          onFailure(answer.error);
        return;
      }
      const ProgressionValues all = statistics ? StatisticsOf(answer.body) : ValuesOf(answer.body);
      ProgressionValues values;
      // The statistics come whole, whatever was asked, so the wanted keys are picked here. A key
      // the server does not know is left out of the map, not given an empty value.
      for (const std::string& key : keys) {
        if (const auto found = all.find(key); found != all.end())
          values.insert(*found);
      }
      if (onSuccess)
        onSuccess(std::move(values));
    };
  });
}

void NetTournament::UpdateProgressionData(std::string nameSpace, ProgressionValues values,
                                          std::function<void()> onSuccess, Failure onFailure) {
  // These values are computed by StatisticsOf from the server's figures, so the game cannot set
  // them; the request fails without going out.
  if (nameSpace == LocalProgression::kDefaultData) {
    requests_.Later([onFailure = std::move(onFailure)] {
      if (onFailure)
        onFailure("\"DefaultPlayerData\" is kept by the platform");
    });
    return;
  }
  requests_.Ask([this, nameSpace = std::move(nameSpace), values = std::move(values),
                 onSuccess = std::move(onSuccess),
                 onFailure = std::move(onFailure)](ArenaClient& client) -> std::function<void()> {
    // The map becomes a JSON object of texts under "values", the same form that ValuesOf reads
    // back.
    const Json body = {{"values", values}};
    const ArenaAnswer answer = registration_.Authorised(
        client, "PUT", "/v1/me/progression/" + ArenaClient::Escaped(nameSpace), &body);
    return [answer, onSuccess, onFailure] {
      if (!answer.Ok()) {
        if (onFailure)
          onFailure(answer.error);
      } else if (onSuccess) {
        onSuccess();
      }
    };
  });
}

}  // namespace platform
