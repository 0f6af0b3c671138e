// pageAlignSection: one section's data moved to a page in the file, the headers adjusted.
#include "page_align.hpp"

#include <algorithm>

#include "pe_image.hpp"

namespace pe {
namespace {

uint32_t rd32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
}
void wr32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Where the fields this needs lie; the reader has checked that they are inside the file.
struct Layout {
    size_t coff, checksum, fileAlignment, sectionTable;
};

Layout layoutOf(const std::vector<uint8_t>& b) {
    const size_t coff = rd32(b, 0x3c) + 4;
    const size_t optional = coff + 20;
    const size_t optionalSize = b[coff + 16] | b[coff + 17] << 8;
    return {coff, optional + 64, optional + 36, optional + optionalSize};
}

}  // namespace

uint32_t checksumOf(const std::vector<uint8_t>& bytes) {
    const size_t skip = layoutOf(bytes).checksum;
    uint64_t sum = 0;
    for (size_t i = 0; i < bytes.size(); i += 2) {
        if (i >= skip && i < skip + 4) continue;
        sum += bytes[i] | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0);
        sum = (sum & 0xffff) + (sum >> 16);
    }
    sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<uint32_t>(sum + bytes.size());
}

std::vector<uint8_t> pageAlignSection(std::vector<uint8_t> bytes, const std::string& name, uint32_t page) {
    const Image image(bytes);
    const Layout layout = layoutOf(bytes);
    const uint32_t fileAlignment = rd32(bytes, layout.fileAlignment);
    if (page == 0 || fileAlignment == 0 || page % fileAlignment != 0)
        throw Error("a page of " + std::to_string(page) + " bytes is no multiple of the file alignment " +
                    std::to_string(fileAlignment));
    const Section* moved = nullptr;
    for (const Section& s : image.sections())
        if (s.name == name && s.rawSize != 0) moved = &s;
    if (!moved) throw Error("no section " + name + " with data in the file");
    const uint32_t from = moved->rawOffset;
    const uint32_t pad = (page - from % page) % page;
    if (pad == 0) return bytes;
    // Data that lies among the headers cannot move without them: the bytes put before it would
    // split the section table.
    if (from < std::max<uint64_t>(image.sizeOfHeaders(), layout.sectionTable + 40 * uint64_t{image.sections().size()}))
        throw Error("section " + name + " lies within the headers");
    if (image.dataDirectory(kDirSecurity).size != 0)
        throw Error("the image is signed: its certificate table would no longer match (move sections before signing)");
    if (image.dataDirectory(kDirDebug).size != 0)
        throw Error("the image has debug data, whose file offsets this does not move");

    for (size_t i = 0; i < image.sections().size(); ++i) {
        const Section& s = image.sections()[i];
        if (s.rawSize != 0 && s.rawOffset >= from) wr32(bytes, layout.sectionTable + 40 * i + 20, s.rawOffset + pad);
    }
    const uint32_t symbols = rd32(bytes, layout.coff + 8);
    if (symbols >= from) wr32(bytes, layout.coff + 8, symbols + pad);
    bytes.insert(bytes.begin() + from, pad, 0);
    if (rd32(bytes, layout.checksum) != 0) wr32(bytes, layout.checksum, checksumOf(bytes));
    return bytes;
}

}  // namespace pe
