#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/Sprite.h"

// A picture fetched from a URL off the frame thread. The request is finished once `done` reads
// true; from then on its picture or its error may be read, on any thread.
namespace platform {

struct ImageRequest {
  std::atomic<bool> done{false};
  SpriteRef picture;  // set when it succeeded
  std::string error;  // why it failed, otherwise
};

class ImageDownloader {
 public:
  virtual ~ImageDownloader() = default;
  virtual std::shared_ptr<ImageRequest> Download(std::string url) = 0;
};

}  // namespace platform
