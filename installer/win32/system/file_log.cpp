// The log file: made new in the user's temporary folder, each line stamped with the time.
#include "file_log.hpp"

#include "paths.hpp"
#include "text_format.hpp"
#include "wide_text.hpp"

namespace win {

namespace {
// Enough numbers for every run of a day; past them the run goes on without a log.
constexpr int kMaxLogsADay = 1000;
}  // namespace

FileLog::FileLog(std::string_view name) {
    wchar_t temp[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
    if (length == 0 || length > MAX_PATH) return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    const std::string date = installer::zeroPadded(now.wYear, 4) + "-" + installer::zeroPadded(now.wMonth, 2) + "-" +
                             installer::zeroPadded(now.wDay, 2);
    for (int n = 1; n <= kMaxLogsADay && file_ == INVALID_HANDLE_VALUE; ++n) {
        const std::string path = installer::pathInFolder(utf8(std::wstring(temp, length)),
                                                         std::string(name) + "-" + date + "-" + std::to_string(n) + ".log");
        // CREATE_NEW: never another run's log, nor a file someone placed under that name.
        file_ = CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file_ != INVALID_HANDLE_VALUE) path_ = path;
        else if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
}

FileLog::~FileLog() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
}

void FileLog::line(std::string_view text) {
    if (file_ == INVALID_HANDLE_VALUE) return;
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::string entry = installer::zeroPadded(now.wHour, 2) + ":" + installer::zeroPadded(now.wMinute, 2) + ":" +
                        installer::zeroPadded(now.wSecond, 2) + "." + installer::zeroPadded(now.wMilliseconds, 3) + " ";
    entry.append(text).append("\r\n");
    DWORD written = 0;
    // Written at once, unbuffered: a run that is stopped keeps its log up to that moment.
    WriteFile(file_, entry.data(), static_cast<DWORD>(entry.size()), &written, nullptr);
}

}  // namespace win
