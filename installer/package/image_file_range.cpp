// fileOffsetOfRange: an image range back to its place in the image's file.
#include "image_file_range.hpp"

#include <algorithm>

namespace installer {

std::optional<std::uint64_t> fileOffsetOfRange(std::span<const SectionPlace> sections, std::uint64_t rva,
                                               std::uint64_t size) {
    if (size == 0) return std::nullopt;
    for (const SectionPlace& s : sections) {
        const std::uint64_t mapped = s.virtualSize == 0 ? s.rawSize : std::min(s.rawSize, s.virtualSize);
        if (rva >= s.virtualAddress && rva - s.virtualAddress <= mapped && size <= mapped - (rva - s.virtualAddress))
            return std::uint64_t{s.rawOffset} + (rva - s.virtualAddress);
    }
    return std::nullopt;
}

}  // namespace installer
