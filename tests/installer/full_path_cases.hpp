// Folders as typed and the full form the system gives them: the native fake and the real
// GetFullPathNameW under Wine are both held to this table. Absolute paths only, so that no
// current folder plays a part.
#pragma once

namespace fullpathcases {

struct Case {
    const char* typed;
    const char* full;
};

inline constexpr Case kCases[] = {
    {"C:\\Program Files\\Holmar", "C:\\Program Files\\Holmar"},
    {"C:/Program Files//Holmar/", "C:\\Program Files\\Holmar\\"},
    {"C:\\a\\.\\b\\..\\Holmar", "C:\\a\\Holmar"},
    {"C:\\..\\..\\Holmar", "C:\\Holmar"},
    {"C:\\Holmar\\.", "C:\\Holmar"},
    {"C:\\Holmar\\", "C:\\Holmar\\"},
    {"C:\\", "C:\\"},
    {"C:\\Holmar.", "C:\\Holmar"},
    {"C:\\Holmar  ", "C:\\Holmar"},
    {"C:\\Holmar. .", "C:\\Holmar"},
    {"\\\\server\\share\\x\\..\\Holmar", "\\\\server\\share\\Holmar"},
    {"C:\\Zabezpečení\\Složka", "C:\\Zabezpečení\\Složka"},
};

}  // namespace fullpathcases
