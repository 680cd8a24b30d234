#pragma once

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

// A bucket of requests per caller that refills at a steady rate: a burst passes, a flood waits.
namespace arena {

class RateLimiter {
 public:
  RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

  // 0 when the request may go ahead (and is counted), else the seconds until it may.
  int Take(const std::string& caller);

 private:
  struct Bucket {
    double tokens = 0;
    std::chrono::steady_clock::time_point at;
  };

  double perSecond_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  int sinceSweep_ = 0;
};

}  // namespace arena
