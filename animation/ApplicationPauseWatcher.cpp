#include "animation/ApplicationPauseWatcher.h"

#include <algorithm>
#include <utility>

void ApplicationPauseWatcher::RegisterOnAppPauseCB(AppPauseCallback cb) {
  OnAppPauseCB.push_back(std::move(cb));
}

void ApplicationPauseWatcher::UnregisterOnAppPauseCB(const void* owner) {
  const auto last = std::find_if(OnAppPauseCB.rbegin(), OnAppPauseCB.rend(),
                                 [owner](const AppPauseCallback& cb) { return cb.owner == owner; });
  if (last != OnAppPauseCB.rend())
    OnAppPauseCB.erase(std::next(last).base());
}

void ApplicationPauseWatcher::OnPause(bool paused) {
  if (!paused)
    return;
  // A copy: a callback may register or take back callbacks while the list is being run.
  const std::vector<AppPauseCallback> callbacks = OnAppPauseCB;
  for (const AppPauseCallback& cb : callbacks) {
    if (cb.run)
      cb.run();
  }
}
