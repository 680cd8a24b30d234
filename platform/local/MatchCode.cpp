#include "platform/local/MatchCode.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace platform {
namespace {

constexpr std::string_view kAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr int kBase = 32;
constexpr std::size_t kPayload = 7;
constexpr int kLengthBits = 2;
constexpr std::uint64_t kPayloadMask = (std::uint64_t{1} << (5 * kPayload)) - 1;

// The payload is spread over its 35 bits before it is written, so that neighbouring seeds give
// codes that look nothing alike: multiplied by an odd number, which the multiplication by its
// inverse undoes (both modulo 2^35).
constexpr std::uint64_t kSpread = 0x5DEECE66DULL;
constexpr std::uint64_t Inverse(std::uint64_t odd) {
  std::uint64_t x = odd;  // right in 3 bits; each step doubles that
  for (int i = 0; i < 5; ++i)
    x *= 2 - odd * x;
  return x;
}
constexpr std::uint64_t kGather = Inverse(kSpread) & kPayloadMask;
static_assert((kSpread * kGather & kPayloadMask) == 1);

std::optional<int> ValueOf(char c) {
  if (c >= 'a' && c <= 'z')
    c = static_cast<char>(c - 'a' + 'A');
  const std::size_t at = kAlphabet.find(c);
  return at == std::string_view::npos ? std::nullopt : std::optional<int>(static_cast<int>(at));
}

// Luhn's check over base 32: every single wrong character changes it, and so does a swap of two
// neighbours unless they are the one pair whose doubled sums agree.
int CheckOf(const std::array<int, kPayload>& values) {
  int sum = 0;
  for (std::size_t i = 0; i < values.size(); ++i) {
    int v = values[values.size() - 1 - i];
    if (i % 2 == 0) {
      v *= 2;
      v = v / kBase + v % kBase;
    }
    sum += v;
  }
  return (kBase - sum % kBase) % kBase;
}

}  // namespace

std::optional<std::string> EncodeMatchCode(const MatchTerms& terms) {
  const auto* length =
      std::find(std::begin(kMatchLengths), std::end(kMatchLengths), terms.lengthSeconds);
  if (length == std::end(kMatchLengths))
    return std::nullopt;
  std::uint64_t payload = terms.seed;
  payload = payload << kLengthBits | static_cast<std::uint64_t>(length - std::begin(kMatchLengths));
  payload = payload << 1 | (terms.kind == MatchKind::cash ? 1 : 0);
  payload = payload * kSpread & kPayloadMask;
  std::array<int, kPayload> values{};
  for (std::size_t i = kPayload; i-- > 0;) {
    values[i] = static_cast<int>(payload % kBase);
    payload /= kBase;
  }
  std::string code;
  for (std::size_t i = 0; i < kPayload; ++i) {
    if (i == 4)
      code += '-';
    code += kAlphabet[static_cast<std::size_t>(values[i])];
  }
  code += kAlphabet[static_cast<std::size_t>(CheckOf(values))];
  return code;
}

DecodedMatchCode DecodeMatchCode(std::string_view text) {
  std::string symbols;
  for (const char c : text) {
    if (c == ' ' || c == '-')
      continue;
    if (!ValueOf(c)) {
      const std::string shown = c >= 0x20 && c < 0x7f ? std::string(1, c) : "?";
      return {std::nullopt, "\"" + shown + "\" is no character of a match code (they are " +
                                std::string(kAlphabet) + ")"};
    }
    symbols += c;
  }
  if (symbols.size() != kPayload + 1) {
    return {std::nullopt, "a match code has " + std::to_string(kPayload + 1) + " characters, not " +
                              std::to_string(symbols.size())};
  }
  std::array<int, kPayload> values{};
  std::uint64_t payload = 0;
  for (std::size_t i = 0; i < kPayload; ++i) {
    values[i] = *ValueOf(symbols[i]);
    payload = payload * kBase + static_cast<std::uint64_t>(values[i]);
  }
  if (*ValueOf(symbols[kPayload]) != CheckOf(values))
    return {std::nullopt, "this match code does not check out: a character is mistyped"};
  payload = payload * kGather & kPayloadMask;
  MatchTerms terms;
  terms.kind = (payload & 1) != 0 ? MatchKind::cash : MatchKind::practice;
  payload >>= 1;
  terms.lengthSeconds = kMatchLengths[payload & ((1 << kLengthBits) - 1)];
  payload >>= kLengthBits;
  terms.seed = static_cast<std::uint32_t>(payload);
  return {terms, ""};
}

}  // namespace platform
