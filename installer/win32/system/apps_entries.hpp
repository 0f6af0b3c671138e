// The machine-wide Apps & features entries in the registry's 32-bit view, wide API.
#pragma once

#include "uninstall_ports.hpp"

namespace win {

class Win32AppsEntries : public installer::AppsEntries {
public:
    installer::Reading<installer::AppsEntryValues> read(const std::string& entryName) const override;
    installer::Outcome write(const std::string& entryName, const installer::AppsEntryValues& values) override;
    installer::Outcome remove(const std::string& entryName) override;
};

}  // namespace win
