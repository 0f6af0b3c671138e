// The free-space rule and its box's text.
#include "free_space.hpp"

#include "text_format.hpp"

namespace installer {

std::uint64_t spaceNeeded(const std::vector<std::uint64_t>& fileSizes) {
    std::uint64_t clusters = 1;  // the journal
    for (const std::uint64_t size : fileSizes) clusters += (size + kClusterBytes - 1) / kClusterBytes;
    return clusters * kClusterBytes;
}

bool enoughSpace(std::uint64_t needed, std::optional<std::uint64_t> free) { return !free || *free >= needed; }

std::string kilobytes(Language language, std::uint64_t bytes, bool roundUp) {
    const std::uint64_t units = roundUp ? (bytes + 1023) / 1024 : bytes / 1024;
    const std::string digits = std::to_string(units);
    // A no-break space between Polish groups keeps the figure on one line of the box.
    const std::string separator = language == Language::Polish ? "\xC2\xA0" : ",";
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
        grouped += digits[i];
    }
    return grouped + " KB";
}

std::string notEnoughSpaceMessage(Language language, const std::string& drive, std::uint64_t needed,
                                  std::uint64_t free) {
    return formatText(text(language, MessageId::NotEnoughSpace),
                      {drive, kilobytes(language, needed, true), kilobytes(language, free, false)});
}

}  // namespace installer
