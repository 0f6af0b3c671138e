// The Apps & features entry's values, from the install record.
#include "apps_entry.hpp"

#include "MyTools.hpp"
#include "hex_digits.hpp"
#include "package_check.hpp"
#include "paths.hpp"
#include "same_name.hpp"
#include "text_format.hpp"

namespace installer {
namespace {

// The default folder has a space in "Program Files"; without the quotes a command line would break
// there. Switches must follow the closing quote.
std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// Apps & features counts in KiB; a file of one byte takes one.
std::uint32_t kibOf(const std::vector<RecordedFile>& files) {
    // Summed in 64 bits, so that files of more than 4 GiB together do not wrap before the
    // division.
    std::uint64_t bytes = 0;
    for (const RecordedFile& f : files) bytes += f.size;
    // Rounds up: 0 bytes give 0, 1 and 1024 give 1, 1025 gives 2. A count too large for the DWORD
    // value is then held at its maximum.
    const std::uint64_t kib = (bytes + 1023) / 1024;
    return kib > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(kib);
}

// The padding keeps the fields in fixed places: month 3 and day 5 end the text with "0305".
std::string yyyymmdd(CalendarDate date) {
    return zeroPadded(static_cast<unsigned>(date.year), 4) + zeroPadded(static_cast<unsigned>(date.month), 2) +
           zeroPadded(static_cast<unsigned>(date.day), 2);
}

RegistryValue text(const char* name, std::string value) { return {name, RegistryValue::Type::String, std::move(value), 0}; }
RegistryValue number(const char* name, std::uint32_t value) { return {name, RegistryValue::Type::Dword, {}, value}; }

}  // namespace

// The checksum is taken over the folded name, so "C:\Morva" and "c:\MORVA" share an entry. Other
// spellings of one folder do not, hence the canonical form as input. A change to the folding or
// the checksum would lose the entries of existing installations.
std::string appsEntryNameFor(const std::string& canonicalFolder) {
    const std::string folded = foldedName(canonicalFolder);
    const auto bytes = Bytes(reinterpret_cast<const std::uint8_t*>(folded.data()), folded.size());
    return "Holmar-" + hexDigits(Crc32()(bytes), 8, HexLetters::Capital);
}

std::string appsEntryKeyFor(const std::string& canonicalFolder) {
    return std::string(kUninstallKey) + "\\" + appsEntryNameFor(canonicalFolder);
}

// The record's folder must be canonical, since the key is made from it.
AppsEntry appsEntryFor(const InstallRecord& record, CalendarDate date) {
    std::string displayName = record.packageName + " " + record.packageVersion + " " + std::string(recordedVariantName(record.variant));
    // Two installations must be told apart in the list; the usual one needs no folder.
    if (!sameName(record.folder, kDefaultFolder)) displayName += " (" + record.folder + ")";
    const std::string uninstaller = quoted(pathInFolder(record.folder, kUninstallerFileName));
    return {appsEntryKeyFor(record.folder),
            {text("DisplayName", displayName), text("DisplayVersion", record.packageVersion),
             text("Publisher", kPublisher), text("InstallLocation", record.folder),
             text("UninstallString", uninstaller), text("QuietUninstallString", uninstaller + kQuietSwitch),
             text("DisplayIcon", quoted(pathInFolder(record.folder, kProgramFileName))),
             number("EstimatedSize", kibOf(record.files)), text("InstallDate", yyyymmdd(date)),
             number("NoModify", 1), number("NoRepair", 1)}};
}

}  // namespace installer
