#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "platform/Sprite.h"

// Paints sprites on a few threads of its own, so that a window's frame need not wait for art
// that takes longer to paint than a frame lasts. The threads start with the first paint.
namespace platform {

class PaintPool {
 public:
  struct Paint {
    SpriteRef sprite;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // once painted
  };

  PaintPool() = default;
  // Waits for the paints under way; those not yet begun are dropped.
  ~PaintPool();
  PaintPool(const PaintPool&) = delete;
  PaintPool& operator=(const PaintPool&) = delete;

  // Has `sprite` painted at `width` x `height` unless it is being painted already.
  void Start(const SpriteRef& sprite, int width, int height);
  // The paints finished since the last call.
  std::vector<Paint> Take();
  // Whether any paint is waiting or under way.
  bool Busy() const;

 private:
  void Work();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Paint> waiting_;
  std::vector<Paint> done_;
  std::set<const Sprite*> busy_;  // waiting, under way, or done and not yet taken
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace platform
