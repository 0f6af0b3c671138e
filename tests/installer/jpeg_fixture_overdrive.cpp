// jpeg_fixture_overdrive IN.jpg OUT.jpg FACTOR: IN with every 8-bit quantisation value multiplied
// by FACTOR (at most 255). Its blocks then decode to samples far past 0..255: the fixture of the
// decoder test that holds it to libjpeg's way of bringing those back into range.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s IN.jpg OUT.jpg FACTOR\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<std::uint8_t> jpeg{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const int factor = std::atoi(argv[3]);
    int tables = 0;
    // The segments up to the scan; each quantisation segment holds tables of a slot byte and 64 values.
    for (std::size_t at = 2; at + 4 <= jpeg.size() && jpeg[at] == 0xFF && jpeg[at + 1] != 0xDA;) {
        const std::size_t end = at + 2 + (std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3]);
        if (jpeg[at + 1] == 0xDB) {
            for (std::size_t table = at + 4; table + 65 <= end && table + 65 <= jpeg.size(); table += 65, ++tables) {
                if (jpeg[table] >> 4 != 0) {
                    std::fprintf(stderr, "jpeg_fixture_overdrive: %s has 16-bit tables\n", argv[1]);
                    return 1;
                }
                for (std::size_t i = table + 1; i < table + 65; ++i) jpeg[i] = std::uint8_t(std::min(255, jpeg[i] * factor));
            }
        }
        at = end;
    }
    if (tables == 0 || factor < 1) {
        std::fprintf(stderr, "jpeg_fixture_overdrive: no tables in %s, or no factor\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    out.close();
    return out ? 0 : 1;
}
