// Reading the fixtures and walking a JPEG's segments, in the tests' own plain code.
#include "jpeg_fixtures.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace jpegfixtures {

// Loads fixture files whole and answers questions about their bytes. A missing file comes out of
// read as no bytes, which readPpm turns into nullopt because no header can be parsed. scanDataAt
// builds on segmentAt, and firstDifference expects a reference that readPpm has filled.
Bytes read(const std::string& name, const std::string& suffix) {
    std::ifstream in(std::string(JPEG_FIXTURES) + "/" + name + suffix, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<Rgb> readPpm(const std::string& name, const std::string& suffix) {
    const Bytes file = read(name, suffix);
    std::istringstream header(std::string(file.begin(), file.begin() + std::min<std::size_t>(file.size(), 64)));
    std::string magic;
    int maxValue = 0;
    Rgb rgb;
    header >> magic >> rgb.width >> rgb.height >> maxValue;
    if (!header || magic != "P6" || maxValue != 255) return std::nullopt;
    // For a 1 x 1 picture headed "P6\n1 1\n255\n", tellg gives 10, just after 255, so the samples
    // start at 11 and the file must be exactly 14 bytes long.
    const std::size_t start = std::size_t(header.tellg()) + 1;  // one whitespace byte after 255
    const std::size_t size = std::size_t(rgb.width) * std::size_t(rgb.height) * 3;
    if (file.size() != start + size) return std::nullopt;
    rgb.samples.assign(file.begin() + std::ptrdiff_t(start), file.end());
    return rgb;
}

std::optional<std::string> firstDifference(const Bytes& bgr, const Rgb& reference) {
    if (bgr.size() != reference.samples.size())
        return std::to_string(bgr.size()) + " bytes of pixels, not " + std::to_string(reference.samples.size());
    for (std::size_t i = 0; i < bgr.size(); i += 3) {
        const std::uint8_t* rgb = &reference.samples[i];
        const std::uint8_t* got = &bgr[i];
        if (rgb[0] == got[2] && rgb[1] == got[1] && rgb[2] == got[0]) continue;
        // Samples are in rows from the top: at width 214, i = 645 is pixel 215, shown as (1, 1).
        // The lower limit of 1 avoids dividing by zero.
        const std::size_t pixel = i / 3, width = std::size_t(std::max(reference.width, 1));
        std::ostringstream out;
        out << "pixel (" << pixel % width << ", " << pixel / width << "): djpeg RGB " << int(rgb[0]) << " "
            << int(rgb[1]) << " " << int(rgb[2]) << ", decoded RGB " << int(got[2]) << " " << int(got[1]) << " "
            << int(got[0]);
        return out.str();
    }
    return std::nullopt;
}

std::optional<std::size_t> segmentAt(const Bytes& jpeg, std::uint8_t marker) {
    std::size_t at = 2;  // past the start of image
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        if (jpeg[at + 1] == marker) return at;
        if (jpeg[at + 1] == 0xDA) break;  // the scan: its data is no segment
        // The big-endian length counts its own two bytes but not the marker's two: 0x00 0x43 is
        // 67, so the walk moves on 69 bytes.
        at += 2 + (std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
    }
    return std::nullopt;
}

std::size_t scanDataAt(const Bytes& jpeg) {
    // Without a scan the position becomes jpeg.size(), so at() below throws std::out_of_range
    // instead of reading past the end.
    const std::size_t scan = segmentAt(jpeg, 0xDA).value_or(jpeg.size());
    return scan + 2 + (std::size_t(jpeg.at(scan + 2)) << 8 | jpeg.at(scan + 3));
}

}  // namespace jpegfixtures
