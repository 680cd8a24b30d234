#pragma once

#include <cstdint>
#include <vector>

namespace art {

// A 0xAARRGGBB picture (straight alpha, rows from the top) at another size: a tent filter as wide
// as a source pixel when enlarging, as wide as an output pixel when reducing, in premultiplied
// colour, so a soft edge keeps its colour and a reduction does not shimmer.
std::vector<std::uint32_t> Resample(const std::vector<std::uint32_t>& argb, int width, int height,
                                    int toWidth, int toHeight);

}  // namespace art
