/*
 * Turns calls to the tournament server into HTTP requests and their replies into answers the rest
 * of the platform can read without exceptions. Call builds the request, sends it through http_ and
 * sorts the reply into a success with a JSON object, a server error, or status 0 when nothing
 * usable came. MatchOf then checks a match from such an answer against its own code. Session is
 * the part shared between threads, and its mutex covers the token and the player id.
 */
#include "platform/net/ArenaClient.h"

#include "platform/local/MatchCode.h"

namespace platform {
namespace {

using Json = nlohmann::json;

}  // namespace

// A number written with a fraction, such as 3.0, is not an integer to the JSON library and gives
// the fallback too.
std::int64_t IntField(const Json& object, const char* key, std::int64_t fallback) {
  if (!object.is_object())
    return fallback;
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer())
    return fallback;
  return found->get<std::int64_t>();
}

std::string TextField(const Json& object, const char* key) {
  if (!object.is_object())
    return "";
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

// Returns a copy made under the lock, so the caller can go on using it while another thread sets a
// new token.
std::string Session::Token() const {
  std::lock_guard lock(mutex_);
  return token_;
}

void Session::SetToken(std::string token) {
  std::lock_guard lock(mutex_);
  token_ = std::move(token);
}

std::int64_t Session::PlayerId() const {
  std::lock_guard lock(mutex_);
  return playerId_;
}

void Session::SetPlayerId(std::int64_t id) {
  std::lock_guard lock(mutex_);
  playerId_ = id;
}

std::string ArenaClient::NoAnswer(const std::string& why) const {
  return "the tournament server at " + base_ + " cannot be reached (" + why + ")";
}

ArenaAnswer ArenaClient::Call(const std::string& method, const std::string& path, const Json* body,
                              const std::string& token, std::vector<std::string> headers) {
  HttpRequest request{method, base_ + path, std::move(headers), ""};
  request.headers.push_back("Accept: application/json");
  if (body != nullptr) {
    request.headers.push_back("Content-Type: application/json");
    // Invalid UTF-8 (a name typed in another encoding) is replaced rather than refused here.
    request.body = body->dump(-1, ' ', false, Json::error_handler_t::replace);
  }
  if (!token.empty())
    request.headers.push_back("Authorization: Bearer " + token);
  const HttpResponse response = http_.Send(request);
  ArenaAnswer answer;
  answer.status = response.status;
  answer.retryAfter = response.retryAfter;
  if (response.status == 0) {
    answer.error = NoAnswer(response.error);
    answer.detail = response.detail;
    return answer;
  }
  // With exceptions turned off, malformed text gives a discarded value. That, an array or a bare
  // value all become null, so callers meet either an object or null.
  answer.body = Json::parse(response.body, nullptr, false);
  if (answer.body.is_discarded() || !answer.body.is_object())
    answer.body = nullptr;
  if (answer.Ok()) {
    if (answer.body.is_null()) {
      // A 2xx without a JSON object is turned into status 0: Ok() becomes false and Transient()
      // true, as if no answer had come.
      answer.status = 0;
      answer.error = NoAnswer("its answer is not JSON");
      answer.detail = response.body.substr(0, 200);
    }
    return answer;
  }
  answer.error = TextField(answer.body, "error");
  if (answer.error.empty())
    answer.error = "the tournament server answered " + std::to_string(response.status);
  return answer;
}

std::optional<ArenaMatch> ArenaClient::MatchOf(const Json& match, std::string& error) {
  ArenaMatch result;
  const DecodedMatchCode decoded = DecodeMatchCode(TextField(match, "code"));
  if (!decoded.terms) {
    error = "the server's match code cannot be read (" + decoded.error + ")";
    return std::nullopt;
  }
  // The decoded terms are encoded again, so the match carries the encoder's spelling of the code
  // and not the server's text.
  result.code = EncodeMatchCode(*decoded.terms).value_or("");
  result.seed = decoded.terms->seed;
  result.cash = decoded.terms->kind == MatchKind::cash;
  result.lengthSeconds = decoded.terms->lengthSeconds;
  // Every machine deals from the code; a server that says otherwise would split the players.
  const bool agrees = IntField(match, "seed", -1) == result.seed &&
                      IntField(match, "length_s", -1) == result.lengthSeconds &&
                      TextField(match, "kind") == (result.cash ? "cash" : "practice");
  // A missing seed was read as -1, which no unsigned 32-bit seed equals once both are compared as
  // 64-bit numbers, so leaving the field out also ends here.
  if (!agrees) {
    error = "the server's match does not agree with its code";
    return std::nullopt;
  }
  result.fee = static_cast<int>(IntField(match, "fee"));
  result.prize = static_cast<int>(IntField(match, "prize"));
  result.closesAt = IntField(match, "closes_at");
  return result;
}

std::string ArenaClient::Escaped(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      escaped += static_cast<char>(c);
    } else {
      // The high and low four bits of the byte give one hex digit each: a space, 0x20, becomes
      // %20. A UTF-8 character of several bytes is escaped byte by byte.
      escaped += '%';
      escaped += kHex[c >> 4];
      escaped += kHex[c & 15];
    }
  }
  return escaped;
}

}  // namespace platform
