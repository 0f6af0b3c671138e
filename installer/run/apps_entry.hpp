// The installation's entry in Apps & features: its key, one per installation folder, and the
// values Windows shows and starts the uninstaller by.
#pragma once

#include <string>
#include <vector>

#include "install_record.hpp"
#include "ports.hpp"
#include "product_names.hpp"

namespace installer {

// Under the machine-wide registry, in its 32-bit view: where Windows lists installed programs.
inline constexpr const char* kUninstallKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
// The uninstaller the entry starts; setup does not carry it yet, and the entry names it anyway
// so that the installed folder is complete once it does.
inline constexpr const char* kUninstallerFileName = "uninstall.exe";
inline constexpr const char* kQuietSwitch = " /S";
// The folder the main window offers: an installation there is named without its folder.
inline constexpr const char* kDefaultFolder = "C:\\Program Files\\Morva\\Holmar";

// The entry's name under kUninstallKey: "Holmar-" and the CRC-32 of the folder as the system
// compares names, in eight hexadecimal digits, so that a reinstallation into one folder finds
// its entry and another folder gets its own. The uninstaller finds its entry by it.
std::string appsEntryNameFor(const std::string& canonicalFolder);
// The entry's key, relative to the machine-wide registry: kUninstallKey and the name.
std::string appsEntryKeyFor(const std::string& canonicalFolder);

struct AppsEntry {
    std::string key;
    std::vector<RegistryValue> values;  // in the order they are written
};

// The entry of the installation the record describes, installed on `date`.
AppsEntry appsEntryFor(const InstallRecord& record, CalendarDate date);

}  // namespace installer
