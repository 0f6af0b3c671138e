// The digest table's reader: any bytes give the digests or nothing, in bounded time, and a table
// it accepts is the very one digestTable writes for those digests. Each input is read twice: as
// it is, and as the lines of a table closed by the END line of their own CRC, so that the lines
// are reached without the fuzzer having to forge a CRC.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "package_check.hpp"

namespace {

bool holds(std::string_view text, std::string_view characters) { return text.find_first_of(characters) != text.npos; }

void check(std::string_view table) {
    const auto digests =
        installer::parseDigestTable({reinterpret_cast<const std::uint8_t*>(table.data()), table.size()});
    if (!digests) return;
    FUZZ_REQUIRE(!digests->empty());
    for (const installer::Digest& d : *digests) {
        FUZZ_REQUIRE(!d.type.empty() && !holds(d.type, std::string_view(" \n", 2)));
        FUZZ_REQUIRE(!d.name.empty() && !holds(d.name, std::string_view(" \n", 2)));
        FUZZ_REQUIRE(!d.fileName.empty() && !holds(d.fileName, "\n"));
    }
    FUZZ_REQUIRE(installer::digestTable(*digests) == table);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    check(input);
    char end[16];
    std::snprintf(end, sizeof end, "END %08x\n", static_cast<unsigned>(installer::Crc32()({data, size})));
    check(std::string(input) + end);
    return 0;
}
