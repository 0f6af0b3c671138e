// The shape of a class table: what the panel documentation gives per event code.
#pragma once

#include <cstdint>

namespace komunikaty {

struct ClassRow {
    std::uint16_t code;
    std::uint16_t kind;         // SourceKind of the new event, and of the restore unless restoreKind says otherwise
    const char* onNew;          // UTF-8; nullptr when the new-event lookup does not know the code
    const char* onRestore;      // UTF-8; nullptr when the restore lookup does not know the code
    int restoreKind = -1;       // only class 7 has codes whose kind changes with the direction

    constexpr std::uint16_t kindOnRestore() const {
        return restoreKind < 0 ? kind : static_cast<std::uint16_t>(restoreKind);
    }
};

}  // namespace komunikaty
