#pragma once

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/ImageDownload.h"

// Pictures fetched with libcurl on a thread of their own and decoded with SDL2_image: http,
// https and file URLs (a redirect only to http or https), at most kMaxBytes, kTimeoutSeconds, and
// only PNG and JPEG. The frame thread reads the request once it is done.
namespace platform {

class CurlImageDownloader : public ImageDownloader {
 public:
  static constexpr long kMaxBytes = 2 * 1024 * 1024;
  static constexpr long kTimeoutSeconds = 10;
  // Larger pictures would take more memory decoded than any avatar needs.
  static constexpr int kMaxSide = 4096;

  CurlImageDownloader() = default;
  ~CurlImageDownloader() override;  // waits for the downloads under way
  CurlImageDownloader(const CurlImageDownloader&) = delete;
  CurlImageDownloader& operator=(const CurlImageDownloader&) = delete;

  std::shared_ptr<ImageRequest> Download(std::string url) override;

 private:
  struct Running {
    std::shared_ptr<ImageRequest> request;
    std::thread thread;
  };
  std::vector<Running> running_;
};

// The picture in `bytes`, or why there is none; for tests of the decoding alone.
SpriteRef DecodePicture(const std::string& bytes, const std::string& name, std::string& error);

}  // namespace platform
