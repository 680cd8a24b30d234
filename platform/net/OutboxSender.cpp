/*
 * Sends the waiting entries of the outbox one at a time from a thread of its own. Each round of
 * Run reads the list again, keeps a due time for every entry in it, and sleeps until the earliest
 * is due or Wake is called. Send turns the server's answer into a result and records a final one
 * in the outbox before Run publishes the outcome under the next sequence number. Other threads
 * collect outcomes with TakeOutcomes or block in WaitPast. The mutex covers the schedule, flags
 * and outcomes, and is released during database and network calls.
 */
#include "platform/net/OutboxSender.h"

#include <algorithm>
#include <charconv>

namespace platform {

using Json = nlohmann::json;

// The thread enters Run at once, so thread_ has to be declared after the members Run uses: members
// are built in the order of declaration.
OutboxSender::OutboxSender(Outbox& outbox, std::string base, std::shared_ptr<Session> session,
                           double timeoutSeconds, Backoff backoff, ThreadLog& log)
    : outbox_(outbox),
      log_(log),
      session_(std::move(session)),
      backoff_(backoff),
      client_(std::move(base), timeoutSeconds),
      thread_([this] { Run(); }) {}

OutboxSender::~OutboxSender() {
  {
    // Set under the lock so that Run cannot miss it between testing its condition and falling
    // asleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Waits for a sending under way to finish, which can take as long as its calls to the server.
  thread_.join();
}

void OutboxSender::Wake() {
  {
    std::lock_guard lock(mutex_);
    // Stays set until Run takes it, so a wake that arrives during a sending counts in the next
    // round.
    woken_ = true;
  }
  wake_.notify_all();
}

std::vector<OutboxSender::Outcome> OutboxSender::TakeOutcomes() {
  std::lock_guard lock(mutex_);
  return std::exchange(outcomes_, {});
}

std::uint64_t OutboxSender::LastSequence() const {
  std::lock_guard lock(mutex_);
  return sequence_;
}

// Returns at the first outcome numbered above `sequence`, or when the time is up, without saying
// which. After 4, outcome 5 ends the wait.
void OutboxSender::WaitPast(std::uint64_t sequence, double seconds) {
  std::unique_lock lock(mutex_);
  told_.wait_for(lock, std::chrono::duration<double>(seconds),
                 [&] { return sequence_ > sequence || stopping_; });
}

void OutboxSender::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    // Taken before the outbox is read: a Wake during the reading stays set and brings another
    // round, so a row written just before it is not missed.
    const bool woken = std::exchange(woken_, false);
    lock.unlock();
    const std::string token = session_->Token();
    // Without a token nothing can be sent; the lobby's first call gets one and wakes this.
    std::vector<OutboxEntry> waiting =
        token.empty() ? std::vector<OutboxEntry>{} : outbox_.Waiting(client_.Base());
    lock.lock();
    const Clock::time_point now = Clock::now();
    // Entries no longer listed lose their schedule, and with it their backoff. Without a token the
    // list is empty, so all of them do.
    for (auto it = due_.begin(); it != due_.end();) {
      const bool still = std::any_of(waiting.begin(), waiting.end(),
                                     [&](const OutboxEntry& e) { return e.id == it->first; });
      it = still ? std::next(it) : due_.erase(it);
    }
    for (const OutboxEntry& entry : waiting) {
      // A new entry is due now, and a known one keeps its time. A wake brings it forward, but not
      // past notBefore: a retry due in 40 seconds that the server wants no sooner than 10 moves to
      // 10.
      const auto due = due_.try_emplace(entry.id, Due{now, 0, {}}).first;
      if (woken)
        due->second.at = std::max(now, due->second.notBefore);
    }
    const auto next = std::min_element(due_.begin(), due_.end(), [](const auto& a, const auto& b) {
      return a.second.at < b.second.at;
    });
    if (next == due_.end()) {
      // No timer runs here, so a row added now is noticed only after Wake.
      wake_.wait(lock, [this] { return stopping_ || woken_; });
      continue;
    }
    if (next->second.at > now) {
      wake_.wait_until(lock, next->second.at, [this] { return stopping_ || woken_; });
      // Woken early, it starts a new round, so that the wake can move the due times and new
      // entries are seen.
      if (Clock::now() < next->second.at)
        continue;
    }
    if (stopping_)
      break;
    const std::int64_t id = next->first;
    // Always found: the loops above left in due_ only ids that are in `waiting`.
    const auto entry = std::find_if(waiting.begin(), waiting.end(),
                                    [id](const OutboxEntry& e) { return e.id == id; });
    lock.unlock();
    std::string reason, detail;
    int retryAfter = -1;
    // Counted before the call, so a sending cut off by a crash is counted too.
    outbox_.Attempted(id);
    const Result result = Send(*entry, reason, detail, retryAfter);
    if (result == Result::delivered)
      log_.Info("OutboxSender: the score for " + entry->code + " is delivered");
    else
      log_.Warning("OutboxSender: the score for " + entry->code +
                   (result == Result::refused ? " is refused: " : " waits: ") + reason +
                   (detail.empty() ? "" : " [" + detail + "]"));
    lock.lock();
    outcomes_.push_back({++sequence_, id, result, reason});
    told_.notify_all();
    if (result == Result::later) {
      Due& due = due_[id];
      // Zero means it has not been put off yet. The wait then doubles up to the longest: with 1
      // and 30 seconds it goes 1, 2, 4, 8, 16, 30.
      due.waitSeconds = due.waitSeconds == 0
                            ? backoff_.firstSeconds
                            : std::min(due.waitSeconds * 2, backoff_.longestSeconds);
      const auto after = [](double seconds) {
        return Clock::now() +
               std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
      };
      // A negative retryAfter counts as no wait asked for. The later of the two times wins: a
      // backoff of 4 seconds with a retryAfter of 10 gives 10.
      due.notBefore = after(std::max(retryAfter, 0));
      due.at = std::max(after(due.waitSeconds), due.notBefore);
    } else {
      due_.erase(id);
    }
  }
}

