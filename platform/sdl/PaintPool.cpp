/*
 * Paints sprites on worker threads: Start queues a job, Work paints it, and Take hands back what
 * is finished. A sprite stays in busy_ from Start until Take, so a repeated Start meanwhile is
 * ignored, even at another size.
 */
#include "platform/sdl/PaintPool.h"

#include <algorithm>
#include <utility>

#include "platform/Background.h"

namespace platform {

PaintPool::~PaintPool() {
  {
    // Set under the lock, so no worker can miss it between testing its condition and going to
    // sleep.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_)
    thread.join();
}

void PaintPool::Start(const SpriteRef& sprite, int width, int height) {
  {
    std::lock_guard lock(mutex_);
    if (!busy_.insert(sprite.get()).second)
      return;
    waiting_.push_back({sprite, width, height, {}});
  }
  // A whole deck at once (a board's first frame, a resized window) is spread over a few cores.
  const std::size_t cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  if (threads_.size() < cores)
    threads_.emplace_back([this] { Work(); });
  wake_.notify_one();
}

std::vector<PaintPool::Paint> PaintPool::Take() {
  std::lock_guard lock(mutex_);
  for (const Paint& paint : done_)
    busy_.erase(paint.sprite.get());
  return std::exchange(done_, {});
}

bool PaintPool::Busy() const {
  std::lock_guard lock(mutex_);
  return !busy_.empty();
}

void PaintPool::Work() {
  GiveWayToFrames();
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_)
      return;
    Paint paint = std::move(waiting_.front());
    waiting_.pop_front();
    // Painting runs unlocked, so Start, Take and the other workers need not wait for it.
    lock.unlock();
    paint.pixels = paint.sprite->paint(paint.width, paint.height);
    lock.lock();
    done_.push_back(std::move(paint));
  }
}

}  // namespace platform
