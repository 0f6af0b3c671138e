// page-align FILE SECTION: moves the section's data in FILE to a 4 KiB page of the file (see
// page_align.hpp), so that Wine maps it from the file instead of reading it in at start-up.
// Run on a program right after it is linked and before it is signed. FILE is replaced whole,
// and only when something moved.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "page_align.hpp"
#include "pe_image.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: page-align FILE SECTION\n");
        return 2;
    }
    const std::string path = argv[1], section = argv[2];
    try {
        std::vector<uint8_t> bytes;
        {
            std::ifstream in(path, std::ios::binary);
            if (!in) throw pe::Error("cannot open");
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        const std::vector<uint8_t> aligned = pe::pageAlignSection(bytes, section);
        if (aligned == bytes) return 0;
        const std::string temporary = path + ".page-align";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(aligned.data()), std::streamsize(aligned.size()));
            if (!out.flush()) throw pe::Error("cannot write " + temporary);
        }
        std::filesystem::rename(temporary, path);
        std::printf("page-align: %s: %s moved by %zu bytes to a page of the file\n", path.c_str(), section.c_str(),
                    aligned.size() - bytes.size());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "page-align: %s: %s\n", path.c_str(), e.what());
        return 1;
    }
    return 0;
}
