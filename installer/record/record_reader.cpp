// The install record's strict reader, apart from its writer, which setup carries alone.
#include "install_record.hpp"

#include <set>

#include "escaped_field.hpp"
#include "package_check.hpp"
#include "record_form.hpp"
#include "record_names.hpp"
#include "same_name.hpp"
#include "split_text.hpp"

namespace installer {

using namespace record_form;

namespace {

// Digits as decimalText writes them: no sign, no leading zero, nothing after.
template <typename Number>
std::optional<Number> decimal(std::string_view text) {
    if (text.empty() || (text.size() > 1 && text[0] == '0') || text[0] == '-' || text[0] == '+') return std::nullopt;
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool isLowerHex(std::string_view text) {
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// "S-1-" and at least two more groups of digits: a security identifier in text form.
bool isSid(std::string_view sid) {
    if (!sid.starts_with("S-1-")) return false;
    std::size_t groups = 0;
    for (std::size_t start = 4;;) {
        const std::size_t end = sid.find('-', start);
        const std::string_view group =
            sid.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!decimal<std::uint64_t>(group)) return false;
        ++groups;
        if (end == std::string_view::npos) return groups >= 2;
        start = end + 1;
    }
}

// The CRC a check line gives: eight small hexadecimal digits, as hex8 writes them.
std::optional<std::uint32_t> crcOfCheckLine(std::string_view line) {
    if (!line.starts_with(kCheck) || line.size() != kCheck.size() + 8 || !isLowerHex(line.substr(kCheck.size())))
        return std::nullopt;
    std::uint32_t crc = 0;
    std::from_chars(line.data() + kCheck.size(), line.data() + line.size(), crc, 16);
    return crc;
}

// A fault of one line's fields, or none when they are taken into the record.
std::optional<RecordFault> takeLine(LineKind kind, const std::vector<std::string>& f, InstallRecord& record,
                                    std::set<std::string>& foldedNames) {
    switch (kind) {
        case LineKind::Package:
            if (f[0].empty() || f[1].empty()) return RecordFault::EmptyField;
            record.packageName = f[0];
            record.packageVersion = f[1];
            return std::nullopt;
        case LineKind::Variant:
            if (f[0] == recordedVariantName(RecordedVariant::Czech)) record.variant = RecordedVariant::Czech;
            else if (f[0] == recordedVariantName(RecordedVariant::Polish)) record.variant = RecordedVariant::Polish;
            else return RecordFault::BadVariant;
            return std::nullopt;
        case LineKind::Folder:
            if (!isCanonicalFullFolder(f[0])) return RecordFault::BadFolder;
            record.folder = f[0];
            return std::nullopt;
        case LineKind::User:
            if (!isSid(f[0])) return RecordFault::BadAccount;
            if (f[1].empty()) return RecordFault::EmptyField;
            record.user = {f[0], f[1]};
            return std::nullopt;
        case LineKind::Locale:
            if (f[0].empty() || f[1].empty()) return RecordFault::EmptyField;
            record.locale = RecordedLocaleValue{f[0], f[1], f[2]};
            return std::nullopt;
        case LineKind::File: {
            if (f[0].empty()) return RecordFault::EmptyField;
            switch (relativeNameFault(f[0])) {
                case RelativeNameFault::None: break;
                case RelativeNameFault::OutOfFolder: return RecordFault::NameOutOfFolder;
                case RelativeNameFault::BadName: return RecordFault::BadName;
            }
            const auto size = decimal<std::uint64_t>(f[1]);
            if (!size) return RecordFault::BadSize;
            if (f[2].size() != kDigestDigits || !isLowerHex(f[2])) return RecordFault::BadDigest;
            if (!foldedNames.insert(foldedName(f[0])).second) return RecordFault::FileNamedTwice;
            record.files.push_back({f[0], *size, f[2]});
            return std::nullopt;
        }
    }
    return RecordFault::UnknownLine;
}

}  // namespace

RecordReading readRecord(std::string_view text) {
    const std::vector<std::string_view> lines = splitText(text, '\n');
    if (!lines[0].starts_with(kHeaderPrefix)) return RecordRefusal{RecordFault::Foreign, 1};
    const auto version = decimal<int>(lines[0].substr(kHeaderPrefix.size()));
    if (!version) return RecordRefusal{RecordFault::Foreign, 1};
    if (*version != kRecordFormatVersion) return RecordRefusal{RecordFault::OtherVersion, 1};

    // The check comes last, and closes with a line end: a record cut short has none.
    const std::size_t checkLine = lines.size() - 1;  // counted from 1, the empty piece after it left out
    const bool closed = lines.size() >= 3 && lines.back().empty();
    const std::string_view check = closed ? lines[checkLine - 1] : std::string_view();
    const auto recorded = crcOfCheckLine(check);
    if (!closed || !recorded || *recorded != Crc32()(bytesOf(text.substr(0, text.size() - check.size() - 1))))
        return RecordRefusal{RecordFault::DamagedCheck, closed ? checkLine : lines.size()};

    InstallRecord record;
    record.formatVersion = *version;
    std::set<std::string> foldedNames;
    std::array<bool, kLines.size()> seen{};
    std::size_t lastRank = 0;
    for (std::size_t i = 1; i + 1 < checkLine; ++i) {
        const std::size_t lineNumber = i + 1;
        const auto refused = [lineNumber](RecordFault fault) { return RecordRefusal{fault, lineNumber}; };
        const std::vector<std::string_view> raw = splitText(lines[i], '\t');
        std::size_t rank = 0;
        while (rank < kLines.size() && kLines[rank].keyword != raw[0]) ++rank;
        if (rank == kLines.size()) return refused(RecordFault::UnknownLine);
        const LineForm& form = kLines[rank];
        if (seen[rank] && !form.repeats) return refused(RecordFault::RepeatedField);
        if (rank < lastRank) return refused(RecordFault::LineOutOfPlace);
        if (raw.size() != form.fields + 1) return refused(RecordFault::FieldCount);
        std::vector<std::string> fields;
        for (std::size_t k = 1; k < raw.size(); ++k) {
            auto field = unescapedField(raw[k]);
            if (!field) return refused(RecordFault::BadEscape);
            fields.push_back(std::move(*field));
        }
        if (const auto fault = takeLine(form.kind, fields, record, foldedNames)) return refused(*fault);
        seen[rank] = true;
        lastRank = rank;
    }
    for (std::size_t rank = 0; rank < kLines.size(); ++rank)
        if (kLines[rank].required && !seen[rank]) return RecordRefusal{RecordFault::MissingField, checkLine};
    return record;
}

std::string refusalText(const RecordRefusal& refusal) {
    const auto words = [](RecordFault fault) -> std::string_view {
        switch (fault) {
            case RecordFault::Foreign: return "not an install record";
            case RecordFault::OtherVersion: return "an install record of another format version";
            case RecordFault::DamagedCheck: return "the record's check does not match: it is damaged or cut short";
            case RecordFault::UnknownLine: return "a line of an unknown kind";
            case RecordFault::LineOutOfPlace: return "a line out of its place";
            case RecordFault::RepeatedField: return "a fact given twice";
            case RecordFault::MissingField: return "a fact missing";
            case RecordFault::FieldCount: return "fields too many or too few";
            case RecordFault::BadEscape: return "a field wrongly escaped";
            case RecordFault::EmptyField: return "an empty field";
            case RecordFault::BadVariant: return "a variant other than Czech or Polish";
            case RecordFault::BadFolder: return "a folder that is no canonical full path";
            case RecordFault::BadAccount: return "an account that is no security identifier";
            case RecordFault::NameOutOfFolder: return "a file name outside the folder";
            case RecordFault::BadName: return "a file name the system would refuse or rewrite";
            case RecordFault::FileNamedTwice: return "a file named twice";
            case RecordFault::BadSize: return "a size that is no number";
            case RecordFault::BadDigest: return "a digest that is no SHA-256 in hexadecimal";
        }
        return "not an install record";
    };
    return "line " + decimalText(refusal.line) + ": " + std::string(words(refusal.fault));
}

}  // namespace installer
