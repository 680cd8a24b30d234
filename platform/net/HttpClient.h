#pragma once

#include <string>
#include <vector>

// One HTTP exchange at a time over libcurl, for the threads that talk to the tournament server.
// A handle is reused, so its connection is kept alive between calls; it belongs to one thread.
namespace platform {

struct CurlApi;

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;                  // sent when not empty
};

struct HttpResponse {
  int status = 0;  // 0: no answer came (refused, unreachable, timed out)
  std::string body;
  std::string error;    // why no answer came, in a few words
  std::string detail;   // and in libcurl's own words, for the log
  int retryAfter = -1;  // the seconds of a Retry-After header, -1 without one
};

class HttpClient {
 public:
  static constexpr long kMaxAnswerBytes = 8L << 20;

  explicit HttpClient(double timeoutSeconds);
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  HttpResponse Send(const HttpRequest& request);

 private:
  std::string unavailable_;  // why libcurl could not be opened; set by api_'s initialiser
  const CurlApi* api_;
  void* curl_ = nullptr;
  long timeoutMs_;
};

}  // namespace platform
