#pragma once

#include <string>

#include "platform/KeyValueStore.h"

// The game's pages on the web, settings of the store with defaults: a build for another store or
// a test points them elsewhere without a new program.
namespace addresses {

inline constexpr const char* kStorePageKey = "store_page";
inline constexpr const char* kSocialPageKey = "social_page";
inline constexpr const char* kStorePage = "https://brindle.example/store";
inline constexpr const char* kSocialPage = "https://brindle.example/community";

inline std::string StorePage(const platform::KeyValueStore& store) {
  return store.GetString(kStorePageKey, kStorePage);
}
inline std::string SocialPage(const platform::KeyValueStore& store) {
  return store.GetString(kSocialPageKey, kSocialPage);
}

}  // namespace addresses
