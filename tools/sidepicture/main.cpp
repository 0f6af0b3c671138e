// sidepicture OUT.ppm [OUT.ico]: writes the installer's side picture for cjpeg to encode, and
// the program's icon made from it.
#include <cstdio>
#include <fstream>

#include "side_picture.hpp"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUT.ppm [OUT.ico]\n", argv[0]);
        return 2;
    }
    const sidepicture::Image picture = sidepicture::draw();
    auto write = [](const char* path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.close();
        if (!out) std::fprintf(stderr, "sidepicture: cannot write %s\n", path);
        return bool(out);
    };
    if (!write(argv[1], sidepicture::toPpm(picture))) return 1;
    if (argc == 3 && !write(argv[2], sidepicture::toIco(sidepicture::icon(picture, 32)))) return 1;
    return 0;
}
