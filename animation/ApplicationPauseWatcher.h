#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/PointerInput.h"

// A pause callback, with the object it belongs to so that the owner can take it back.
struct AppPauseCallback {
  const void* owner = nullptr;
  std::function<void()> run;
};

// Tells registered parties that the application is going to the background (every card ends a
// drag in progress). The list is shared by the whole program, but the callbacks in it belong to
// one scene's objects: when a scene's watcher is destroyed it empties the list, so a new scene,
// or the next test, never reaches a destroyed card.
class ApplicationPauseWatcher : public platform::Component, public platform::PauseHandler {
 public:
  static inline std::vector<AppPauseCallback> OnAppPauseCB;

  static void RegisterOnAppPauseCB(AppPauseCallback cb);
  // Removes the last registration of `owner`.
  static void UnregisterOnAppPauseCB(const void* owner);

  void OnPause(bool paused) override;

 protected:
  void OnDestroy() override { OnAppPauseCB.clear(); }
};
