/*
 * Puts an address through libcurl's URL parser and a row of checks, the first to fail giving the
 * message. What passes is returned as the parser spells it, without trailing slashes.
 */
#include "platform/net/ServerUrl.h"

#include <memory>

#include "platform/curl/Curl.h"

namespace platform {
namespace {

// The deleters carry the function table because libcurl is reached only through it; what libcurl
// allocated must also be freed by libcurl.
struct UrlCloser {
  const CurlApi* api;
  void operator()(CURLU* url) const { api->url_cleanup(url); }
};
struct PartCloser {
  const CurlApi* api;
  void operator()(char* part) const { api->free(part); }
};
using Part = std::unique_ptr<char, PartCloser>;

// A part the address does not have comes back as null, which the caller tests like a flag.
Part Get(const CurlApi& api, CURLU* url, CURLUPart which) {
  char* part = nullptr;
  if (api.url_get(url, which, &part, 0) != CURLUE_OK)
    return Part(nullptr, PartCloser{&api});
  return Part(part, PartCloser{&api});
}

}  // namespace

ServerUrl ParseServerUrl(std::string_view text) {
  const std::string given(text);
  if (given.empty())
    return {std::nullopt, "the server's address is empty"};
  const auto kind = [&given] { return "'" + given + "' must start with http:// or https://"; };
  // Checked before parsing, so "localhost:8470" is told of its missing scheme rather than that it
  // is no address.
  if (given.find("://") == std::string::npos)
    return {std::nullopt, kind()};
  std::string unavailable;
  const CurlApi* api = Curl(unavailable);
  if (api == nullptr)
    return {std::nullopt, "the server's address cannot be read: " + unavailable};
  std::unique_ptr<CURLU, UrlCloser> url(api->url(), UrlCloser{api});
  if (!url || api->url_set(url.get(), CURLUPART_URL, given.c_str(), 0) != CURLUE_OK)
    return {std::nullopt, "'" + given + "' is not an address such as http://127.0.0.1:8470"};
  const Part scheme = Get(*api, url.get(), CURLUPART_SCHEME);
  const std::string named = scheme ? scheme.get() : "";
  if (named != "http" && named != "https")
    return {std::nullopt, kind()};
  const Part host = Get(*api, url.get(), CURLUPART_HOST);
  if (!host || *host == '\0')
    return {std::nullopt, "'" + given + "' names no host"};
  if (Get(*api, url.get(), CURLUPART_USER) || Get(*api, url.get(), CURLUPART_QUERY) ||
      Get(*api, url.get(), CURLUPART_FRAGMENT)) {
    return {std::nullopt, "'" + given + "' must hold no user, query or fragment"};
  }
  // The token goes with every call: in the clear only as far as this machine.
  const std::string name = host.get();
  const bool loopback = name == "localhost" || name.starts_with("127.") || name == "[::1]";
  if (named == "http" && !loopback) {
    return {std::nullopt, "'" + given +
                              "' would send the player's token in the clear: a server on another "
                              "machine is reached by https://"};
  }
  const Part whole = Get(*api, url.get(), CURLUPART_URL);
  std::string base = whole ? whole.get() : given;
  while (!base.empty() && base.back() == '/')
    base.pop_back();
  return {base, ""};
}

}  // namespace platform
