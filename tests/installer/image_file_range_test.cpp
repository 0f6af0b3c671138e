// fileOffsetOfRange: image ranges back to their place in the file, and the ranges the file does
// not hold as they are in memory.
#include "image_file_range.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using installer::SectionPlace;

// Two sections as a linker lays them out with file pages: .text (raw data longer than its
// virtual size, the rest padding) and .rsrc, then .bss with no file data at all.
const std::vector<SectionPlace> kSections = {
    {0x1000, 0x0800, 0x0400, 0x1000},  // .text: 0x800 bytes mapped from file offset 0x400
    {0x3000, 0x5000, 0x2000, 0x4000},  // .rsrc: 0x4000 bytes from the file, a zero tail to 0x5000
    {0x9000, 0x0200, 0x0000, 0x0000},  // .bss
    {0xA000, 0x0000, 0x6000, 0x0100},  // a virtual size of 0: the raw size counts
};

struct Case {
    const char* what;
    std::uint64_t rva, size;
    std::optional<std::uint64_t> offset;
};

const Case kCases[] = {
    {"the start of a section", 0x3000, 0x10, 0x2000},
    {"inside a section", 0x3123, 0x100, 0x2123},
    {"a section's whole file data", 0x3000, 0x4000, 0x2000},
    {"up to the last mapped byte of .text", 0x17ff, 1, 0xbff},
    {"a raw size shorter than the virtual size, to its end", 0xA000, 0x100, 0x6000},
    {"past the raw data, into the zero tail", 0x6fff, 2, std::nullopt},
    {"only the zero tail", 0x7000, 0x10, std::nullopt},
    {"raw padding past the virtual size", 0x1800, 0x10, std::nullopt},
    {"a section without file data", 0x9000, 0x10, std::nullopt},
    {"the headers", 0x0, 0x40, std::nullopt},
    {"across two sections", 0x17f0, 0x1900, std::nullopt},
    {"between sections", 0x2000, 0x10, std::nullopt},
    {"past the last section", 0xA100, 1, std::nullopt},
    {"no bytes", 0x3000, 0, std::nullopt},
    {"a size that would wrap around", 0x3010, ~std::uint64_t{0}, std::nullopt},
};

TEST(ImageFileRange, FindsFileDataOfOneSectionAndNothingElse) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(installer::fileOffsetOfRange(kSections, c.rva, c.size), c.offset);
    }
}

TEST(ImageFileRange, NoSectionsHoldNothing) {
    EXPECT_EQ(installer::fileOffsetOfRange({}, 0x1000, 1), std::nullopt);
}

}  // namespace
