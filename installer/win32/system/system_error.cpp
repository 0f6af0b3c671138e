// The system's error texts, and the outcome of a call that sets the thread's last error.
#include "system_error.hpp"

#include <windows.h>

#include "hex_digits.hpp"
#include "messages.hpp"
#include "text_format.hpp"
#include "wide_text.hpp"

namespace win {

namespace {
std::string hex(unsigned long code) {
    return "0x" + installer::hexDigits(code, 8, installer::HexLetters::Capital);
}

}  // namespace

std::string systemErrorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in buffer, hence
    // the cast and the LocalFree. IGNORE_INSERTS leaves placeholders such as %1 as they are, since
    // no arguments are passed for them.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length && buffer ? std::wstring(buffer, length) : std::wstring();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    // A code the system has no text for is shown by its number, 5 as 0x00000005.
    return text.empty() ? installer::formatText(installer::platformText(installer::MessageId::SystemError), {hex(code)})
                        : win::utf8(text);
}

installer::SystemError systemError(unsigned long code) {
    return {static_cast<std::uint32_t>(code), systemErrorText(code)};
}

// The call to be judged belongs directly in the argument: any other system call in between could
// replace the last error.
installer::Outcome outcomeOf(bool worked) {
    if (worked) return std::nullopt;
    return systemError(GetLastError());
}

installer::Outcome outcomeOfCode(long code) {
    if (code == ERROR_SUCCESS) return std::nullopt;
    return systemError(static_cast<unsigned long>(code));
}

}  // namespace win
