// The segments of a JPEG before and after its scan: frame, tables, restart interval, scan header
// and the application markers that tell its colours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace picture::jpeg {

inline constexpr int kTableSlots = 4;     // tables 0 to 3 of each kind
inline constexpr int kMaxComponents = 3;  // Y, Cb and Cr; a grey picture has Y only

// A Huffman table as its segment lists it: how many codes each length 1..16 has, then the
// symbols in the order of their codes.
struct HuffmanTable {
    bool present = false;
    std::uint8_t counts[17] = {};  // counts[length]; counts[0] unused
    std::uint8_t symbols[256] = {};
};

// A quantisation table, row by row.
struct QuantTable {
    bool present = false;
    std::uint16_t values[64] = {};
};

struct Component {
    std::uint8_t id = 0;
    std::uint8_t horizontal = 1, vertical = 1;  // sampling factors, 1 or 2
    std::uint8_t quantTable = 0;
    std::uint8_t dcTable = 0, acTable = 0;  // as the scan header chose them
};

struct Headers {
    int width = 0, height = 0;
    int componentCount = 0;  // 0 until the frame header
    Component components[kMaxComponents];
    std::uint8_t scanOrder[kMaxComponents] = {};  // the scan's components (all of them), as indices of components
    QuantTable quant[kTableSlots];
    HuffmanTable dc[kTableSlots], ac[kTableSlots];
    unsigned restartInterval = 0;  // MCUs between restart markers; 0: none
    bool jfif = false, adobe = false;
    std::uint8_t adobeTransform = 0;
};

enum class Stop {
    Scan,    // a scan header: pos is at the scan's first data byte
    End,     // the end-of-image marker
    Broken,  // damage, a cut, or a kind of JPEG this decoder does not read
};

// The code of the marker at pos, fill bytes 0xFF before it allowed, and pos just past it; -1,
// with pos anywhere, when no marker is there.
int markerAt(std::span<const std::uint8_t> jpeg, std::size_t& pos);

// Reads the segments from pos, just past the start-of-image marker or just past a scan's data,
// into headers. Only markers may follow one another there (fill bytes 0xFF allowed): any other
// byte is damage. Frames other than baseline and extended sequential Huffman ones of 8-bit
// samples with 1 or 3 components sampled 1 or 2 times are refused, and so are a second frame,
// lengths that do not fit their segment or the data, and markers the decoder does not know.
// Application segments and comments are skipped.
Stop readSegments(std::span<const std::uint8_t> jpeg, std::size_t& pos, Headers& headers);

}  // namespace picture::jpeg
