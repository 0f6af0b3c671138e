// MyTools bound to Windows: what only the running system can say, the system folder.
#pragma once

#include <string>

namespace win {

// The system folder, UTF-8; "" when the system does not name it.
std::string GetSystemDir();

}  // namespace win
