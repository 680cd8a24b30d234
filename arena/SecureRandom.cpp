/*
 * Draws tokens, hex strings and match seeds from getrandom, and hashes tokens with OpenSSL's
 * SHA-256. Random bytes come through Fill, which either fills the whole buffer or throws, so no
 * caller goes on with a partly filled one.
 */
#include "arena/SecureRandom.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace arena {
namespace {

void Fill(unsigned char* out, std::size_t bytes) {
  while (bytes > 0) {
    // The kernel may return fewer bytes than asked for, or be interrupted by a signal, so the loop
    // asks again for the rest.
    const ssize_t got = getrandom(out, bytes, 0);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      throw std::runtime_error("the system's random source failed");
    }
    out += got;
    bytes -= static_cast<std::size_t>(got);
  }
}

std::string Hex(const unsigned char* data, std::size_t bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes * 2);
  for (std::size_t i = 0; i < bytes; ++i) {
    // High half first: the byte 0x3f becomes "3f".
    text.push_back(kDigits[data[i] >> 4]);
    text.push_back(kDigits[data[i] & 15]);
  }
  return text;
}

}  // namespace

std::string RandomHex(std::size_t bytes) {
  std::vector<unsigned char> data(bytes);
  Fill(data.data(), bytes);
  return Hex(data.data(), bytes);
}

std::uint32_t RandomSeed() {
  unsigned char data[4];
  Fill(data, sizeof data);
  // Bytes 1, 2, 3, 4 give 0x01020304; the casts keep a large first byte from being shifted into an
  // int's sign bit.
  return static_cast<std::uint32_t>(data[0]) << 24 | static_cast<std::uint32_t>(data[1]) << 16 |
         static_cast<std::uint32_t>(data[2]) << 8 | data[3];
}

std::string NewToken() {
  return RandomHex(32);
}

std::string HashToken(std::string_view token) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr) != 1)
    throw std::runtime_error("SHA-256 failed");
  return Hex(digest, length);
}

}  // namespace arena
