// The JPEG decoder tests' fixtures, made at build time by cjpeg and djpeg, and a few ways to find
// the bytes of a JPEG to damage.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace jpegfixtures {

using Bytes = std::vector<std::uint8_t>;

// The fixture NAME + suffix of the build ("side_picture", ".jpg"); empty when it is missing.
Bytes read(const std::string& name, const std::string& suffix);

// A binary PPM as djpeg writes it (P6, maximum 255).
struct Rgb {
    int width = 0, height = 0;
    Bytes samples;  // R, G, B
};
std::optional<Rgb> readPpm(const std::string& name, const std::string& suffix);

// Where decoded pixels (B, G, R) first differ from djpeg's, and how: where the pixel is tells
// which stage of a decoder went wrong. nullopt when every pixel is the same.
std::optional<std::string> firstDifference(const Bytes& bgr, const Rgb& reference);

// Where the first segment with this marker code starts (at its 0xFF), walking the segments from
// the start of the image up to the scan data; nullopt when no segment before it has the code.
std::optional<std::size_t> segmentAt(const Bytes& jpeg, std::uint8_t marker);

// Where the scan's entropy-coded data starts: just after the scan header.
std::size_t scanDataAt(const Bytes& jpeg);

}  // namespace jpegfixtures
