// BitReader: the scan's bytes as bits, 0xFF 0x00 read as the data byte 0xFF, read ahead a few
// bytes at a time.
#include "jpeg_bits.hpp"

#include "jpeg_markers.hpp"

namespace picture::jpeg {

// The next data byte, or -1 where the data ends: at a marker, or the end of the file. A 0xFF is
// data only with a 0x00 after it. Fill bytes 0xFF before a 0x00 are no data either: libjpeg reads
// them as one 0xFF in one of its paths and not in the other, and no encoder writes them.
int BitReader::nextByte() {
    if (pos_ >= jpeg_.size()) return -1;
    const int byte = jpeg_[pos_];
    if (byte == 0xFF) {
        if (pos_ + 1 >= jpeg_.size() || jpeg_[pos_ + 1] != 0) return -1;  // pos_ stays on the marker
        ++pos_;
    }
    ++pos_;
    return byte;
}

void BitReader::refill() {
    while (count_ <= 24) {
        int byte = nextByte();
        if (byte < 0) {
            byte = 0;
            padding_ += 8;
        }
        held_ |= std::uint32_t(byte) << (24 - count_);
        count_ += 8;
    }
}

bool BitReader::finish() {
    // Whole bytes read ahead and not taken lie between the last block and the marker: stray
    // data, which libjpeg warns about.
    const bool onlyPadding = intact() && count_ - padding_ < 8;
    held_ = 0;
    count_ = padding_ = 0;
    return onlyPadding;
}

bool BitReader::restart(int number) {
    if (!finish()) return false;
    std::size_t at = pos_;
    if (markerAt(jpeg_, at) != 0xD0 + number) return false;
    pos_ = at;
    return true;
}

}  // namespace picture::jpeg
