#pragma once

#include <curl/curl.h>

#include <string>

// libcurl, opened when the first download or server call needs it rather than with the program:
// the library and the two dozen it brings (TLS, compression, LDAP, Kerberos...) cost the window
// several milliseconds of start-up in the dynamic loader, and most sessions download nothing but
// the player's own picture.
namespace platform {

struct CurlApi {
  decltype(&curl_easy_init) easy_init;
  decltype(&curl_easy_cleanup) easy_cleanup;
  decltype(&curl_easy_reset) easy_reset;
  decltype(&curl_easy_setopt) easy_setopt;
  decltype(&curl_easy_perform) easy_perform;
  decltype(&curl_easy_getinfo) easy_getinfo;
  decltype(&curl_easy_strerror) easy_strerror;
  decltype(&curl_slist_append) slist_append;
  decltype(&curl_slist_free_all) slist_free_all;
  decltype(&curl_url) url;
  decltype(&curl_url_cleanup) url_cleanup;
  decltype(&curl_url_get) url_get;
  decltype(&curl_url_set) url_set;
  decltype(&curl_free) free;
};

// The library's functions, its global set-up done once for the whole program (from any thread);
// null when it cannot be opened, with the reason in `error`.
const CurlApi* Curl(std::string& error);

}  // namespace platform