OutboxSender::Result OutboxSender::Send(const OutboxEntry& entry, std::string& reason,
                                        std::string& detail, int& retryAfter) {
  const std::string token = session_->Token();
  long long score = 0;
  const char* end = entry.score.data() + entry.score.size();
  // The number has to use up the whole text: "120" and "-5" pass, while "12.5" stops at the point
  // and "+5" does not match. Such a score is refused without a call, as sending it again would
  // change nothing.
  if (entry.score.empty() || std::from_chars(entry.score.data(), end, score).ptr != end) {
    reason = "the score \"" + entry.score + "\" is not a whole number";
    outbox_.Refused(entry.id, reason);
    return Result::refused;
  }
  const Json body = {{"score", score}, {"recording", entry.recording}};
  const ArenaAnswer answer =
      client_.Call("POST", "/v1/matches/" + ArenaClient::Escaped(entry.code) + "/submissions",
                   &body, token, {"Idempotency-Key: " + entry.key});
  retryAfter = answer.retryAfter;
  detail = answer.detail;
  if (answer.Ok()) {
    outbox_.Delivered(entry.id, IntField(answer.body, "submission_id"));
    return Result::delivered;
  }
  reason = answer.error;
  // A 401 means no player the server knows; the lobby signs one up and the score is sent then.
  if (answer.Transient() || answer.status == 401)
    return Result::later;
  if (answer.status == 409) {
    // Not knowing leaves the entry waiting, and a row found counts as delivered, with no
    // submission id. Only a clear no falls through to the refusal below.
    const std::optional<bool> taken = AlreadyTaken(entry, token);
    if (!taken)
      return Result::later;
    if (*taken) {
      outbox_.Delivered(entry.id, 0);
      return Result::delivered;
    }
  }
  outbox_.Refused(entry.id, reason);
  return Result::refused;
}

std::optional<bool> OutboxSender::AlreadyTaken(const OutboxEntry& entry, const std::string& token) {
  // A 409 also means a closed match; only the player's own row in its results says "taken".
  std::int64_t player = session_->PlayerId();
  // The session has no player id yet, so the server is asked whose token this is.
  if (player == 0) {
    const ArenaAnswer me = client_.Call("GET", "/v1/me", nullptr, token);
    player = IntField(me.body, "player_id");
  }
  const ArenaAnswer results = client_.Call(
      "GET", "/v1/matches/" + ArenaClient::Escaped(entry.code) + "/results", nullptr, "");
  // Without the results or the player nothing can be told, and the caller tries again later
  // instead of refusing a score that may have been stored.
  if (!results.Ok() || player == 0)
    return std::nullopt;
  // An answer that succeeded but holds no list of rows counts as not taken, which ends in a
  // refusal.
  if (!results.body.contains("rows") || !results.body["rows"].is_array())
    return false;
  for (const Json& row : results.body["rows"]) {
    if (IntField(row, "player_id") == player)
      return true;
  }
  return false;
}

}  // namespace platform
