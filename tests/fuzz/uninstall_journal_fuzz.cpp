// The uninstall journal's reader, over what a stopped uninstall (or anything else) left beside
// the folder: any bytes give a journal or nothing, and a journal it takes is the very text
// uninstallJournalText writes for it.
#include <cstdint>
#include <string_view>

#include "fuzz_check.hpp"
#include "uninstall_journal.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto journal = installer::parseUninstallJournal(text);
    if (journal) FUZZ_REQUIRE(installer::uninstallJournalText(*journal) == text);
    return 0;
}
