/*
 * Serves the arena's HTTP API, turning JSON requests into storage calls and their results into
 * JSON. The constructor sets the limits and registers the calls through Route; then Bind must take
 * the port before Run serves it, and Stop ends Run. Each call goes through the wrapper `handle`,
 * which checks and counts the caller, runs the call's own code and turns what it throws into an
 * error answer. The helper functions check input and throw BadRequest, so a refused value stops
 * before the storage call that would use it. Requests run on a thread pool and share the storage
 * and both rate limiters.
 */
#include "arena/ArenaServer.h"

#include <httplib.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <regex>
#include <stdexcept>

#include "arena/SecureRandom.h"
#include "platform/local/DisplayName.h"
#include "platform/local/MatchCode.h"

namespace arena {
namespace {

using Json = nlohmann::json;

// Bounds a submitted score on both sides, so -1000000000 and 1000000000 are still accepted.
constexpr std::int64_t kMostScore = 1000000000;
constexpr std::size_t kMostKeys = 200;
// Counted in bytes, not characters: a key of two-byte letters can hold 64 of them.
constexpr std::size_t kMostKeyBytes = 128;
constexpr std::size_t kMostValueBytes = 64 * 1024;

// A request the API refuses before it reaches the storage.
struct BadRequest {
  int status;
  std::string message;
};

// Throws instead of answering, and `handle` turns the exception into a 400. Being noreturn, it
// lets callers use a value right after its check with no else branch.
[[noreturn]] void Bad(const std::string& message) {
  throw BadRequest{400, message};
}

void Answer(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  // Text a caller sent can be quoted back; bytes that are not UTF-8 become U+FFFD, never a throw.
  res.set_content(body.dump(-1, ' ', false, Json::error_handler_t::replace), "application/json");
}

// Holds no token; the call that creates a player adds it to the answer by itself.
Json PlayerJson(const Player& player) {
  return {{"player_id", player.id}, {"name", player.name}, {"balance", player.balance}};
}

Json MatchJson(const Match& match) {
  return {{"code", match.code},        {"seed", match.seed},
          {"kind", match.kind},        {"length_s", match.lengthSeconds},
          {"fee", match.fee},          {"prize", match.prize},
          {"opens_at", match.opensAt}, {"closes_at", match.closesAt}};
}

// `verified_score` is null while the storage has none, which a client can tell from a verified
// score of 0.
Json StateJson(const SubmissionState& state) {
  return {{"submission_id", state.id},
          {"status", state.status},
          {"score", state.score},
          {"verified_score", state.verifiedScore ? Json(*state.verifiedScore) : Json(nullptr)},
          {"reason", state.reason}};
}

Json Body(const httplib::Request& req) {
  // The false turns off the parser's exceptions. A parse error would otherwise reach the general
  // handler and be answered as 500 instead of 400. An empty body counts as malformed too.
  Json body = Json::parse(req.body, nullptr, false);
  if (body.is_discarded())
    Bad("The body is not well-formed JSON.");
  if (!body.is_object())
    Bad("The body is to be a JSON object.");
  return body;
}

// Returns a reference into `body`, so the caller must keep the body alive while it uses the field.
const Json& Field(const Json& body, const char* name) {
  const auto it = body.find(name);
  if (it == body.end())
    Bad(std::string("The field \"") + name + "\" is missing.");
  return *it;
}

std::string StringField(const Json& body, const char* name) {
  const Json& value = Field(body, name);
  if (!value.is_string())
    Bad(std::string("The field \"") + name + "\" is to be a string.");
  return value.get<std::string>();
}

std::int64_t IntegerField(const Json& body, const char* name) {
  const Json& value = Field(body, name);
  // Judged by how the number is written: 60 passes, while 60.0 is parsed as floating point and
  // refused.
  if (!value.is_number_integer())
    Bad(std::string("The field \"") + name + "\" is to be a whole number.");
  // The parser keeps non-negative integers as unsigned, so 9223372036854775808 gets this far and
  // would turn negative in the conversion below. Still larger numbers are parsed as floating point
  // and were refused above.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t{INT64_MAX})
    Bad(std::string("The field \"") + name + "\" is out of range.");
  return value.get<std::int64_t>();
}

// Trims spaces and tabs at both ends before the name is checked, so the checked text is the text
// that is stored. Those inside the name stay.
std::string DisplayName(const Json& body) {
  std::string name = StringField(body, "name");
  const auto space = [](char c) { return c == ' ' || c == '\t'; };
  while (!name.empty() && space(name.back()))
    name.pop_back();
  std::size_t start = 0;
  while (start < name.size() && space(name[start]))
    ++start;
  name.erase(0, start);
  if (const std::string error = platform::DisplayNameError(name); !error.empty())
    Bad(error);
  return name;
}

// The canonical code of a path's code, given in any case, with or without its dash.
std::string Code(const std::string& text) {
  // Decoding and encoding again gives a single spelling for each code, so the storage is always
  // asked with the same text however the caller typed it.
  const platform::DecodedMatchCode decoded = platform::DecodeMatchCode(text);
  if (!decoded.terms)
    Bad("That is no match code: " + decoded.error + ".");
  return *platform::EncodeMatchCode(*decoded.terms);
}

// Accepts 1 to `most` ASCII letters, digits and dashes; `dots` also allows the underscore and the
// dot. The cast matters because std::isalnum is undefined for a negative char.
bool Plain(const std::string& text, std::size_t most, bool dots) {
  if (text.empty() || text.size() > most)
    return false;
  for (const char c : text) {
    const bool ok =
        std::isalnum(static_cast<unsigned char>(c)) || c == '-' || (dots && (c == '_' || c == '.'));
    if (!ok)
      return false;
  }
  return true;
}

std::string Namespace(const std::string& text) {
  if (!Plain(text, 64, true))
    Bad("A progression namespace is 1 to 64 of the characters A-Z, a-z, 0-9, _ . -");
  return text;
}

// Well-formed UTF-8 with no control character: what the databases keep as text.
bool IsText(std::string_view text) {
  // The loop header has no step: `i` moves on by the length of the character just read.
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The high bits of the first byte give the character's length. A stray continuation byte such
    // as 0x80, or a byte from 0xF8 up, gives 0 and is refused, as is a character cut off by the
    // end of the text.
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    if (length == 0 || i + length > text.size())
      return false;
    // The shift leaves the payload bits of the first byte: 0x1F, 0x0F or 0x07 for lengths 2, 3 and
    // 4. For the bytes C3 A9 the value starts as 3 and becomes (3 << 6) | 0x29 = 0xE9.
    std::uint32_t value = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80)
        return false;
      value = (value << 6) | (next & 0x3F);
    }
    // The smallest value that needs each length, indexed by length. It refuses overlong forms: C0
    // 80 decodes to 0, which is below 0x80. The test also refuses surrogates, values past
    // 0x10FFFF, those below 0x20, and 0x7F.
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF) ||
        value < 0x20 || value == 0x7F)
      return false;
    i += length;
  }
  return true;
}

