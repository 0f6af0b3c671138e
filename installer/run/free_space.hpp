// Whether the drive has room for the new files before anything is written, and the box's text
// when it has not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "messages.hpp"

namespace installer {

// Files take whole clusters; 4 KiB is what NTFS gives a volume of any usual size.
inline constexpr std::uint64_t kClusterBytes = 4096;

// What the run needs: each new file in whole clusters, and one for the journal. The old files
// stay until the new ones are all in place, so none of their room counts as free.
std::uint64_t spaceNeeded(const std::vector<std::uint64_t>& fileSizes);

// Enough when the system gives no figure: the write then finds out, and is undone.
bool enoughSpace(std::uint64_t needed, std::optional<std::uint64_t> free);

// "1,234 KB" (English) or "1 234 KB" (Polish); rounded up for what is needed, down for what is
// free, so the figures never show room that is not there.
std::string kilobytes(Language language, std::uint64_t bytes, bool roundUp);

// The free-space box: the drive, what is needed, what is free.
std::string notEnoughSpaceMessage(Language language, const std::string& drive, std::uint64_t needed,
                                  std::uint64_t free);

}  // namespace installer
