// The inverse DCT of one block: libjpeg's accurate integer method ("islow"), sample for sample.
#pragma once

#include <cstddef>
#include <cstdint>

namespace picture::jpeg {

// Dequantises the 64 coefficients (row by row) with `quant` and writes the block's 8 x 8
// samples to `out`, rows `stride` bytes apart.
void inverseDct(const std::int16_t* coefficients, const std::uint16_t* quant, std::uint8_t* out, std::size_t stride);

}  // namespace picture::jpeg