void CheckKey(const std::string& key) {
  if (key.empty() || key.size() > kMostKeyBytes || !IsText(key))
    Bad("A progression key is 1 to " + std::to_string(kMostKeyBytes) +
        " bytes of text with no control character.");
}

// Exactly 64 lowercase hexadecimal digits. It runs before hashing, so a malformed token costs
// neither a limiter entry nor a storage lookup.
bool IsToken(const std::string& text) {
  if (text.size() != 64)
    return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
      return false;
  }
  return true;
}

// Whom a call without a token comes from. Behind the TLS proxy on this host every call comes
// from the loopback address, and the proxy names the caller in X-Forwarded-For (its last entry
// is the one it added itself); from anywhere else the header is the caller's own word and is
// not taken.
std::string CallerAddress(const httplib::Request& req) {
  const bool local = req.remote_addr == "127.0.0.1" || req.remote_addr == "::1";
  const std::string forwarded = req.get_header_value("X-Forwarded-For");
  if (!local || forwarded.empty())
    return req.remote_addr;
  std::string last = forwarded.substr(forwarded.rfind(',') + 1);
  last.erase(0, last.find_first_not_of(' '));
  // The cut bounds the size of the key that the limiter is given.
  return last.substr(0, 64);
}

// The switch has no default, so a compiler can warn when a reason is added without a status.
int RefusalStatus(Refused::Why why) {
  switch (why) {
    case Refused::Why::notFound:
      return 404;
    case Refused::Why::forbidden:
      return 403;
    case Refused::Why::conflict:
      return 409;
  }
  return 400;
}

}  // namespace

