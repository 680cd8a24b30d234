#pragma once

#include <cstdint>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

// The tournament server's HTTP/JSON calls, for one thread: each call is one request, its answer
// parsed, its failure said for a person. The player's token is shared by the threads that talk to
// the same server through a Session.
namespace platform {

struct ArenaAnswer {
  int status = 0;       // 0: no answer came
  nlohmann::json body;  // the answer's JSON object; null when it had none
  std::string error;    // the server's sentence, or why no answer came; "" for a 2xx
  std::string detail;   // more of why no answer came, for the log
  int retryAfter = -1;  // seconds, when the server said
  bool Ok() const { return status >= 200 && status < 300; }
  // Worth sending again later: no answer, the server busy, rate-limited or failing inside.
  bool Transient() const { return status == 0 || status == 429 || status >= 500; }
};

// A field of a server's object, or `fallback` when it is missing or of another type: an answer
// is outside input, and a wrong one must not throw.
std::int64_t IntField(const nlohmann::json& object, const char* key, std::int64_t fallback = 0);
std::string TextField(const nlohmann::json& object, const char* key);

// A match as the server tells it.
struct ArenaMatch {
  std::string code;
  std::uint32_t seed = 0;
  bool cash = false;
  int lengthSeconds = 0;
  int fee = 0;
  int prize = 0;
  std::int64_t closesAt = 0;
};

// Who plays, as far as the threads know it.
class Session {
 public:
  std::string Token() const;
  void SetToken(std::string token);
  std::int64_t PlayerId() const;  // 0 until the server has said
  void SetPlayerId(std::int64_t id);

 private:
  mutable std::mutex mutex_;
  std::string token_;
  std::int64_t playerId_ = 0;
};

class ArenaClient {
 public:
  ArenaClient(std::string base, double timeoutSeconds)
      : base_(std::move(base)), http_(timeoutSeconds) {}

  // `path` from "/v1/…"; the token goes with it unless it is empty.
  ArenaAnswer Call(const std::string& method, const std::string& path, const nlohmann::json* body,
                   const std::string& token, std::vector<std::string> headers = {});
  const std::string& Base() const { return base_; }

  // The match of a "match" object, or none (with why) when it is not one the game can deal: its
  // code must carry the seed, the length and the kind the server says.
  static std::optional<ArenaMatch> MatchOf(const nlohmann::json& match, std::string& error);
  // A text for a URL's path or query.
  static std::string Escaped(const std::string& text);

 private:
  std::string NoAnswer(const std::string& why) const;

  std::string base_;
  HttpClient http_;
};

}  // namespace platform
