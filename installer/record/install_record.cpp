// The install record's text: one line a fact, a check of its own at the end.
#include "install_record.hpp"

#include "escaped_field.hpp"
#include "package_check.hpp"
#include "record_form.hpp"

namespace installer {

using namespace record_form;

std::string recordText(const InstallRecord& record) {
    std::string text(kHeaderPrefix);
    text += decimalText(record.formatVersion);
    const auto line = [&text](std::string_view keyword, std::initializer_list<std::string_view> fields) {
        text.append("\n").append(keyword);
        for (const std::string_view field : fields) text.append("\t").append(escapedField(field));
    };
    line("package", {record.packageName, record.packageVersion});
    line("variant", {recordedVariantName(record.variant)});
    line("folder", {record.folder});
    line("user", {record.user.sid, record.user.name});
    if (record.locale) line("locale", {record.locale->key, record.locale->valueName, record.locale->data});
    for (const RecordedFile& file : record.files) line("file", {file.name, decimalText(file.size), file.digest});
    text += "\n";
    const std::uint32_t crc = Crc32()(bytesOf(text));
    return text.append(kCheck).append(hex8(crc)).append("\n");
}

}  // namespace installer
