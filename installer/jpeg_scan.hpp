// A baseline JPEG's one scan decoded into its component planes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "jpeg_markers.hpp"
#include "jpeg_plane.hpp"

namespace picture::jpeg {

// Decodes the scan whose data starts at pos, which holds every component of the frame in
// headers, into planes[0 .. componentCount): Huffman codes, restart intervals, dequantisation
// and the inverse DCT. Leaves pos at the marker after the scan. False for damaged data, a
// table the scan names but the headers lack, more than 10 blocks to an MCU (libjpeg's limit),
// or data too short to hold every block; a plane is only allocated once its size is known to
// be backed by that much data.
bool decodeScan(std::span<const std::uint8_t> jpeg, std::size_t& pos, const Headers& headers,
                Plane (&planes)[kMaxComponents]);

}  // namespace picture::jpeg
