#include "arena/RateLimiter.h"

#include <algorithm>
#include <cmath>

namespace arena {

int RateLimiter::Take(const std::string& caller) {
  const auto now = std::chrono::steady_clock::now();
  const std::lock_guard<std::mutex> lock(mutex_);
  // Full buckets say nothing a new one would not: dropping them keeps the table to the callers
  // of the last few seconds.
  if (++sinceSweep_ >= 10000) {
    sinceSweep_ = 0;
    std::erase_if(buckets_, [&](const auto& entry) {
      const double idle = std::chrono::duration<double>(now - entry.second.at).count();
      return entry.second.tokens + idle * perSecond_ >= burst_;
    });
  }
  auto [it, added] = buckets_.try_emplace(caller, Bucket{burst_, now});
  Bucket& bucket = it->second;
  if (!added) {
    const double idle = std::chrono::duration<double>(now - bucket.at).count();
    bucket.tokens = std::min(burst_, bucket.tokens + idle * perSecond_);
    bucket.at = now;
  }
  if (bucket.tokens >= 1) {
    bucket.tokens -= 1;
    return 0;
  }
  return std::max(1, static_cast<int>(std::ceil((1 - bucket.tokens) / perSecond_)));
}

}  // namespace arena