// The limiters are built from `settings_`, since the parameter has been moved from. Members are
// initialised in the order of their declaration, so the class must declare `settings_` before
// them.
ArenaServer::ArenaServer(Storage& storage, ServerSettings settings)
    : storage_(storage),
      settings_(std::move(settings)),
      perToken_(settings_.requestsPerSecond, settings_.burst),
      perAddress_(settings_.requestsPerSecond, settings_.burst),
      http_(std::make_unique<httplib::Server>()) {
  const int threads = settings_.threads;
  // The server takes ownership of the pool returned here. Handlers run on its threads at the same
  // time, so whatever they share must allow concurrent use.
  http_->new_task_queue = [threads] {
    return new httplib::ThreadPool(static_cast<std::size_t>(threads));
  };
  // A larger body is refused with 413 by the library itself. The error handler's text states the
  // limit in words and must change together with this constant.
  http_->set_payload_max_length(kMaxBodyBytes);
  http_->set_read_timeout(10);
  http_->set_write_timeout(10);
  http_->set_tcp_nodelay(true);
  http_->set_keep_alive_max_count(1000);
  // The library calls this for error statuses, including those already answered by `handle`. The
  // body test leaves those answers alone, and the rest get a JSON message in the same form.
  http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty())
      return;
    const char* message = res.status == 413   ? "The request is larger than the 4 MiB allowed."
                          : res.status == 404 ? "There is no such call."
                          : res.status == 405 ? "That method is not allowed here."
                          : res.status == 400
                              ? "The request is malformed (a POST or PUT needs a Content-Length, "
                                "0 for no body)."
                              : "The request cannot be served.";
    Answer(res, res.status, {{"error", message}});
  });
  Route();
}

// Defined here, where httplib::Server is complete, as the unique_ptr needs in order to delete it.
ArenaServer::~ArenaServer() = default;

int ArenaServer::Bind() {
  // Port 0 lets the system choose a free port, so callers must use the returned number and not the
  // setting. Failure on either path becomes -1 and then an exception.
  int port = settings_.port;
  if (port == 0) {
    port = http_->bind_to_any_port(settings_.bind);
  } else if (!http_->bind_to_port(settings_.bind, port)) {
    port = -1;
  }
  if (port < 0) {
    throw std::runtime_error("cannot listen on " + settings_.bind + ":" +
                             std::to_string(settings_.port));
  }
  return port;
}

// Blocks until the server stops, so Stop has to be called from another thread or from a handler.
void ArenaServer::Run() {
  http_->listen_after_bind();
}

void ArenaServer::Stop() {
  http_->stop();
}

