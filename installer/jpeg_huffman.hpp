// A JPEG Huffman table as a canonical code, decoding one symbol at a time from the scan's bits.
#pragma once

#include <cstdint>

#include "jpeg_bits.hpp"
#include "jpeg_markers.hpp"

namespace picture::jpeg {

class HuffmanCode {
public:
    // Makes the code of `table`, which must outlive it. False where libjpeg refuses the table:
    // more codes of a length than it has room for (the all-ones code counting as no room), or,
    // for a DC table, a symbol over 15.
    bool build(const HuffmanTable& table, bool dc);
    // The next symbol; -1 for 16 bits that begin no code of the table.
    int decode(BitReader& bits) const;

private:
    int lastCode_[17] = {};       // the highest code of each length; -1 where there is none
    int symbolOffset_[17] = {};   // a code of that length plus this is its symbol's index
    const std::uint8_t* symbols_ = nullptr;
};

// The signed value of `size` bits read for a coefficient (size 1..15): the lower half of the
// values of that size are the negative ones.
inline int extend(unsigned bits, int size) {
    return bits < (1u << (size - 1)) ? int(bits) - (1 << size) + 1 : int(bits);
}

}  // namespace picture::jpeg
