/*
 * Checks a display name by decoding it as UTF-8 and counting code points, so the limit is on
 * characters and not on bytes. CountCharacters answers a count or a negative code, which
 * DisplayNameError turns into a sentence.
 */
#include "platform/local/DisplayName.h"

#include <cstdint>

namespace platform {
namespace {

// The code points of `text`, or -1 when it is not well-formed UTF-8 (overlong forms, surrogates
// and values past U+10FFFF included); control characters count as -2.
int CountCharacters(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    std::uint32_t value = 0;
    if (lead < 0x80) {
      length = 1;
      value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      value = lead & 0x07;
    } else {
      // A continuation byte (0x80 to 0xBF) or anything from 0xF8 up cannot start a character.
      return -1;
    }
    // Checked before the loop below, which would otherwise read past the end of a text cut inside
    // a character.
    if (i + length > text.size())
      return -1;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80)
        return -1;
      // Each further byte adds six bits: C3 A9 gives 3, then 3 * 64 + 41 = 233, which is U+00E9.
      value = (value << 6) | (next & 0x3F);
    }
    // The smallest value that needs each length: C0 80 decodes to 0 in two bytes, below 0x80, and
    // is refused as overlong.
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
      return -1;
    if (value < 0x20 || (value >= 0x7F && value < 0xA0))
      return -2;
    i += length;
  }
  return count;
}

}  // namespace

std::string DisplayNameError(std::string_view name) {
  const int characters = CountCharacters(name);
  if (characters == -1)
    return "The name is not valid UTF-8 text.";
  if (characters == -2)
    return "The name cannot hold control characters.";
  if (characters == 0)
    return "Type a name first.";
  if (characters > kDisplayNameMaxCharacters)
    return "A name has at most " + std::to_string(kDisplayNameMaxCharacters) + " characters.";
  return "";
}

}  // namespace platform
