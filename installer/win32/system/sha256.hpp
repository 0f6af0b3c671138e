// SHA-256 through the system's CNG (bcrypt.dll, loaded from the system folder by its full path).
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "ports.hpp"

namespace win {

// The SHA-256 of a file's bytes from where it stands to its end, in small hexadecimal digits,
// and how many bytes it read. The system's error when the library, the algorithm or a read fails.
installer::Outcome sha256OfFile(HANDLE file, std::string& hex, std::uint64_t& size);

}  // namespace win
