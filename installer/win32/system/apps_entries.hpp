// The machine-wide Apps & features entries in the registry's 32-bit view, wide API.
#pragma once

#include "uninstall_ports.hpp"

namespace win {

// HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall, where Windows looks for a 32-bit
// program's entry.
inline constexpr const wchar_t* kAppsEntriesKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

class Win32AppsEntries : public installer::AppsEntries {
public:
    installer::Reading<installer::AppsEntry> read(const std::string& entryName) const override;
    installer::Outcome write(const std::string& entryName, const installer::AppsEntry& values) override;
    installer::Outcome remove(const std::string& entryName) override;
};

}  // namespace win
