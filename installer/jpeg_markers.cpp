// Reading a JPEG's segments: the frame and scan headers, the tables, the restart interval and
// the JFIF and Adobe markers, each checked against its length as libjpeg checks it.
#include "jpeg_markers.hpp"

#include "jpeg_zigzag.hpp"

namespace picture::jpeg {
namespace {

enum Marker : std::uint8_t {
    kBaseline = 0xC0,
    kExtendedSequential = 0xC1,
    kDefineHuffmanTables = 0xC4,
    kEndOfImage = 0xD9,
    kStartOfScan = 0xDA,
    kDefineQuantTables = 0xDB,
    kDefineRestartInterval = 0xDD,
    kApplication0 = 0xE0,
    kApplication14 = 0xEE,
    kApplication15 = 0xEF,
    kComment = 0xFE,
};

// A segment's bytes after its length. A read past its end marks it short and gives 0, so that
// each reader checks once, at its end, instead of at every byte.
class Segment {
public:
    explicit Segment(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    int byte() {
        if (at_ >= bytes_.size()) {
            short_ = true;
            return 0;
        }
        return bytes_[at_++];
    }
    int word() {
        const int high = byte();
        return high << 8 | byte();
    }
    std::size_t left() const { return bytes_.size() - at_; }
    bool cutShort() const { return short_; }
    // Whether the segment starts with these bytes (a signature such as "JFIF\0") and holds at
    // least `size` bytes in all.
    bool startsWith(std::span<const std::uint8_t> signature, std::size_t size) const {
        if (bytes_.size() < size || bytes_.size() < signature.size()) return false;
        for (std::size_t i = 0; i < signature.size(); ++i)
            if (bytes_[i] != signature[i]) return false;
        return true;
    }
    std::uint8_t at(std::size_t i) const { return bytes_[i]; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool short_ = false;
};

bool readFrame(Segment& s, Headers& h) {
    if (h.componentCount != 0) return false;  // a second frame
    const int precision = s.byte();
    h.height = s.word();
    h.width = s.word();
    const int count = s.byte();
    // libjpeg's own limit on either side, 65500, and no height left for a DNL marker to give.
    if (precision != 8 || (count != 1 && count != 3) || h.width == 0 || h.height == 0 || h.width > 65500 ||
        h.height > 65500 || s.left() != std::size_t(count) * 3)
        return false;
    for (int i = 0; i < count; ++i) {
        Component& c = h.components[i];
        c.id = std::uint8_t(s.byte());
        const int sampling = s.byte();
        c.horizontal = std::uint8_t(sampling >> 4);
        c.vertical = std::uint8_t(sampling & 15);
        c.quantTable = std::uint8_t(s.byte());
        if (c.horizontal < 1 || c.horizontal > 2 || c.vertical < 1 || c.vertical > 2 || c.quantTable >= kTableSlots)
            return false;
        // Two components of one id would leave the scan header unable to tell them apart.
        for (int j = 0; j < i; ++j)
            if (h.components[j].id == c.id) return false;
    }
    h.componentCount = count;
    return true;
}

bool readScanHeader(Segment& s, Headers& h) {
    if (h.componentCount == 0) return false;  // a scan before its frame
    const int count = s.byte();
    // A scan without every component is the first of several, which this decoder does not read.
    if (count != h.componentCount || s.left() != std::size_t(count) * 2 + 3) return false;
    bool inScan[kMaxComponents] = {};
    for (std::uint8_t& slot : std::span(h.scanOrder).first(std::size_t(count))) {
        const int id = s.byte();
        const int tables = s.byte();
        int found = 0;
        while (found < h.componentCount && h.components[found].id != id) ++found;
        if (found == h.componentCount || inScan[found]) return false;  // no such component, or named twice
        inScan[found] = true;
        Component& c = h.components[found];
        c.dcTable = std::uint8_t(tables >> 4);
        c.acTable = std::uint8_t(tables & 15);
        if (c.dcTable >= kTableSlots || c.acTable >= kTableSlots) return false;
        slot = std::uint8_t(found);
    }
    // A sequential scan covers the whole spectrum at full precision: anything else belongs to a
    // progressive picture labelled as a sequential one.
    const int spectrumStart = s.byte(), spectrumEnd = s.byte(), approximation = s.byte();
    if (spectrumStart != 0 || spectrumEnd != 63 || approximation != 0) return false;
    return true;
}

bool readHuffmanTables(Segment& s, Headers& h) {
    // Each table takes at least its class and slot byte and its 16 counts.
    while (s.left() > 16) {
        const int classAndSlot = s.byte();
        const int slot = classAndSlot & 15;
        if ((classAndSlot >> 4) > 1 || slot >= kTableSlots) return false;
        HuffmanTable& table = (classAndSlot >> 4) ? h.ac[slot] : h.dc[slot];
        std::size_t total = 0;
        for (int length = 1; length <= 16; ++length) total += table.counts[length] = std::uint8_t(s.byte());
        if (total > 256 || total > s.left()) return false;
        for (std::size_t i = 0; i < total; ++i) table.symbols[i] = std::uint8_t(s.byte());
        table.present = true;
    }
    return s.left() == 0;
}

bool readQuantTables(Segment& s, Headers& h) {
    while (s.left() > 0) {
        const int precisionAndSlot = s.byte();
        const int wide = precisionAndSlot >> 4, slot = precisionAndSlot & 15;
        if (wide > 1 || slot >= kTableSlots) return false;
        QuantTable& table = h.quant[slot];
        for (int i = 0; i < 64; ++i) table.values[kNaturalOrder[i]] = std::uint16_t(wide ? s.word() : s.byte());
        table.present = true;
    }
    return true;  // a table cut short shows as the segment's
}

// JFIF's APP0 says the three components are Y, Cb and Cr; Adobe's APP14 says how they were
// transformed. Both only count from the fixed part of their data on, as in libjpeg.
constexpr std::uint8_t kJfifSignature[] = {'J', 'F', 'I', 'F', 0};
constexpr std::uint8_t kAdobeSignature[] = {'A', 'd', 'o', 'b', 'e'};
constexpr std::size_t kJfifFixedSize = 14, kAdobeFixedSize = 12;

void noteApplicationMarker(int marker, const Segment& s, Headers& h) {
    if (marker == kApplication0 && s.startsWith(kJfifSignature, kJfifFixedSize)) h.jfif = true;
    if (marker == kApplication14 && s.startsWith(kAdobeSignature, kAdobeFixedSize)) {
        h.adobe = true;
        h.adobeTransform = s.at(11);
    }
}

}  // namespace

int markerAt(std::span<const std::uint8_t> jpeg, std::size_t& pos) {
    const std::size_t size = jpeg.size();
    if (pos >= size || jpeg[pos] != 0xFF) return -1;
    while (pos < size && jpeg[pos] == 0xFF) ++pos;  // fill bytes before the marker's code
    if (pos >= size) return -1;
    return jpeg[pos++];
}

Stop readSegments(std::span<const std::uint8_t> jpeg, std::size_t& pos, Headers& headers) {
    const std::size_t size = jpeg.size();
    for (;;) {
        const int marker = markerAt(jpeg, pos);
        if (marker < 0) return Stop::Broken;
        if (marker == kEndOfImage) return Stop::End;
        if (size - pos < 2) return Stop::Broken;
        const std::size_t length = std::size_t(jpeg[pos]) << 8 | jpeg[pos + 1];
        if (length < 2 || length > size - pos) return Stop::Broken;
        Segment segment(jpeg.subspan(pos + 2, length - 2));
        pos += length;
        bool read = true;
        switch (marker) {
        case kBaseline:
        case kExtendedSequential: read = readFrame(segment, headers); break;
        case kDefineHuffmanTables: read = readHuffmanTables(segment, headers); break;
        case kDefineQuantTables: read = readQuantTables(segment, headers); break;
        case kDefineRestartInterval:
            read = segment.left() == 2;
            headers.restartInterval = unsigned(segment.word());
            break;
        case kStartOfScan:
            if (readScanHeader(segment, headers) && !segment.cutShort()) return Stop::Scan;
            return Stop::Broken;
        case kComment: break;
        default:
            // Progressive, lossless, hierarchical and arithmetic-coded frames, the markers
            // without a length (a restart, a second start of image) and reserved ones all end
            // here: only application segments are skipped.
            if (marker < kApplication0 || marker > kApplication15) return Stop::Broken;
            noteApplicationMarker(marker, segment, headers);
        }
        if (!read || segment.cutShort()) return Stop::Broken;
    }
}

}  // namespace picture::jpeg
