/*
 * Downloads each picture on its own thread and decodes it there into an ARGB sprite. The caller
 * polls the shared ImageRequest: the thread fills in the picture or the error and sets `done`
 * last, so neither may be read before that. Finished threads are joined at the next Download, the
 * others in the destructor.
 */
#include "platform/sdl/CurlImageDownloader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/curl/Curl.h"

namespace platform {
namespace {

// The flag records why Collect stopped, since curl itself reports only a write error.
struct Body {
  std::string bytes;
  bool tooLarge = false;
};

// Called by curl for each piece that arrives; returning fewer bytes than were given ends the
// transfer. The size is tested before appending, so the body never grows past kMaxBytes, though it
// may reach it exactly.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const std::size_t bytes = size * count;
  // A file or a server that does not say its size is cut off here.
  if (body->bytes.size() + bytes > static_cast<std::size_t>(CurlImageDownloader::kMaxBytes)) {
    body->tooLarge = true;
    return 0;
  }
  body->bytes.append(data, bytes);
  return bytes;
}

bool StartsWith(const std::string& bytes, const char* magic, std::size_t length) {
  return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

void Fetch(const std::string& url, ImageRequest& request) {
  const CurlApi* api = Curl(request.error);
  if (api == nullptr)
    return;
  CURL* curl = api->easy_init();
  if (curl == nullptr) {
    request.error = "the download could not start";
    return;
  }
  Body body;
  // Starts out empty, so an empty text afterwards means curl had no detail to add. It must outlive
  // the handle that writes to it.
  char detail[CURL_ERROR_SIZE] = {};
  api->easy_setopt(curl, CURLOPT_URL, url.c_str());
  api->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A file address works only when given directly; a redirect cannot lead to one.
  api->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  api->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  api->easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  api->easy_setopt(curl, CURLOPT_TIMEOUT, CurlImageDownloader::kTimeoutSeconds);
  // Stops a transfer whose announced size is too large before its body is fetched.
  api->easy_setopt(curl, CURLOPT_MAXFILESIZE, CurlImageDownloader::kMaxBytes);
  // Keeps curl from using signals for its timeouts, which would not do with several threads.
  api->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // Makes a 404 a failure, rather than passing its error page on as a picture.
  api->easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
  api->easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
  api->easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  api->easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
  const CURLcode code = api->easy_perform(curl);
  api->easy_cleanup(curl);
  // Tested before the general failure, because a body cut off by Collect also ends in an error
  // code, with a text that would not mention the size.
  if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    request.error = "the picture is larger than 2 MB";
    return;
  }
  if (code != CURLE_OK) {
    request.error = detail[0] != '\0' ? detail : api->easy_strerror(code);
    return;
  }
  request.picture = DecodePicture(body.bytes, url, request.error);
}

}  // namespace

SpriteRef DecodePicture(const std::string& bytes, const std::string& name, std::string& error) {
  // Only the two kinds a picture of a player comes in; SDL_image would read many more.
  const bool png = StartsWith(bytes, "\x89PNG\r\n\x1a\n", 8);
  const bool jpeg = StartsWith(bytes, "\xff\xd8\xff", 3);
  if (!png && !jpeg) {
    error = "not a PNG or JPEG picture";
    return nullptr;
  }
  // SDL reads straight from `bytes` without copying, so they must stay in place until decoding
  // ends. The 1 passed to the loader makes it close the source, even when it fails.
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_Surface* decoded = IMG_LoadTyped_RW(source, 1, png ? "PNG" : "JPG");
  if (decoded == nullptr) {
    error = std::string("the picture cannot be read: ") + IMG_GetError();
    return nullptr;
  }
  // A side of exactly 4096 is still accepted.
  if (decoded->w <= 0 || decoded->h <= 0 || decoded->w > CurlImageDownloader::kMaxSide ||
      decoded->h > CurlImageDownloader::kMaxSide) {
    SDL_FreeSurface(decoded);
    error = "the picture is larger than 4096 pixels a side";
    return nullptr;
  }
  // Whatever the file held, each pixel becomes one 32-bit ARGB value, as the copy below expects.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(decoded);
  if (argb == nullptr) {
    error = std::string("the picture cannot be converted: ") + SDL_GetError();
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->width = argb->w;
  sprite->height = argb->h;
  sprite->pixels.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
  // Copied row by row because a surface may pad its rows. At a width of 3 and a pitch of 16, row 2
  // starts at byte 32 of the surface but at pixel 6 of the sprite.
  for (int row = 0; row < argb->h; ++row) {
    std::memcpy(
        sprite->pixels.data() + static_cast<std::size_t>(row) * argb->w,
        static_cast<const char*>(argb->pixels) + static_cast<std::ptrdiff_t>(row) * argb->pitch,
        static_cast<std::size_t>(argb->w) * 4);
  }
  SDL_FreeSurface(argb);
  return sprite;
}

// Waits for downloads still running, each transfer limited by kTimeoutSeconds.
CurlImageDownloader::~CurlImageDownloader() {
  for (Running& running : running_)
    running.thread.join();
}

std::shared_ptr<ImageRequest> CurlImageDownloader::Download(std::string url) {
  // The finished ones are let go, so a long session keeps no threads it no longer needs.
  std::erase_if(running_, [](Running& running) {
    if (!running.request->done.load())
      return false;
    // With `done` set the thread has nothing left but to return, so this join hardly waits.
    running.thread.join();
    return true;
  });
  auto request = std::make_shared<ImageRequest>();
  // The thread shares ownership of the request, so the caller may drop it before the download
  // ends.
  std::thread thread([request, url = std::move(url)] {
    Fetch(url, *request);
    request->done.store(true);
  });
  running_.push_back({request, std::move(thread)});
  return request;
}

}  // namespace platform
