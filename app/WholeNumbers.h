#pragma once

#include <charconv>
#include <string_view>

// Whole numbers and screen sizes as command lines and scripts give them: digits only, in range.

template <class Number>
bool ParseWhole(std::string_view text, Number min, Number max, Number& out) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max)
    return false;
  out = value;
  return true;
}

// As large as a window or an offscreen picture can be.
inline constexpr int kMaxPixels = 16384;

// "WxH" in pixels, each side 1 to kMaxPixels.
inline bool ParseSize(std::string_view text, int& width, int& height) {
  const std::size_t x = text.find('x');
  return x != std::string_view::npos && ParseWhole(text.substr(0, x), 1, kMaxPixels, width) &&
         ParseWhole(text.substr(x + 1), 1, kMaxPixels, height);
}
