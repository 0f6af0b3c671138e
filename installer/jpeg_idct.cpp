// The accurate integer IDCT: the Loeffler-Ligtenberg-Moschytz factorisation with 13-bit
// constants, columns first, then rows, with libjpeg's rounding and its clamping of the result.
#include "jpeg_idct.hpp"

#include <algorithm>

namespace picture::jpeg {
namespace {

// libjpeg does this arithmetic in a 32-bit long on Windows, where damaged data may overflow
// it. Unsigned 32-bit arithmetic gives the same bits for every input and, unlike a signed
// overflow, is defined; valid data never comes near the limit.
using Wide = std::uint32_t;

constexpr int kConstBits = 13;  // the constants' fraction bits
constexpr int kPass1Bits = 2;   // extra precision kept between the passes

// The rotations' constants, scaled by 2^13: sqrt(2) times sums of cosines of multiples of pi/16.
constexpr Wide k0_298631336 = 2446, k0_390180644 = 3196, k0_541196100 = 4433, k0_765366865 = 6270,
               k0_899976223 = 7373, k1_175875602 = 9633, k1_501321110 = 12299, k1_847759065 = 15137,
               k1_961570560 = 16069, k2_053119869 = 16819, k2_562915447 = 20995, k3_072711026 = 25172;

// value / 2^bits, rounded half up, read as the signed number the bits are.
int descale(Wide value, int bits) { return std::int32_t(value + (Wide(1) << (bits - 1))) >> bits; }

// A sample from the second pass: libjpeg keeps the low 10 bits of the result as a signed
// number (its range-limit table) and clamps it, moved to the centre 128, to 0..255.
std::uint8_t toSample(int value) {
    const int tenBits = ((value & 1023) ^ 512) - 512;
    return std::uint8_t(std::clamp(tenBits + 128, 0, 255));
}

// One 8-point transform, shared by both passes: in[0..7] to the outputs before descaling.
void transform(const Wide* in, Wide* out) {
    // Even part.
    const Wide z1 = (in[2] + in[6]) * k0_541196100;
    const Wide even2 = z1 - in[6] * k1_847759065;
    const Wide even3 = z1 + in[2] * k0_765366865;
    const Wide even0 = (in[0] + in[4]) << kConstBits;
    const Wide even1 = (in[0] - in[4]) << kConstBits;
    const Wide sum10 = even0 + even3, sum13 = even0 - even3, sum11 = even1 + even2, sum12 = even1 - even2;

    // Odd part: in[7], in[5], in[3], in[1].
    Wide odd0 = in[7], odd1 = in[5], odd2 = in[3], odd3 = in[1];
    Wide a = odd0 + odd3, b = odd1 + odd2, c = odd0 + odd2, d = odd1 + odd3;
    const Wide e = (c + d) * k1_175875602;
    odd0 *= k0_298631336;
    odd1 *= k2_053119869;
    odd2 *= k3_072711026;
    odd3 *= k1_501321110;
    a *= Wide(0) - k0_899976223;
    b *= Wide(0) - k2_562915447;
    c = c * (Wide(0) - k1_961570560) + e;
    d = d * (Wide(0) - k0_390180644) + e;
    odd0 += a + c;
    odd1 += b + d;
    odd2 += b + c;
    odd3 += a + d;

    out[0] = sum10 + odd3;
    out[7] = sum10 - odd3;
    out[1] = sum11 + odd2;
    out[6] = sum11 - odd2;
    out[2] = sum12 + odd1;
    out[5] = sum12 - odd1;
    out[3] = sum13 + odd0;
    out[4] = sum13 - odd0;
}

}  // namespace

void inverseDct(const std::int16_t* coefficients, const std::uint16_t* quant, std::uint8_t* out, std::size_t stride) {
    int workspace[64];
    Wide in[8], result[8];

    // Columns. Most columns of a quantised block have nothing but their DC value, and then every
    // output of the column is that value; libjpeg takes the same shortcut.
    for (int column = 0; column < 8; ++column) {
        bool acZero = true;
        for (int row = 1; row < 8; ++row) acZero = acZero && coefficients[row * 8 + column] == 0;
        if (acZero) {
            const int dc = std::int32_t(Wide(int(coefficients[column]) * int(quant[column])) << kPass1Bits);
            for (int row = 0; row < 8; ++row) workspace[row * 8 + column] = dc;
            continue;
        }
        for (int row = 0; row < 8; ++row)
            in[row] = Wide(int(coefficients[row * 8 + column]) * int(quant[row * 8 + column]));
        transform(in, result);
        for (int row = 0; row < 8; ++row)
            workspace[row * 8 + column] = descale(result[row], kConstBits - kPass1Bits);
    }

    // Rows, descaled by the passes' precision and the transform's factor 8.
    for (int row = 0; row < 8; ++row, out += stride) {
        const int* w = workspace + row * 8;
        if (std::all_of(w + 1, w + 8, [](int v) { return v == 0; })) {
            std::fill(out, out + 8, toSample(descale(Wide(w[0]), kPass1Bits + 3)));
            continue;
        }
        for (int i = 0; i < 8; ++i) in[i] = Wide(w[i]);
        transform(in, result);
        for (int i = 0; i < 8; ++i) out[i] = toSample(descale(result[i], kConstBits + kPass1Bits + 3));
    }
}

}  // namespace picture::jpeg