void ArenaServer::Route() {
  using Req = const httplib::Request&;
  using Res = httplib::Response&;
  enum class Caller { anyone, player };
  // Each call: its caller checked and counted, its refusals turned into answers, and nothing
  // of a failure but its message shown.
  const auto handle = [this](Caller caller, auto body) {
    // Captures `body` by value because the server keeps this function long after Route has
    // returned.
    return [this, caller, body](Req req, Res res) {
      try {
        Player player;
        if (caller == Caller::player) {
          const std::string header = req.get_header_value("Authorization");
          // rfind with position 0 tests only the start of the header. A missing header or another
          // scheme gives an empty token, which IsToken refuses with 401.
          const std::string token =
              header.rfind("Bearer ", 0) == 0 ? header.substr(7) : std::string();
          if (!IsToken(token))
            throw BadRequest{401, "This call needs the player's token (Authorization: Bearer)."};
          // From here on only the hash is used: it is the limiter's key and what the storage looks
          // up.
          const std::string hash = HashToken(token);
          // Counted before the lookup, so that tokens belonging to nobody are limited as well and
          // a caller over the limit costs no database query. A positive result is the wait sent in
          // Retry-After.
          if (const int wait = perToken_.Take(hash); wait > 0) {
            res.set_header("Retry-After", std::to_string(wait));
            throw BadRequest{429, "Too many requests; try again in a moment."};
          }
          std::optional<Player> found = storage_.PlayerByToken(hash);
          if (!found)
            throw BadRequest{401, "That token belongs to no player."};
          player = std::move(*found);
        } else if (const int wait = perAddress_.Take(CallerAddress(req)); wait > 0) {
          res.set_header("Retry-After", std::to_string(wait));
          throw BadRequest{429, "Too many requests; try again in a moment."};
        }
        body(req, res, player);
      } catch (const BadRequest& bad) {
        // BadRequest has no base class, so the std::exception handler below would not catch it.
        Answer(res, bad.status, {{"error", bad.message}});
      } catch (const Refused& refused) {
        Answer(res, RefusalStatus(refused.why), {{"error", refused.what()}});
      } catch (const StorageUnavailable& e) {
        // The cause goes to the server's error output, while the caller gets a fixed text and a
        // hint to retry after a second.
        std::fprintf(stderr, "brindle-arena: %s\n", e.what());
        res.set_header("Retry-After", "1");
        Answer(res, 503, {{"error", "The database is unreachable; try again shortly."}});
      } catch (const std::exception& e) {
        std::fprintf(stderr, "brindle-arena: %s %s: %s\n", req.method.c_str(), req.path.c_str(),
                     e.what());
        Answer(res, 500, {{"error", "The server failed to answer this request."}});
      }
    };
  };

  http_->Post("/v1/players", handle(Caller::anyone, [this](Req req, Res res, const Player&) {
                const std::string name = DisplayName(Body(req));
                // This is the one answer that carries the token. The storage gets its hash, so a
                // player who loses the token cannot ask for it again.
                const std::string token = NewToken();
                const Player player =
                    storage_.CreatePlayer(name, HashToken(token), settings_.clock());
                Json answer = PlayerJson(player);
                answer["token"] = token;
                Answer(res, 201, answer);
              }));

  http_->Get("/v1/me", handle(Caller::player, [](Req, Res res, const Player& player) {
               // `handle` has just loaded this player by token, so no second lookup is needed.
               Answer(res, 200, PlayerJson(player));
             }));

  http_->Put("/v1/me/name", handle(Caller::player, [this](Req req, Res res, const Player& me) {
               Answer(res, 200, PlayerJson(storage_.Rename(me.id, DisplayName(Body(req)))));
             }));

  http_->Post("/v1/matches", handle(Caller::player, [this](Req req, Res res, const Player& me) {
                const Json body = Body(req);
                // Only the kind and the length are read from the body; a fee or prize sent by the
                // caller is ignored.
                NewMatch terms;
                terms.kind = StringField(body, "kind");
                if (terms.kind != "practice" && terms.kind != "cash")
                  Bad("The kind of a match is \"practice\" or \"cash\".");
                const std::int64_t length = IntegerField(body, "length_s");
                // Checked as 64 bits before narrowing. If it were cast to int first, 4294967356
                // would typically become 60 and pass.
                if (length != 60 && length != 120 && length != 180 && length != 300)
                  Bad("A match lasts 60, 120, 180 or 300 seconds.");
                terms.lengthSeconds = static_cast<int>(length);
                const auto [match, balance] = storage_.CreateMatch(me.id, terms, settings_.clock());
                Answer(res, 201, {{"match", MatchJson(match)}, {"balance", balance}});
              }));

  http_->Post(R"(/v1/matches/([^/]+)/join)",
              handle(Caller::player, [this](Req req, Res res, const Player& me) {
                const auto [match, balance] =
                    storage_.Join(me.id, Code(req.matches[1]), settings_.clock());
                Answer(res, 200, {{"match", MatchJson(match)}, {"balance", balance}});
              }));

  // The pattern takes a single path segment, so the longer paths ending in /join, /submissions and
  // /results do not match it.
  http_->Get(
      R"(/v1/matches/([^/]+))", handle(Caller::player, [this](Req req, Res res, const Player&) {
        const std::string code = Code(req.matches[1]);
        const std::optional<Match> match = storage_.MatchByCode(code);
        if (!match)
          throw Refused(Refused::Why::notFound, "There is no match with the code " + code + ".");
        Answer(res, 200, MatchJson(*match));
      }));

  http_->Post(
      R"(/v1/matches/([^/]+)/submissions)",
      handle(Caller::player, [this](Req req, Res res, const Player& me) {
        const std::string code = Code(req.matches[1]);
        const std::string key = req.get_header_value("Idempotency-Key");
        // With `dots` false, "abc-1234" passes, while "abc_1234" is refused for its underscore and
        // "abc-123" for having only 7 characters.
        if (key.size() < 8 || !Plain(key, 64, false))
          Bad("A submission needs an Idempotency-Key of 8 to 64 letters, digits or dashes.");
        const Json body = Body(req);
        const std::int64_t score = IntegerField(body, "score");
        if (score < -kMostScore || score > kMostScore)
          Bad("No match earns that score.");
        const std::string recording = StringField(body, "recording");
        if (recording.empty())
          Bad("The recording is empty.");
        if (recording.find('\0') != std::string::npos)
          Bad("A recording is text: it cannot hold a NUL character.");
        const Submitted submitted =
            storage_.Submit(me.id, code, key, score, recording, settings_.clock());
        // 202 tells the client that this request created the submission, and 200 that it did not;
        // the state has the same form in both cases.
        Answer(res, submitted.created ? 202 : 200, StateJson(submitted.state));
      }));

  // At most 18 digits match, so the value always fits and std::stoll cannot throw. A longer number
  // matches no call and gets a 404.
  http_->Get(R"(/v1/submissions/([0-9]{1,18}))",
             handle(Caller::player, [this](Req req, Res res, const Player& me) {
               const std::optional<SubmissionState> state =
                   storage_.Submission(me.id, std::stoll(req.matches[1]));
               if (!state)
                 throw Refused(Refused::Why::notFound, "You made no submission of that number.");
               Answer(res, 200, StateJson(*state));
             }));

  // Open to callers without a token, who are counted by address. The match is looked up first
  // because the results are fetched by its id, not its code.
  http_->Get(R"(/v1/matches/([^/]+)/results)",
             handle(Caller::anyone, [this](Req req, Res res, const Player&) {
               const std::string code = Code(req.matches[1]);
               const std::optional<Match> match = storage_.MatchByCode(code);
               if (!match)
                 throw Refused(Refused::Why::notFound,
                               "There is no match with the code " + code + ".");
               // Made an array from the start, so a match without results answers [] and not null.
               Json rows = Json::array();
               for (const ResultRow& row : storage_.Results(match->id)) {
                 rows.push_back({{"rank", row.rank},
                                 {"player_id", row.playerId},
                                 {"name", row.name},
                                 {"score", row.score},
                                 {"submitted_at", row.submittedAt},
                                 {"status", row.status},
                                 {"reason", row.reason}});
               }
               Answer(res, 200, {{"match", MatchJson(*match)}, {"rows", rows}});
             }));

  http_->Get("/v1/me/stats", handle(Caller::player, [this](Req, Res res, const Player& me) {
               const Stats stats = storage_.PlayerStats(me.id);
               Answer(res, 200,
                      {{"matches_played", stats.matchesPlayed},
                       {"matches_won", stats.matchesWon},
                       {"best_score", stats.bestScore},
                       {"total_prizes", stats.totalPrizes}});
             }));

  http_->Get(R"(/v1/me/progression/([^/]+))",
             handle(Caller::player, [this](Req req, Res res, const Player& me) {
               const std::string space = Namespace(req.matches[1]);
               std::vector<std::string> keys;
               const std::string list = req.get_param_value("keys");
               // "a,b" gives "a" and "b". The test is <= so that the empty piece after a trailing
               // comma is still seen: "a," is refused by CheckKey, as is "a,,b". An empty list
               // asks for no keys at all.
               for (std::size_t start = 0; !list.empty() && start <= list.size();) {
                 const std::size_t comma = std::min(list.find(',', start), list.size());
                 keys.push_back(list.substr(start, comma - start));
                 CheckKey(keys.back());
                 start = comma + 1;
               }
               if (keys.size() > kMostKeys)
                 Bad("At most " + std::to_string(kMostKeys) + " keys at a time.");
               Answer(res, 200, {{"values", storage_.Values(me.id, space, keys)}});
             }));

  http_->Put(R"(/v1/me/progression/([^/]+))",
             handle(Caller::player, [this](Req req, Res res, const Player& me) {
               const std::string space = Namespace(req.matches[1]);
               const Json body = Body(req);
               const Json& values = Field(body, "values");
               if (!values.is_object())
                 Bad("The field \"values\" is to be an object of strings.");
               if (values.size() > kMostKeys)
                 Bad("At most " + std::to_string(kMostKeys) + " keys at a time.");
               // Entries are gathered here first, so one bad key or value refuses the whole
               // request before anything is written.
               std::map<std::string, std::string> written;
               for (const auto& [key, value] : values.items()) {
                 CheckKey(key);
                 // The cut at 64 bytes can split a character; Answer replaces the broken bytes
                 // when it writes the message.
                 if (!value.is_string())
                   Bad("The value of \"" + key.substr(0, 64) + "\" is to be a string.");
                 // A reference, so that a value over the limit is not copied before its size is
                 // checked.
                 const std::string& text = value.get_ref<const std::string&>();
                 if (text.size() > kMostValueBytes || text.find('\0') != std::string::npos)
                   Bad("A value is text of at most 64 KiB, with no NUL character.");
                 written[key] = text;
               }
               Answer(res, 200, {{"values", storage_.PutValues(me.id, space, written)}});
             }));
}

}  // namespace arena
