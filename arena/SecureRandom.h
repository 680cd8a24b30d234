#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Secrets and seeds come from the kernel's cryptographic generator, never from a seeded PRNG:
// a token or a deal that could be predicted could be stolen or practised.
namespace arena {

// `bytes` random bytes as lowercase hex.
std::string RandomHex(std::size_t bytes);
std::uint32_t RandomSeed();

// A player's secret: 256 random bits, 64 hex digits. Only its hash is ever stored.
std::string NewToken();
// SHA-256 of the token, hex: what the database keeps and looks a caller up by.
std::string HashToken(std::string_view token);

}  // namespace arena
