/*
 * Turns the advertising enums into fixed names, with one NameOf overload for each enum. The
 * returned pointers are string literals, so they stay valid for the whole program and must not be
 * freed. No switch has a default, which lets a compiler that checks enum switches point out an
 * enumerator added without a name.
 */
#include "platform/Ads.h"

namespace platform {

const char* NameOf(ShowCompletionState state) {
  switch (state) {
    case ShowCompletionState::SKIPPED:
      return "SKIPPED";
    case ShowCompletionState::COMPLETED:
      return "COMPLETED";
    // Breaks to the final return, which also serves a value outside the enumerators, so the result
    // is never null.
    case ShowCompletionState::UNKNOWN:
      break;
  }
  return "UNKNOWN";
}

const char* NameOf(InitializationError error) {
  switch (error) {
    case InitializationError::INTERNAL_ERROR:
      return "INTERNAL_ERROR";
    case InitializationError::INVALID_ARGUMENT:
      return "INVALID_ARGUMENT";
    case InitializationError::UNKNOWN:
      break;
  }
  return "UNKNOWN";
}

const char* NameOf(LoadError error) {
  switch (error) {
    case LoadError::INITIALIZE_FAILED:
      return "INITIALIZE_FAILED";
    case LoadError::INTERNAL_ERROR:
      return "INTERNAL_ERROR";
    case LoadError::INVALID_ARGUMENT:
      return "INVALID_ARGUMENT";
    case LoadError::NO_FILL:
      return "NO_FILL";
    case LoadError::UNKNOWN:
      break;
  }
  return "UNKNOWN";
}

const char* NameOf(ShowError error) {
  switch (error) {
    case ShowError::NOT_INITIALIZED:
      return "NOT_INITIALIZED";
    case ShowError::NOT_READY:
      return "NOT_READY";
    case ShowError::VIDEO_PLAYER_ERROR:
      return "VIDEO_PLAYER_ERROR";
    case ShowError::INTERNAL_ERROR:
      return "INTERNAL_ERROR";
    case ShowError::UNKNOWN:
      break;
  }
  return "UNKNOWN";
}

}  // namespace platform
