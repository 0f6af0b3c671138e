// decodeJpeg: the side picture's bytes to BGR pixels with our own baseline decoder, the same
// bytes as libjpeg-turbo's default decode gives.
#include "jpeg_decode.hpp"

#include "jpeg_colour.hpp"
#include "jpeg_markers.hpp"
#include "jpeg_plane.hpp"
#include "jpeg_scan.hpp"
#include "jpeg_upsample.hpp"

namespace picture {
namespace {

// Far beyond any picture the installer carries, and small enough that a forged header cannot
// make a 32-bit process ask for gigabytes.
constexpr std::uint64_t kMaxPixels = std::uint64_t(1) << 24;

// Three components are read as YCbCr the way libjpeg guesses it: JFIF says so; failing that an
// Adobe marker's transform 1 does (its 0 means RGB, others are damage); failing both, so does
// anything but the component ids 'R', 'G', 'B'.
bool isYcbcr(const jpeg::Headers& h) {
    if (h.jfif) return true;
    if (h.adobe) return h.adobeTransform == 1;
    return !(h.components[0].id == 'R' && h.components[1].id == 'G' && h.components[2].id == 'B');
}

}  // namespace

std::optional<Pixels> decodeJpeg(std::span<const std::uint8_t> jpeg) {
    if (jpeg.size() < 2 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) return std::nullopt;
    jpeg::Headers headers;
    std::size_t pos = 2;
    if (jpeg::readSegments(jpeg, pos, headers) != jpeg::Stop::Scan) return std::nullopt;
    const int width = headers.width, height = headers.height;
    if (std::uint64_t(width) * std::uint64_t(height) > kMaxPixels) return std::nullopt;
    const bool colour = headers.componentCount == 3;
    if (colour && !isYcbcr(headers)) return std::nullopt;

    jpeg::Plane planes[jpeg::kMaxComponents];
    if (!jpeg::decodeScan(jpeg, pos, headers, planes)) return std::nullopt;
    // Tables or comments may follow the scan; a second scan may not, and the end must come.
    if (jpeg::readSegments(jpeg, pos, headers) != jpeg::Stop::End) return std::nullopt;

    Pixels pixels{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 3)};
    const std::size_t rowSize = std::size_t(width) + 1;  // room for a last pair the upsampler writes whole
    std::vector<std::uint8_t> rows(rowSize * 3);
    std::uint8_t* out = pixels.bgr.data();
    for (int y = 0; y < height; ++y, out += std::size_t(width) * 3) {
        const std::uint8_t* luma = jpeg::upsampledRow(planes[0], y, width, rows.data());
        if (!colour) {
            jpeg::greyToBgr(luma, width, out);
            continue;
        }
        const std::uint8_t* cb = jpeg::upsampledRow(planes[1], y, width, rows.data() + rowSize);
        const std::uint8_t* cr = jpeg::upsampledRow(planes[2], y, width, rows.data() + 2 * rowSize);
        jpeg::ycbcrToBgr(luma, cb, cr, width, out);
    }
    return pixels;
}

}  // namespace picture
