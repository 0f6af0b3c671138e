// The copy's folder, the copy started with the handles it inherits, and the result passed back.
#include "uninstaller_copy.hpp"

#include <sddl.h>

#include "apps_entry.hpp"
#include "module_path.hpp"
#include "paths.hpp"
#include "system_error.hpp"
#include "wide_text.hpp"

namespace win {
namespace {

// The administrators and the system alone, nothing inherited from the temporary folder, whose
// owner is the user who elevated this program: a program started elevated from a folder the user
// may write could be swapped for another between the copy and its start.
constexpr const wchar_t* kCopyFolderSecurity = L"D:P(A;OICI;FA;;;SY)(A;OICI;FA;;;BA)";

std::string copyFolderName(const std::string& runTag) { return "holmar-uninstall." + runTag; }

// The temporary folder, canonical (long names, no trailing backslash).
std::optional<std::string> temporaryFolder() {
    wchar_t buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    if (length == 0 || length > MAX_PATH) return std::nullopt;
    const std::string folder = canonicalLongFolder(utf8(std::wstring(buffer, length)));
    if (folder.empty()) return std::nullopt;
    return folder;
}

installer::Outcome makeAdminOnlyFolder(const std::string& path) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(kCopyFolderSecurity, SDDL_REVISION_1, &descriptor,
                                                              nullptr))
        return systemError(GetLastError());
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    // A new folder only: one that is there already may hold what someone put there.
    const installer::Outcome made = outcomeOf(CreateDirectoryW(wide(path).c_str(), &attributes) != 0);
    LocalFree(descriptor);
    return made;
}

struct Handle {
    HANDLE h = nullptr;
    ~Handle() {
        if (h && h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
};

// The long form of a full path; the path itself when the system has none (it is not there).
std::wstring longPath(const std::wstring& path) {
    const DWORD length = GetLongPathNameW(path.c_str(), nullptr, 0);
    if (!length) return path;
    std::wstring result(length, L'\0');
    const DWORD written = GetLongPathNameW(path.c_str(), result.data(), length);
    if (!written || written >= length) return path;
    result.resize(written);
    return result;
}

}  // namespace

std::string canonicalLongFolder(const std::string& folder) {
    const std::wstring given = wide(folder);
    const DWORD length = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (!length) return {};
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(given.c_str(), length, full.data(), nullptr);
    if (!written || written >= length) return {};
    full.resize(written);
    return installer::canonicalFolder(utf8(longPath(full)));
}

std::string programFolder() {
    const std::wstring program = modulePath(nullptr);
    const std::size_t separator = program.find_last_of(L'\\');
    if (separator == std::wstring::npos) return {};
    return canonicalLongFolder(utf8(program.substr(0, separator)));
}

CopyOutcome runFromCopy(const std::string& folder, bool quiet, const std::string& runTag, installer::RunLog& log) {
    const std::optional<std::string> temporary = temporaryFolder();
    if (!temporary) return installer::UninstallFailure{"%TEMP%", systemError(ERROR_PATH_NOT_FOUND)};
    const std::string copyFolder = installer::pathInFolder(*temporary, copyFolderName(runTag));
    const std::string copy = installer::pathInFolder(copyFolder, installer::kUninstallerFileName);
    if (auto error = makeAdminOnlyFolder(copyFolder)) return installer::UninstallFailure{copyFolder, *error};
    log.note("running from the copy {}", {copy});
    const auto failedWith = [&](const std::string& subject, const installer::SystemError& error) -> CopyOutcome {
        // The copy's folder goes with it: nothing of this run is left behind.
        DeleteFileW(wide(copy).c_str());
        RemoveDirectoryW(wide(copyFolder).c_str());
        return installer::UninstallFailure{subject, error};
    };
    if (!CopyFileW(modulePath(nullptr).c_str(), wide(copy).c_str(), TRUE)) return failedWith(copy, systemError(GetLastError()));

    // The two handles the copy inherits, and no other: this process, whose end it awaits, and
    // the pipe's end it writes its exit code into.
    Handle self, readEnd, writeEnd;
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self.h, SYNCHRONIZE, TRUE, 0) ||
        !CreatePipe(&readEnd.h, &writeEnd.h, &inherited, 0) || !SetHandleInformation(readEnd.h, HANDLE_FLAG_INHERIT, 0))
        return failedWith(copy, systemError(GetLastError()));
    const installer::CopyRun run{folder, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(self.h)),
                                 static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(writeEnd.h))};
    std::wstring commandLine = wide(installer::commandLineOf(copy, installer::copyRunArguments(quiet, run)));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Its working folder is its own: never the installation folder, which it removes.
    if (!CreateProcessW(wide(copy).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        wide(copyFolder).c_str(), &startup, &started))
        return failedWith(copy, systemError(GetLastError()));
    Handle process{started.hProcess}, thread{started.hThread};
    CloseHandle(writeEnd.h);  // the copy holds the only writing end: its end closes the pipe
    writeEnd.h = nullptr;

    DWORD code = 0, read = 0;
    if (ReadFile(readEnd.h, &code, sizeof code, &read, nullptr) && read == sizeof code) return static_cast<int>(code);
    // Ended without a result (killed, or it failed before it could write): its exit code says.
    WaitForSingleObject(process.h, INFINITE);
    if (!GetExitCodeProcess(process.h, &code)) code = installer::kUninstallExitPutBack;
    log.note("the copy ended without a result, exit code {}", {std::to_string(code)});
    return CopyEndedUnreported{static_cast<int>(code)};
}

WaitingUninstaller::WaitingUninstaller(const installer::CopyRun& copy)
    : process_(reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(copy.parentProcess))),
      pipe_(reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(copy.resultPipe))) {}

WaitingUninstaller::~WaitingUninstaller() {
    if (pipe_) CloseHandle(pipe_);
    if (process_) CloseHandle(process_);
}

void WaitingUninstaller::report(int exitCode) {
    if (!pipe_) return;
    const DWORD code = static_cast<DWORD>(exitCode);
    DWORD written = 0;
    WriteFile(pipe_, &code, sizeof code, &written, nullptr);
    CloseHandle(pipe_);
    pipe_ = nullptr;
}

void WaitingUninstaller::awaitEnd() {
    // It ends as soon as it has read the result; a minute covers a loaded machine.
    if (process_) WaitForSingleObject(process_, 60000);
}

void removeCopyAtRestart(installer::RunLog& log) {
    const std::wstring program = modulePath(nullptr);
    const std::wstring folder = program.substr(0, program.find_last_of(L'\\'));
    for (const std::wstring& path : {program, folder}) {
        if (MoveFileExW(path.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT))
            log.note("{} is removed when Windows next starts", {utf8(path)});
        else
            log.note("could not have {} removed when Windows next starts: {}", {utf8(path), systemErrorText(GetLastError())});
    }
}

}  // namespace win
