/*
 * Compares two names for ToEnum, exactly or ignoring case.
 */
#include "animation/ActionsManager.h"

#include <algorithm>
#include <cctype>

bool ActionsManager::SameName(std::string_view a, std::string_view b, bool ignoreCase) {
  if (!ignoreCase)
    return a == b;
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // tolower is undefined for a negative char, hence the casts.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}
