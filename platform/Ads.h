#pragma once

#include <string>

// The advertising service: initialised once with the game's id, then ads are loaded and shown by
// placement. Every answer reaches the listener later, on the frame thread.
namespace platform {

enum class ShowCompletionState { SKIPPED, COMPLETED, UNKNOWN };
enum class InitializationError { UNKNOWN, INTERNAL_ERROR, INVALID_ARGUMENT };
enum class LoadError { UNKNOWN, INITIALIZE_FAILED, INTERNAL_ERROR, INVALID_ARGUMENT, NO_FILL };
enum class ShowError { UNKNOWN, NOT_INITIALIZED, NOT_READY, VIDEO_PLAYER_ERROR, INTERNAL_ERROR };

const char* NameOf(ShowCompletionState state);
const char* NameOf(InitializationError error);
const char* NameOf(LoadError error);
const char* NameOf(ShowError error);

class AdsInitializationListener {
 public:
  virtual ~AdsInitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
};

class AdsLoadListener {
 public:
  virtual ~AdsLoadListener() = default;
  virtual void OnAdLoaded(const std::string& placement) = 0;
  virtual void OnAdFailedToLoad(const std::string& placement, LoadError error,
                                const std::string& message) = 0;
};

class AdsShowListener {
 public:
  virtual ~AdsShowListener() = default;
  virtual void OnShowFailure(const std::string& placement, ShowError error,
                             const std::string& message) = 0;
  virtual void OnShowStart(const std::string& placement) = 0;
  virtual void OnShowClick(const std::string& placement) = 0;
  virtual void OnShowComplete(const std::string& placement, ShowCompletionState state) = 0;
};

class Advertising {
 public:
  virtual ~Advertising() = default;
  virtual bool IsInitialized() const = 0;
  virtual bool IsSupported() const = 0;
  virtual const char* PlatformName() const = 0;
  virtual void Initialize(std::string gameId, bool testMode,
                          AdsInitializationListener* listener) = 0;
  virtual void Load(std::string placement, AdsLoadListener* listener) = 0;
  virtual void Show(std::string placement, AdsShowListener* listener) = 0;
  // A listener about to go (as the interface it was given as): nothing more is told to it.
  virtual void Forget(const void* listener) = 0;
};

}  // namespace platform
