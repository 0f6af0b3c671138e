// The journal's reader, over what a stopped run (or anything else) left in the target folder: any
// bytes give a journal or nothing, and a journal it takes is the very text journalText writes for it.
#include <cstdint>
#include <string_view>

#include "fuzz_check.hpp"
#include "journal.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto journal = installer::parseJournal(text);
    if (journal) FUZZ_REQUIRE(installer::journalText(*journal) == text);
    return 0;
}
