// A line of the scenario helpers' report on stdout, UTF-8 with CR LF, as uidriver shows it.
#pragma once

#include <windows.h>

#include <string>

inline void say(const std::wstring& line) {
    const std::wstring text = line + L"\r\n";
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(n, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), n, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), DWORD(bytes.size()), &written, nullptr);
}
