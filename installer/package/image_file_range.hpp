// Where a range of a loaded image lies in the file it was mapped from.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace installer {

// One section of an image, as its header gives it.
struct SectionPlace {
    std::uint32_t virtualAddress = 0, virtualSize = 0;
    std::uint32_t rawOffset = 0, rawSize = 0;
};

// The file offset of the image range [rva, rva + size), when all of it is file data of one
// section: the part of its raw data the loader maps, the shorter of its raw and virtual sizes
// (a virtual size of 0 meaning the raw size). Nothing for a range in the headers, in a
// section's zero-filled tail, across two sections, or of no bytes.
std::optional<std::uint64_t> fileOffsetOfRange(std::span<const SectionPlace> sections, std::uint64_t rva,
                                               std::uint64_t size);

}  // namespace installer
