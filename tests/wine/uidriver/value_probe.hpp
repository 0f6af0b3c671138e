// The section through which value_probe.dll, inside the program under test, hands uidriver the
// values it read there: a count of bytes used, then the values, each ended by a line feed.
#pragma once

#include <windows.h>

namespace uidriver {

inline constexpr const wchar_t* kValueProbeSection = L"Local\\uidriver.value-probe";
inline constexpr DWORD kValueProbeSize = 64 * 1024;

struct ValueProbeSection {
    volatile LONG used;
    char values[kValueProbeSize - sizeof(LONG)];
};

// The hook procedure value_probe.dll exports, by the name the driver looks it up by.
inline constexpr const char* kValueProbeProc = "valueChanged";

}  // namespace uidriver
