// SHA-256 through the system's CNG (bcrypt.dll, loaded from the system folder by its full path):
// of bytes for the install record, of a file for the uninstaller's check of what it removes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "ports.hpp"

namespace win {

// The SHA-256 of bytes, in small hexadecimal digits.
installer::Outcome sha256OfBytes(installer::Bytes bytes, std::string& hex);

// The SHA-256 of a file's bytes from where it stands to its end, and how many bytes it read.
installer::Outcome sha256OfFile(HANDLE file, std::string& hex, std::uint64_t& size);

}  // namespace win
