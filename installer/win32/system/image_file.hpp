// Bytes of a loaded program image read again from the file it was mapped from.
#pragma once

#include <type_traits>

#include "ports.hpp"

namespace win {

// Hands the bytes of the image range BYTES to TAKE as the system's reads give them from the
// image's file, in pieces of at most a mebibyte: all the memory it takes, however many bytes.
// Under Wine, touching the pages of a large resource for the first time takes several times
// as long as reading its file. Gives false, after handing over nothing, when BYTES are no file
// data of a loaded image (the caller then reads them in memory); false too when the file
// cannot be read to the end or TAKE refuses a piece.
// TAKE is called as take(context, piece) and answers whether to go on.
bool readFromImageFile(installer::Bytes bytes, bool (*take)(void* context, installer::Bytes piece), void* context);

// The same with any callable TAKE(piece).
template <class Take>
bool readFromImageFile(installer::Bytes bytes, Take&& take) {
    using Callable = std::remove_reference_t<Take>;
    return readFromImageFile(
        bytes, [](void* context, installer::Bytes piece) { return (*static_cast<Callable*>(context))(piece); }, &take);
}

}  // namespace win
