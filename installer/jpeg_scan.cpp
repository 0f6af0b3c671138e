// The scan: MCU by MCU, each component's blocks Huffman-decoded and transformed into its plane.
#include "jpeg_scan.hpp"

#include <algorithm>
#include <cstdint>

#include "jpeg_bits.hpp"
#include "jpeg_huffman.hpp"
#include "jpeg_idct.hpp"
#include "jpeg_zigzag.hpp"

namespace picture::jpeg {
namespace {

constexpr int kMaxBlocksInMcu = 10;

int ceilDiv(int a, int b) { return (a + b - 1) / b; }

// One block's coefficients, row by row: the DC difference added to the component's prediction,
// then the AC values as runs of zeros and values until the end-of-block code.
bool decodeBlock(BitReader& in, const HuffmanCode& dc, const HuffmanCode& ac, int& prediction,
                 std::int16_t (&block)[64]) {
    std::fill(std::begin(block), std::end(block), std::int16_t(0));
    const int dcSize = dc.decode(in);
    if (dcSize < 0) return false;
    const int difference = dcSize ? extend(in.bits(dcSize), dcSize) : 0;
    // Damaged data can drive the prediction past int's range; libjpeg's int wraps there.
    prediction = int(unsigned(prediction) + unsigned(difference));
    block[0] = std::int16_t(prediction);
    for (int k = 1; k < 64; ++k) {
        const int symbol = ac.decode(in);
        if (symbol < 0) return false;
        const int zeros = symbol >> 4, size = symbol & 15;
        if (size == 0) {
            if (zeros != 15) break;  // end of block (libjpeg reads any run without a value so)
            k += 15;                 // sixteen zeros
            continue;
        }
        k += zeros;
        if (k > 63) return false;  // a run past the block's end
        block[kNaturalOrder[k]] = std::int16_t(extend(in.bits(size), size));
    }
    return in.intact();
}

}  // namespace

bool decodeScan(std::span<const std::uint8_t> jpeg, std::size_t& pos, const Headers& headers,
                Plane (&planes)[kMaxComponents]) {
    const int count = headers.componentCount;  // the scan has every one (readSegments)
    // A lone component is coded one block at a time whatever sampling factors it declares.
    int across[kMaxComponents], down[kMaxComponents];
    int maxAcross = 1, maxDown = 1, blocksInMcu = 0;
    for (int c = 0; c < count; ++c) {
        across[c] = count == 1 ? 1 : headers.components[c].horizontal;
        down[c] = count == 1 ? 1 : headers.components[c].vertical;
        maxAcross = std::max(maxAcross, across[c]);
        maxDown = std::max(maxDown, down[c]);
        blocksInMcu += across[c] * down[c];
    }
    if (blocksInMcu > kMaxBlocksInMcu) return false;
    const int mcusAcross = ceilDiv(headers.width, 8 * maxAcross), mcusDown = ceilDiv(headers.height, 8 * maxDown);

    // Every block takes at least two bits, a DC code and an AC code. Data too short for all of
    // them is cut short; finding that out first keeps a forged frame header from making us
    // allocate planes of many megabytes for a few bytes.
    const std::uint64_t blocks = std::uint64_t(mcusAcross) * std::uint64_t(mcusDown) * std::uint64_t(blocksInMcu);
    if (pos > jpeg.size() || blocks > std::uint64_t(jpeg.size() - pos) * 4) return false;

    HuffmanCode dcCodes[kMaxComponents], acCodes[kMaxComponents];
    for (int s = 0; s < count; ++s) {
        const Component& c = headers.components[headers.scanOrder[s]];
        const HuffmanTable& dc = headers.dc[c.dcTable];
        const HuffmanTable& ac = headers.ac[c.acTable];
        if (!headers.quant[c.quantTable].present || !dc.present || !ac.present || !dcCodes[s].build(dc, true) ||
            !acCodes[s].build(ac, false))
            return false;
    }

    for (int c = 0; c < count; ++c) {
        Plane& p = planes[c];
        p.width = ceilDiv(headers.width * across[c], maxAcross);
        p.height = ceilDiv(headers.height * down[c], maxDown);
        p.wide = maxAcross / across[c];
        p.tall = maxDown / down[c];
        p.stride = std::size_t(mcusAcross) * across[c] * 8;
        p.samples = std::vector<std::uint8_t>(p.stride * std::size_t(mcusDown) * down[c] * 8);
    }

    BitReader in(jpeg, pos);
    int predictions[kMaxComponents] = {};
    int nextRestart = 0;
    std::uint32_t mcu = 0;
    std::int16_t block[64];
    for (int mcuY = 0; mcuY < mcusDown; ++mcuY) {
        for (int mcuX = 0; mcuX < mcusAcross; ++mcuX, ++mcu) {
            if (headers.restartInterval != 0 && mcu != 0 && mcu % headers.restartInterval == 0) {
                if (!in.restart(nextRestart)) return false;
                nextRestart = (nextRestart + 1) & 7;
                std::fill(std::begin(predictions), std::end(predictions), 0);
            }
            for (int s = 0; s < count; ++s) {
                const int c = headers.scanOrder[s];
                Plane& p = planes[c];
                const std::uint16_t* quant = headers.quant[headers.components[c].quantTable].values;
                for (int y = 0; y < down[c]; ++y) {
                    for (int x = 0; x < across[c]; ++x) {
                        if (!decodeBlock(in, dcCodes[s], acCodes[s], predictions[s], block)) return false;
                        const std::size_t top = (std::size_t(mcuY) * down[c] + y) * 8;
                        const std::size_t left = (std::size_t(mcuX) * across[c] + x) * 8;
                        inverseDct(block, quant, p.samples.data() + top * p.stride + left, p.stride);
                    }
                }
            }
        }
    }
    if (!in.finish()) return false;
    pos = in.end();
    return true;
}

}  // namespace picture::jpeg
