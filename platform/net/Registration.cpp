/*
 * Looks for a token in the cheapest place first: the session, then the token file, then a sign-up
 * with the server. Authorised makes the call with it and, on a 401, signs up again and repeats the
 * call once. Both report through an ArenaAnswer, so a failed sign-up reaches the caller in the
 * same form as a failed call.
 */
#include "platform/net/Registration.h"

namespace platform {

using Json = nlohmann::json;

// With `again` both lookups are skipped, since they would only give back the token just refused.
ArenaAnswer Registration::SignIn(ArenaClient& client, bool again) {
  ArenaAnswer signedIn;
  // The paths that need no network answer with this 200, so callers can test Ok() alone.
  signedIn.status = 200;
  if (!again && !session_->Token().empty())
    return signedIn;
  if (!again) {
    if (const std::optional<std::string> token = tokens_.Read(base_)) {
      session_->SetToken(*token);
      return signedIn;
    }
  }
  const Json body = {{"name", kFirstName}};
  ArenaAnswer answer = client.Call("POST", "/v1/players", &body, "");
  if (!answer.Ok())
    return answer;
  const std::string token = TextField(answer.body, "token");
  if (!TokenFile::WellFormed(token)) {
    // Takes the place of the server's 2xx, so callers do not go on without a token.
    answer.status = 0;
    answer.error = "the tournament server gave no usable token";
    return answer;
  }
  session_->SetToken(token);
  session_->SetPlayerId(IntField(answer.body, "player_id"));
  log_.Info("Registration: signed up as player " + std::to_string(session_->PlayerId()) +
            (again ? ", the server knowing no player by the token kept" : ""));
  // The session already has the token, so a failed write loses nothing until the next run, and the
  // sign-up still counts as a success.
  if (std::string error; tokens_.Path().empty() || !tokens_.Write(base_, token, error)) {
    log_.Warning("Registration: the player's token is kept for this run only" +
                 (error.empty() ? std::string() : " (" + error + ")"));
  }
  sender_.Wake();
  return answer;
}

ArenaAnswer Registration::Authorised(ArenaClient& client, const std::string& method,
                                     const std::string& path, const Json* body) {
  ArenaAnswer answer = SignIn(client, false);
  if (!answer.Ok())
    return answer;
  answer = client.Call(method, path, body, session_->Token());
  if (answer.status == 401) {
    if (ArenaAnswer again = SignIn(client, true); !again.Ok())
      return again;
    answer = client.Call(method, path, body, session_->Token());
  }
  // The server answers again: what waited for it need wait no longer.
  if (answer.Ok() && !outbox_.Waiting(base_).empty())
    sender_.Wake();
  return answer;
}

}  // namespace platform
