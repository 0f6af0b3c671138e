// jpeg_fixture_picture OUT.ppm WIDTH HEIGHT LEFT TOP: a piece of the side picture as a PPM, for
// cjpeg to encode the decoder tests' fixtures from (odd sizes, down to a single pixel).
#include <cstdio>
#include <cstdlib>

#include "side_picture.hpp"

int main(int argc, char** argv) {
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s OUT.ppm WIDTH HEIGHT LEFT TOP\n", argv[0]);
        return 2;
    }
    const sidepicture::Image whole = sidepicture::draw();
    const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
    const int left = std::atoi(argv[4]), top = std::atoi(argv[5]);
    if (width < 1 || height < 1 || left < 0 || top < 0 || left + width > whole.width || top + height > whole.height) {
        std::fprintf(stderr, "jpeg_fixture_picture: %dx%d at %d,%d is not inside the side picture\n", width, height,
                     left, top);
        return 2;
    }
    sidepicture::Image piece{width, height, {}};
    for (int y = top; y < top + height; ++y) {
        const std::uint8_t* row = whole.at(left, y);
        piece.rgb.insert(piece.rgb.end(), row, row + std::size_t(width) * 3);
    }
    const std::string ppm = sidepicture::toPpm(piece);
    std::FILE* out = std::fopen(argv[1], "wb");
    const bool written = out && std::fwrite(ppm.data(), 1, ppm.size(), out) == ppm.size();
    if (out && std::fclose(out) != 0) return 1;
    if (!written) std::fprintf(stderr, "jpeg_fixture_picture: cannot write %s\n", argv[1]);
    return written ? 0 : 1;
}
