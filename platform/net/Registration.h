#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/net/ArenaClient.h"
#include "platform/net/Outbox.h"
#include "platform/net/OutboxSender.h"
#include "platform/net/ThreadLog.h"
#include "platform/net/TokenFile.h"

// The player as the tournament server knows them, for the calls of the request thread: signed up
// on first use (as kFirstName, until the lobby renames them), the token kept in the token file and
// the session, and signed up again when the server knows no player by the token kept (its
// records started afresh). A new token, or the server answering again, wakes the outbox.
namespace platform {

class Registration {
 public:
  static constexpr const char* kFirstName = "Player";

  Registration(std::string base, std::shared_ptr<Session> session, TokenFile& tokens,
               Outbox& outbox, OutboxSender& sender, ThreadLog& log)
      : base_(std::move(base)),
        session_(std::move(session)),
        tokens_(tokens),
        outbox_(outbox),
        sender_(sender),
        log_(log) {}

  // A 2xx once the player has a token (signing up first if there is none, or none the server
  // knows with `again`), or the answer that says why not.
  ArenaAnswer SignIn(ArenaClient& client, bool again);
  // The server's answer to an authorised call, signed up first where needed.
  ArenaAnswer Authorised(ArenaClient& client, const std::string& method, const std::string& path,
                         const nlohmann::json* body);

 private:
  std::string base_;
  std::shared_ptr<Session> session_;
  TokenFile& tokens_;
  Outbox& outbox_;
  OutboxSender& sender_;
  ThreadLog& log_;
};

}  // namespace platform
