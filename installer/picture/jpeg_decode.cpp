// Decoding the side picture with libjpeg: the bytes the program carries to pixels, portably.
#include "jpeg_decode.hpp"

#include <csetjmp>
#include <cstdio>  // jpeglib.h uses FILE and size_t without including their headers
#include <cstring>

#include <jpeglib.h>

namespace picture {
namespace {

// Far beyond any picture the installer carries, and small enough that a forged header cannot
// make a 32-bit process ask for gigabytes.
constexpr std::uint64_t kMaxPixels = std::uint64_t(1) << 24;

struct ErrorTrap {
    jpeg_error_mgr manager;  // first, so that the manager pointer libjpeg hands back is the trap's
    std::jmp_buf jump;
};

[[noreturn]] void leave(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ErrorTrap*>(cinfo->err)->jump, 1); }

// libjpeg reports damaged data it can work around (a stream cut short is padded with a fake
// end, for instance) only as a warning, level -1. A picture that needed such repairs is not
// the one we carry, so a warning ends the decode like an error; trace messages are ignored.
void onMessage(j_common_ptr cinfo, int level) {
    if (level < 0) leave(cinfo);
}

// Nothing is printed and no caller asks for a message; a short fixed one stands in for
// libjpeg's own table of texts, which jpeg_std_error would link in (some 6 KB).
void noOutput(j_common_ptr) {}
void shortMessage(j_common_ptr, char* buffer) { std::strcpy(buffer, "The picture cannot be decoded."); }
void resetCounts(j_common_ptr cinfo) {
    cinfo->err->num_warnings = 0;
    cinfo->err->msg_code = 0;
}

// The error manager jpeg_std_error would make, without the message table: the trap starts
// zeroed (no trace level, no tables), and every routine libjpeg may call is set.
void setUp(ErrorTrap& trap) {
    trap.manager.error_exit = leave;
    trap.manager.emit_message = onMessage;
    trap.manager.output_message = noOutput;
    trap.manager.format_message = shortMessage;
    trap.manager.reset_error_mgr = resetCounts;
}

struct Size {
    int width = 0, height = 0;
};

// The only frame that calls setjmp. Between it and the longjmp of the error handlers live only
// this function's C structures and libjpeg's own C frames: nothing with a destructor is skipped.
// With out == nullptr the decode stops after the header and reports the output size.
bool runDecoder(const unsigned char* data, unsigned long size, unsigned char* out, std::size_t outSize,
                Size* result) {
    // Zeroed, so that a failure inside jpeg_create_decompress leaves nothing for
    // jpeg_destroy_decompress to free by mistake.
    jpeg_decompress_struct cinfo{};
    ErrorTrap trap{};
    setUp(trap);
    cinfo.err = &trap.manager;
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_calc_output_dimensions(&cinfo);
    result->width = int(cinfo.output_width);
    result->height = int(cinfo.output_height);
    if (out) {
        const std::size_t rowBytes = std::size_t(cinfo.output_width) * 3;
        if (cinfo.output_components != 3 || rowBytes * cinfo.output_height != outSize) leave(j_common_ptr(&cinfo));
        jpeg_start_decompress(&cinfo);
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = out + rowBytes * cinfo.output_scanline;
            if (jpeg_read_scanlines(&cinfo, &row, 1) != 1) leave(j_common_ptr(&cinfo));
        }
        jpeg_finish_decompress(&cinfo);
    }
    jpeg_destroy_decompress(&cinfo);
    return true;
}

}  // namespace

std::optional<Pixels> decodeJpeg(std::span<const std::uint8_t> jpeg) {
    const auto size = static_cast<unsigned long>(jpeg.size());
    if (jpeg.empty() || size != jpeg.size()) return std::nullopt;
    // Two passes, so that the pixel buffer is a C++ object made outside the setjmp frame:
    // the header first for the size, then the full decode into the buffer.
    Size header;
    if (!runDecoder(jpeg.data(), size, nullptr, 0, &header)) return std::nullopt;
    if (header.width <= 0 || header.height <= 0 || std::uint64_t(header.width) * std::uint64_t(header.height) > kMaxPixels)
        return std::nullopt;
    Pixels pixels{header.width, header.height, std::vector<std::uint8_t>(std::size_t(header.width) * header.height * 3)};
    Size decoded;
    if (!runDecoder(jpeg.data(), size, pixels.bgr.data(), pixels.bgr.size(), &decoded)) return std::nullopt;
    return pixels;
}

}  // namespace picture
