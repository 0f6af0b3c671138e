// The install record: what setup put on the machine, written into the target folder within its
// transaction, so that the uninstaller removes exactly that and never a file of the user's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace installer {

inline constexpr int kRecordFormatVersion = 1;
// Beside the files it names, in the installation folder.
inline constexpr const char* kRecordFileName = "~install.record";

enum class RecordedVariant { Czech, Polish };

struct RecordedFile {
    std::string name;  // under its final name, relative to the folder; "\" between its parts
    std::uint64_t size = 0;
    std::string digest;  // SHA-256 of its bytes, 64 small hexadecimal digits
    friend bool operator==(const RecordedFile&, const RecordedFile&) = default;
};

struct RecordedLocaleValue {
    std::string key;        // under the user's HKEY_CURRENT_USER
    std::string valueName;
    std::string data;
    friend bool operator==(const RecordedLocaleValue&, const RecordedLocaleValue&) = default;
};

// The account whose settings got the locale value and the links.
struct RecordedUser {
    std::string sid;   // "S-1-5-21-...": what the uninstaller finds the settings by
    std::string name;  // for the log only
    friend bool operator==(const RecordedUser&, const RecordedUser&) = default;
};

struct InstallRecord {
    int formatVersion = kRecordFormatVersion;
    std::string packageName;     // "Holmar"
    std::string packageVersion;  // "1.05.000"
    RecordedVariant variant = RecordedVariant::Czech;
    std::string folder;  // canonical full path, as every file, value and link was named from it
    std::vector<RecordedFile> files;
    std::optional<RecordedLocaleValue> locale;  // only when the variant wrote one
    RecordedUser user;
    friend bool operator==(const InstallRecord&, const InstallRecord&) = default;
};

// The variant as the record names it, and as the Apps & features entry shows it.
inline std::string_view recordedVariantName(RecordedVariant variant) {
    return variant == RecordedVariant::Polish ? "Polish" : "Czech";
}

// The record as text: a first line naming the format and its version, one line a fact and one
// a file, tab between fields, the bytes that could end a field or a line written %XX, and a last
// line with the CRC-32 of everything before it, so that the record vouches for itself.
std::string recordText(const InstallRecord& record);

// Why a text is not taken for a record.
enum class RecordFault {
    Foreign,          // its first line is not the record's
    OtherVersion,     // a record of a format version this reader does not know
    DamagedCheck,     // no check line at its end, or one that does not match what comes before
    UnknownLine,      // a line of a kind the record has none of
    LineOutOfPlace,   // a line before one that the record writes ahead of it
    RepeatedField,    // a fact given twice
    MissingField,     // a fact the record always gives is not there (line: the check line)
    FieldCount,       // a line with fields too many or too few
    BadEscape,        // a field escapedField would not have written
    EmptyField,       // a field that cannot be empty is
    BadVariant,       // neither Czech nor Polish
    BadFolder,        // not a canonical full path
    BadAccount,       // not a security identifier in text form
    NameOutOfFolder,  // a file name that is absolute, climbs out or has an empty part
    BadName,          // a file name the system refuses or rewrites: a forbidden character, a
                      // device's name, a part ending in a full stop or a blank
    FileNamedTwice,   // two file lines for one file, as the system compares names
    BadSize,          // a size that is not a number as the record writes it
    BadDigest,        // not 64 small hexadecimal digits
};

struct RecordRefusal {
    RecordFault fault = RecordFault::Foreign;
    std::size_t line = 0;  // counted from 1
    friend bool operator==(const RecordRefusal&, const RecordRefusal&) = default;
};

// Either the record or why there is none.
using RecordReading = std::variant<InstallRecord, RecordRefusal>;

// The record recordText wrote; a refusal with its reason for anything else.
RecordReading readRecord(std::string_view text);

// A refusal in words, for the log: "line 4: a file named twice".
std::string refusalText(const RecordRefusal& refusal);

}  // namespace installer
