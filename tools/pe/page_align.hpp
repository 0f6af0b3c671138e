// Moving one section's data of a PE file to a page boundary in the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pe {

// The PE checksum of a file: its 16-bit words added with the carries folded back, the stored
// checksum itself left out, and the file's length added.
uint32_t checksumOf(const std::vector<uint8_t>& bytes);

// BYTES with the raw data of the section NAME at the next file offset that is a multiple of
// PAGE, zeros in between; the data stored after it, and the COFF symbol table, move along, and
// a checksum that was set is set anew. A loader can then map that section from the file. An
// image whose section is there already comes back as it was. Throws pe::Error when there is
// no such section, when PAGE is not a multiple of the file alignment, when the section's data
// lies among the headers, or when the image holds file offsets that cannot move along (a
// certificate table, debug data).
std::vector<uint8_t> pageAlignSection(std::vector<uint8_t> bytes, const std::string& name, uint32_t page = 4096);

}  // namespace pe
