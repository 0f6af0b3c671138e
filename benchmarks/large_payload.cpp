// large_payload STANDIN_DIR OUT_DIR [MIB_RANDOM MIB_TEXT]: a large payload for the install
// race. Every file of STANDIN_DIR is copied into OUT_DIR, and Holmar.exe grows by MIB_RANDOM
// MiB of random bytes (data nothing compresses) and MIB_TEXT MiB of an event log written
// from the library's own texts (data that compresses as a real log does); 30 and 30 unless
// given. The output is the same on every run and machine, and a file already holding what it
// should is not written again, so a build that embeds the folder sees nothing new.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "event_lines.hpp"
#include "eventtext.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMiB = 1024 * 1024;

// splitmix64: a fixed sequence, the same with every library.
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
};

void appendRandom(std::string& out, std::size_t bytes) {
    Random random{0x486F6C6D6172u};
    for (std::size_t i = 0; i < bytes; i += 8) {
        std::uint64_t v = random.next();
        for (std::size_t k = 0; k < 8 && i + k < bytes; ++k, v >>= 8) out.push_back(static_cast<char>(v));
    }
}

// Lines as the host logs them: time, panel, and the decoded event, mostly known codes.
void appendEventLog(std::string& out, std::size_t bytes) {
    Random random{0x4C6F67u};
    const std::size_t end = out.size() + bytes;
    std::uint64_t millis = 0;
    while (out.size() < end) {
        millis += 1 + random.next() % 90000;
        const std::uint64_t v = random.next();
        const int eventClass = int(v % eventtext::kClassCount);
        const auto direction = (v >> 8) & 1 ? eventtext::Direction::Restore : eventtext::Direction::NewEvent;
        const auto codes = eventtext::listedCodes(eventtext::lookupFor(eventClass, direction));
        const std::uint32_t code = (v >> 16) % 8 == 0 || codes.empty() ? std::uint32_t((v >> 24) % 1024)
                                                                       : codes[(v >> 24) % codes.size()];
        const eventtext::Answer answer = eventtext::lookup(eventClass, direction, code);
        const holmar::Event event{eventClass, direction == eventtext::Direction::Restore, code};
        const std::uint64_t s = millis / 1000;
        char stamp[64];
        std::snprintf(stamp, sizeof stamp, "day %03u %02u:%02u:%02u.%03u  panel %02u  ", unsigned(s / 86400 + 1),
                      unsigned(s / 3600 % 24), unsigned(s / 60 % 60), unsigned(s % 60), unsigned(millis % 1000),
                      unsigned((v >> 40) % 32 + 1));
        out += stamp;
        out += holmar::formatEventLine(event, answer.sourceKind, answer.image.data());
        out += "\r\n";
    }
    out.resize(end);
}

std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes only when the file does not already hold the bytes. False when writing failed.
bool keep(const fs::path& file, const std::string& bytes) {
    std::error_code ec;
    if (fs::file_size(file, ec) == bytes.size() && !ec && readAll(file) == bytes) return true;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: large_payload STANDIN_DIR OUT_DIR [MIB_RANDOM MIB_TEXT]\n");
        return 2;
    }
    const fs::path from = argv[1], to = argv[2];
    const std::size_t randomBytes = (argc == 5 ? std::strtoul(argv[3], nullptr, 10) : 30) * kMiB;
    const std::size_t textBytes = (argc == 5 ? std::strtoul(argv[4], nullptr, 10) : 30) * kMiB;
    std::error_code ec;
    if (!fs::exists(from / "Holmar.exe", ec)) {
        std::fprintf(stderr, "large_payload: %s holds no Holmar.exe\n", from.c_str());
        return 1;
    }
    fs::create_directories(to, ec);
    std::uintmax_t total = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string bytes = readAll(entry.path());
        if (entry.path().filename() == "Holmar.exe") {
            bytes.reserve(bytes.size() + randomBytes + textBytes);
            appendRandom(bytes, randomBytes);
            appendEventLog(bytes, textBytes);
        }
        if (!keep(to / entry.path().filename(), bytes)) {
            std::fprintf(stderr, "large_payload: cannot write %s\n", (to / entry.path().filename()).c_str());
            return 1;
        }
        total += bytes.size();
    }
    if (ec) {
        std::fprintf(stderr, "large_payload: cannot read %s: %s\n", from.c_str(), ec.message().c_str());
        return 1;
    }
    std::printf("large payload in %s: %ju bytes\n", to.c_str(), total);
    return 0;
}
