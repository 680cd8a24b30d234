/*
 * Sends HTTP requests one at a time through a single libcurl handle, reached through api_. Send
 * resets the handle, sets its options again and runs the transfer, during which libcurl calls
 * Collect and Header to fill the response through a shared Exchange. A failed transfer comes back
 * as status 0 with a reason, while an HTTP error status still counts as an answer and keeps its
 * body.
 */
#include "platform/net/HttpClient.h"

#include <cctype>
#include <cstdlib>

#include "platform/curl/Curl.h"

namespace platform {
namespace {

// Both callbacks get this as their user pointer. It lives on the stack of Send, which is enough
// because they run only during easy_perform.
struct Exchange {
  HttpResponse* response;
  bool tooLarge = false;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  const std::size_t bytes = size * count;
  if (exchange->response->body.size() + bytes >
      static_cast<std::size_t>(HttpClient::kMaxAnswerBytes)) {
    // Returning fewer bytes than were offered makes libcurl abort the transfer. The flag lets Send
    // tell this case from an ordinary write error.
    exchange->tooLarge = true;
    return 0;
  }
  exchange->response->body.append(data, bytes);
  return bytes;
}

std::size_t Header(char* data, std::size_t size, std::size_t count, void* user) {
  auto* exchange = static_cast<Exchange*>(user);
  // libcurl does not end the header line with a zero byte, so its length must come from size *
  // count.
  const std::string line(data, size * count);
  constexpr std::string_view kRetryAfter = "retry-after:";
  if (line.size() > kRetryAfter.size()) {
    std::string name = line.substr(0, kRetryAfter.size());
    for (char& c : name)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name == kRetryAfter) {
      // Only the delay in seconds; a date there is read as no advice.
      const std::string value = line.substr(kRetryAfter.size());
      char* end = nullptr;
      const long seconds = std::strtol(value.c_str(), &end, 10);
      // From " 120\r\n" strtol skips the space and stops at the line end, giving 120. When no
      // digit was read, end still equals the start and the header is ignored, as are values of
      // 86400 and more.
      if (end != value.c_str() && seconds >= 0 && seconds < 86400)
        exchange->response->retryAfter = static_cast<int>(seconds);
    }
  }
  return size * count;
}

}  // namespace

// Members are initialised in the order they are declared, so unavailable_ has to stay above api_
// in the class: Curl writes into it.
HttpClient::HttpClient(double timeoutSeconds)
    : api_(Curl(unavailable_)), timeoutMs_(static_cast<long>(timeoutSeconds * 1000)) {
  if (api_ != nullptr)
    curl_ = api_->easy_init();
}

HttpClient::~HttpClient() {
  if (curl_ != nullptr)
    api_->easy_cleanup(static_cast<CURL*>(curl_));
}

HttpResponse HttpClient::Send(const HttpRequest& request) {
  HttpResponse response;
  auto* curl = static_cast<CURL*>(curl_);
  if (curl == nullptr) {
    response.error = "the connection could not be set up";
    response.detail = unavailable_;
    return response;
  }
  // Clears the options of the last call, some of which point at locals that are gone, but keeps
  // open connections for reuse.
  api_->easy_reset(curl);
  Exchange exchange{&response};
  char detail[CURL_ERROR_SIZE] = {};
  curl_slist* headers = nullptr;
  for (const std::string& header : request.headers)
    headers = api_->slist_append(headers, header.c_str());
  api_->easy_setopt(curl, CURLOPT_URL, request.url.c_str());
  api_->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect would carry the token to wherever it points: the server is asked, never followed.
  api_->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  api_->easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  // POSTFIELDS makes libcurl build a POST, and CUSTOMREQUEST changes just the method word. The
  // body is not copied, so request must stay alive until easy_perform returns.
  if (!request.body.empty() || request.method == "POST" || request.method == "PUT") {
    api_->easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.c_str());
    api_->easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                      static_cast<curl_off_t>(request.body.size()));
  }
  api_->easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  api_->easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs_);
  api_->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs_);
  // Keeps libcurl from using signals for timeouts, which does not work well in a program with
  // several threads.
  api_->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  api_->easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  api_->easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
  api_->easy_setopt(curl, CURLOPT_HEADERFUNCTION, Header);
  api_->easy_setopt(curl, CURLOPT_HEADERDATA, &exchange);
  api_->easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  const CURLcode code = api_->easy_perform(curl);
  // The handle refers to this list without copying it, so it can be freed only after the transfer.
  api_->slist_free_all(headers);
  if (code != CURLE_OK) {
    // Part of a body may have arrived before the failure; it must not be taken for an answer.
    response.body.clear();
    // libcurl's short sentence is for the player; its detail (addresses, timings) for the log.
    response.error =
        exchange.tooLarge ? "the server's answer was too large" : api_->easy_strerror(code);
    response.detail = detail;
    return response;
  }
  long status = 0;
  api_->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  response.status = static_cast<int>(status);
  return response;
}

}  // namespace platform
