// The entropy-coded data of a JPEG scan read as bits: stuffed bytes undone, the restart markers
// between intervals checked, and a read into a marker or past the end caught.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace picture::jpeg {

class BitReader {
public:
    BitReader(std::span<const std::uint8_t> jpeg, std::size_t pos) : jpeg_(jpeg), pos_(pos) {}

    // The next `count` bits (1 to 16), first one highest, without taking them. Past the data's
    // end they read as zeros, as in libjpeg; only taking them is an error.
    unsigned peek(int count) {
        if (count_ < count) refill();
        return held_ >> (32 - count);
    }
    // Takes `count` bits (at most 16) that peek has shown.
    void skip(int count) {
        held_ <<= count;
        count_ -= count;
    }
    unsigned bits(int count) {
        const unsigned value = peek(count);
        skip(count);
        return value;
    }
    // False once a bit was taken that the data does not hold: it ran into a marker or past the
    // end. libjpeg goes on with zero bits there and warns; for us the picture is damaged.
    bool intact() const { return count_ >= padding_; }
    // Ends an interval: the rest of the current byte is padding, and restart marker `number`
    // (0..7) must follow at once. False for anything else there.
    bool restart(int number);
    // Ends the scan: true when only the rest of the current byte is left before the marker that
    // follows, which end() then gives.
    bool finish();
    std::size_t end() const { return pos_; }

private:
    void refill();
    int nextByte();

    std::span<const std::uint8_t> jpeg_;
    std::size_t pos_;
    std::uint32_t held_ = 0;  // bits read ahead, the next one highest
    int count_ = 0;           // how many
    int padding_ = 0;         // of those, the zeros past the data's end, the last ones
};

}  // namespace picture::jpeg
