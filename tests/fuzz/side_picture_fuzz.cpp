// The side picture's decoder: any bytes give whole pixels of a picture of at most 2^24 pixels, or
// nothing, in bounded time and without a read or write out of bounds (libjpeg-turbo included).
#include <cstdint>

#include "fuzz_check.hpp"
#include "jpeg_decode.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto pixels = picture::decodeJpeg({data, size});
    if (!pixels) return 0;
    FUZZ_REQUIRE(pixels->width > 0 && pixels->height > 0);
    const std::uint64_t count = std::uint64_t(pixels->width) * std::uint64_t(pixels->height);
    FUZZ_REQUIRE(count <= (std::uint64_t(1) << 24));
    FUZZ_REQUIRE(pixels->bgr.size() == count * 3);
    return 0;
}
