// Registry values as the installer reads and writes them, in one place for every adapter: a
// string with its terminating zero, a DWORD, a key's values whole.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "uninstall_ports.hpp"

namespace win {

// The key's values, strings and DWORDs, the only kinds setup writes. A value of any other kind
// is refused (ERROR_UNSUPPORTED_TYPE) rather than left out: a key read only in part would be put
// back only in part.
installer::Outcome readKeyValues(HKEY key, std::vector<installer::RegistryValue>& values);

// One string value (REG_SZ, or REG_EXPAND_SZ as stored); nothing found when it is missing.
installer::Reading<std::string> readStringValue(HKEY key, const std::string& valueName);

// A REG_SZ value, stored with its terminating zero.
installer::Outcome writeStringValue(HKEY key, const std::string& valueName, const std::string& data);
installer::Outcome writeDwordValue(HKEY key, const std::string& valueName, DWORD data);

// A value gone; a missing one is no error.
installer::Outcome deleteValueOf(HKEY key, const std::string& valueName);

}  // namespace win
