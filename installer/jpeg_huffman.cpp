// HuffmanCode: the canonical code of a table's counts, and decoding with it a length at a time
// from 16 bits read ahead (the side picture is small enough that a lookup table would only cost
// size).
#include "jpeg_huffman.hpp"

namespace picture::jpeg {

bool HuffmanCode::build(const HuffmanTable& table, bool dc) {
    int code = 0, index = 0;
    for (int length = 1; length <= 16; ++length) {
        const int count = table.counts[length];
        symbolOffset_[length] = index - code;
        index += count;
        code += count;
        lastCode_[length] = count ? code - 1 : -1;
        if (code >= (1 << length)) return false;
        code <<= 1;
    }
    if (dc)
        for (int i = 0; i < index; ++i)
            if (table.symbols[i] > 15) return false;
    symbols_ = table.symbols;
    return true;
}

int HuffmanCode::decode(BitReader& bits) const {
    const unsigned ahead = bits.peek(16);
    for (int length = 1; length <= 16; ++length) {
        const int code = int(ahead >> (16 - length));
        if (code <= lastCode_[length]) {
            bits.skip(length);
            return symbols_[code + symbolOffset_[length]];
        }
    }
    return -1;
}

}  // namespace picture::jpeg
