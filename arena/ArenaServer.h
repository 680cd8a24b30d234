#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "arena/RateLimiter.h"
#include "arena/Storage.h"

namespace httplib {
class Server;
}

// The arena's HTTP/JSON API, version 1, over a Storage. Every call but registration and the
// public results carries a player's token; each token, and each address that registers or reads
// results, has its own request budget.
namespace arena {

struct ServerSettings {
  std::string bind = "127.0.0.1";  // the loopback address unless told otherwise; TLS is a proxy's
  int port = 8470;                 // 0: any free port (tests)
  int threads = 64;                // connections served at once
  double requestsPerSecond = 20;   // per token
  double burst = 40;
  std::function<std::int64_t()> clock;  // Unix seconds
};

inline constexpr std::size_t kMaxBodyBytes = 4 * 1024 * 1024;

class ArenaServer {
 public:
  ArenaServer(Storage& storage, ServerSettings settings);
  ~ArenaServer();
  ArenaServer(const ArenaServer&) = delete;
  ArenaServer& operator=(const ArenaServer&) = delete;

  // The port it listens on; throws when the address cannot be bound.
  int Bind();
  // Serves until Stop().
  void Run();
  void Stop();

 private:
  void Route();

  Storage& storage_;
  ServerSettings settings_;
  RateLimiter perToken_;
  RateLimiter perAddress_;
  std::unique_ptr<httplib::Server> http_;
};

}  // namespace arena
