/*
 * Opens libcurl at run time and hands out its functions as a table of pointers. The first call to
 * Curl runs Open under a once flag; Open loads the library, looks up each function by name and
 * then runs the global set-up. Later calls, from whichever thread, read the same stored result. A
 * failure is stored too, so it is not tried again and each caller gets the same reason.
 */
#include "platform/curl/Curl.h"

#include <dlfcn.h>

#include <mutex>

namespace platform {
namespace {

struct Opened {
  CurlApi api{};
  std::string error;
  bool ok = false;
};

template <class Function>
bool Find(void* library, const char* name, Function& function, std::string& error) {
  // The pointer type comes from the variable passed in, so the name and the field must belong
  // together: the compiler cannot check the pair.
  function = reinterpret_cast<Function>(dlsym(library, name));
  if (function == nullptr)
    error = std::string("libcurl has no ") + name;
  return function != nullptr;
}

Opened Open() {
  Opened opened;
  // Never closed: the functions are used until the program ends.
  void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    // dlerror may answer null, and a std::string cannot be built from that.
    const char* why = dlerror();
    opened.error = std::string("libcurl cannot be opened (") + (why ? why : "not found") + ")";
    return opened;
  }
  CurlApi& api = opened.api;
  std::string& error = opened.error;
  decltype(&curl_global_init) globalInit = nullptr;
  // The chain stops at the first function not found, so `error` names that one and `ok` stays
  // false.
  opened.ok = Find(library, "curl_global_init", globalInit, error) &&
              Find(library, "curl_easy_init", api.easy_init, error) &&
              Find(library, "curl_easy_cleanup", api.easy_cleanup, error) &&
              Find(library, "curl_easy_reset", api.easy_reset, error) &&
              Find(library, "curl_easy_setopt", api.easy_setopt, error) &&
              Find(library, "curl_easy_perform", api.easy_perform, error) &&
              Find(library, "curl_easy_getinfo", api.easy_getinfo, error) &&
              Find(library, "curl_easy_strerror", api.easy_strerror, error) &&
              Find(library, "curl_slist_append", api.slist_append, error) &&
              Find(library, "curl_slist_free_all", api.slist_free_all, error) &&
              Find(library, "curl_url", api.url, error) &&
              Find(library, "curl_url_cleanup", api.url_cleanup, error) &&
              Find(library, "curl_url_get", api.url_get, error) &&
              Find(library, "curl_url_set", api.url_set, error) &&
              Find(library, "curl_free", api.free, error);
  if (opened.ok && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    opened.ok = false;
    error = "libcurl did not start";
  }
  return opened;
}

}  // namespace

const CurlApi* Curl(std::string& error) {
  static std::once_flag once;
  static Opened opened;
  std::call_once(once, [] { opened = Open(); });
  if (!opened.ok) {
    error = opened.error;
    return nullptr;
  }
  // Points into the static above: callers do not own it.
  return &opened.api;
}

}  // namespace platform
