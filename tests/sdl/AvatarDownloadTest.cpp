/*
 * Runs the image downloader against real files and a small HTTP server, and checks which sources
 * yield a picture and which yield an error. The fixture writes the files into a directory of its
 * own; the test reads one back to serve the same bytes over HTTP. Fetch turns the asynchronous
 * request into a plain result by polling it, while the server answers from its own thread.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "platform/sdl/CurlImageDownloader.h"
#include "platform/sdl/PictureFile.h"

namespace {

namespace fs = std::filesystem;
using platform::CurlImageDownloader;

// A server on the loopback that answers each path with a fixed response, one connection at a
// time, until it is destroyed.
class LocalServer {
 public:
  // The port is left at 0, so the system picks a free one and getsockname reads it back for Url.
  // The socket is already listening when the thread starts, so a client that connects before the
  // first accept waits in the queue.
  explicit LocalServer(std::map<std::string, std::string> responses)
      : responses_(std::move(responses)) {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(socket_, 8);
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // Shutting the socket down makes the blocked accept fail, which ends Serve; without that, join
  // would wait for ever.
  ~LocalServer() {
    ::shutdown(socket_, SHUT_RDWR);
    ::close(socket_);
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  // Takes the path from between the first two spaces of the request: in "GET /good.png HTTP/1.1"
  // start is 4, the next space is at 13, and the 9 characters between are the path. The send uses
  // MSG_NOSIGNAL because a client that refuses a big body may hang up early, and SIGPIPE would end
  // the test program.
  void Serve() {
    for (;;) {
      const int client = ::accept(socket_, nullptr, nullptr);
      if (client < 0)
        return;
      char buffer[4096];
      const ssize_t read = ::recv(client, buffer, sizeof buffer, 0);
      const std::string request(buffer, read > 0 ? static_cast<std::size_t>(read) : 0);
      const std::size_t start = request.find(' ') + 1;
      const std::string path = request.substr(start, request.find(' ', start) - start);
      const auto found = responses_.find(path);
      const std::string response = found != responses_.end()
                                       ? found->second
                                       : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
      ::send(client, response.data(), response.size(), MSG_NOSIGNAL);
      ::close(client);
    }
  }

  std::map<std::string, std::string> responses_;
  int socket_ = -1;
  int port_ = 0;
  std::thread thread_;
};

std::string Ok(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string Redirect(const std::string& to) {
  return "HTTP/1.1 302 Found\r\nLocation: " + to + "\r\nContent-Length: 0\r\n\r\n";
}

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Result {
  platform::SpriteRef picture;
  std::string error;
};

// Waits at least 20 s, in steps of 1 ms, before reporting a request that has not finished; the URL
// in the message tells which one.
Result Fetch(CurlImageDownloader& downloads, const std::string& url) {
  const auto request = downloads.Download(url);
  for (int i = 0; i < 20000 && !request->done.load(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(request->done.load()) << url;
  return {request->picture, request->error};
}

class AvatarDownloadTest : public testing::Test {
 protected:
  AvatarDownloadTest() {
    fs::create_directories(dir_);
    platform::Sprite picture;
    picture.width = 40;
    picture.height = 20;
    // 40 x 20 pixels, of one colour so that a single pixel is enough to compare later.
    picture.pixels.assign(800, 0xFF336699u);
    std::string error;
    EXPECT_TRUE(platform::SavePicture(picture, (dir_ / "good.png").string(), error)) << error;
    std::ofstream(dir_ / "words.png") << "not a picture at all";
    // A real picture padded with zeros to 3 MB: its beginning is valid, so it is the size that has
    // to get it refused.
    std::string big = Read(dir_ / "good.png");
    big.resize(3 * 1024 * 1024, '\0');
    std::ofstream(dir_ / "big.png", std::ios::binary) << big;
  }
  ~AvatarDownloadTest() override { fs::remove_all(dir_); }

  std::string File(const char* name) const { return "file://" + (dir_ / name).string(); }

  // The process id keeps test programs running at the same time out of each other's files.
  fs::path dir_ = fs::temp_directory_path() / ("brindle-avatar-" + std::to_string(::getpid()));
  CurlImageDownloader downloads;
};

TEST_F(AvatarDownloadTest, APictureComesFromAFileOrAServerAndAnythingElseIsRefused) {
  const std::string good = Read(dir_ / "good.png");
  LocalServer server({{"/good.png", Ok(good)},
                      {"/words.png", Ok("<html>no</html>")},
                      {"/big.png", Ok(std::string(3 * 1024 * 1024, 'x'))},
                      {"/to-good", Redirect("/good.png")},
                      {"/to-file", Redirect(File("good.png"))}});
  // An error of "*" accepts whatever message comes, as long as there is one; the other texts must
  // match exactly.
  struct Case {
    std::string url;
    std::string error;  // "" for a picture of 40 x 20
  };
  // A file URL is accepted when asked for directly, yet the same file is refused when a server
  // redirects to it, while a redirect to another HTTP path is followed.
  const Case cases[] = {
      {File("good.png"), ""},
      {server.Url("/good.png"), ""},
      {server.Url("/to-good"), ""},
      {File("words.png"), "not a PNG or JPEG picture"},
      {server.Url("/words.png"), "not a PNG or JPEG picture"},
      {File("big.png"), "the picture is larger than 2 MB"},
      {server.Url("/big.png"), "the picture is larger than 2 MB"},
      {server.Url("/missing.png"), "The requested URL returned error: 404"},
      {server.Url("/to-file"), "*"},
      {"ftp://127.0.0.1/good.png", "*"},
      {"gopher://127.0.0.1/good.png", "*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const Result result = Fetch(downloads, c.url);
    if (c.error.empty()) {
      // An assertion rather than an expectation, since the lines below dereference the picture.
      ASSERT_NE(result.picture, nullptr) << result.error;
      EXPECT_EQ(result.picture->width, 40);
      EXPECT_EQ(result.picture->height, 20);
      EXPECT_EQ(result.picture->pixels.front(), 0xFF336699u);
    } else {
      EXPECT_EQ(result.picture, nullptr);
      EXPECT_FALSE(result.error.empty());
      if (c.error != "*") {
        EXPECT_EQ(result.error, c.error);
      }
    }
  }
}

}  // namespace
