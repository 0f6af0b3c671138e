// sidepicture OUT.ppm: writes the installer's side picture for cjpeg to encode.
#include <cstdio>
#include <fstream>

#include "side_picture.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.ppm\n", argv[0]);
        return 2;
    }
    const std::string ppm = sidepicture::toPpm(sidepicture::draw());
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(ppm.data(), std::streamsize(ppm.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "sidepicture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
