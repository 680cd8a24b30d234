#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>
#include <system_error>

// How the command lines and the scripts write their whole numbers and screen sizes: decimal
// digits alone, in range.

template <class Number>
std::optional<Number> WholeNumber(std::string_view text, Number min, Number max) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < min || value > max)
    return std::nullopt;
  return value;
}

struct PixelSize {
  int width;
  int height;
};

// WIDTHxHEIGHT, each from 1 to `max`.
inline std::optional<PixelSize> ScreenSize(std::string_view text, int max) {
  const std::size_t x = text.find('x');
  if (x == std::string_view::npos)
    return std::nullopt;
  const std::optional<int> width = WholeNumber(text.substr(0, x), 1, max);
  const std::optional<int> height = WholeNumber(text.substr(x + 1), 1, max);
  if (!width || !height)
    return std::nullopt;
  return PixelSize{*width, *height};
}
