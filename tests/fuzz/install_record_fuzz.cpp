// The install record's reader, over whatever lies in the folder under the record's name: any
// bytes give a record or a refusal, and a record it takes is written back to the very same text
// and read back equal. The bytes are also tried with a check that matches them, so that the
// fuzzer reaches the reading of the lines and not only the check.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.hpp"
#include "install_record.hpp"
#include "package_check.hpp"

namespace {

void holdsItsPromise(std::string_view text) {
    const installer::RecordReading reading = installer::readRecord(text);
    const auto* record = std::get_if<installer::InstallRecord>(&reading);
    if (!record) {
        FUZZ_REQUIRE(!installer::refusalText(std::get<installer::RecordRefusal>(reading)).empty());
        return;
    }
    const std::string written = installer::recordText(*record);
    FUZZ_REQUIRE(written == text);
    const installer::RecordReading again = installer::readRecord(written);
    FUZZ_REQUIRE(std::holds_alternative<installer::InstallRecord>(again) &&
                 std::get<installer::InstallRecord>(again) == *record);
}

std::string withMatchingCheck(std::string_view body) {
    static const installer::Crc32 crc;
    std::uint32_t value = crc({reinterpret_cast<const std::uint8_t*>(body.data()), body.size()});
    std::string hex(8, '0');
    for (int i = 7; i >= 0; --i, value >>= 4) hex[std::size_t(i)] = "0123456789abcdef"[value & 0xF];
    return std::string(body) + "check\t" + hex + "\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    holdsItsPromise(text);
    holdsItsPromise(withMatchingCheck(text));
    return 0;
}
