// apps_entry_check.exe: what an administrator and the system's tools do with the Apps & features
// entries of HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall (32-bit view), for the
// Wine scenarios of the uninstaller. An installation's entry is the one whose InstallLocation
// names its folder.
//   apps_entry_check uninstall FOLDER [ARGUMENT...]
//       runs the entry's UninstallString as Apps & features does, the arguments added, waits
//       for it and ends with its exit code
//   apps_entry_check quiet-uninstall FOLDER [ARGUMENT...]
//       runs the entry's QuietUninstallString so, as a deployment tool does
//   apps_entry_check entries FOLDER COUNT [DISPLAY_NAME DISPLAY_VERSION]
//       COUNT entries name FOLDER; with the names, the one there shows them
//   apps_entry_check write FILE TEXT / delete FILE / copy FILE TO
//       what a user does to a file in the folder: writes TEXT into it (a new file, or one
//       changed), deletes it, or copies it over TO
//   apps_entry_check removed-at-restart
//       the system is told to delete an uninstaller's copy (holmar-uninstall.TAG\uninstall.exe)
//       and then its folder when it next starts
// Exit 0 when it holds (or the uninstaller's code); 100 with the reason on stdout when not;
// 101 bad arguments.
#include <windows.h>

#include <string>
#include <vector>

#include "say.hpp"

namespace {

constexpr const wchar_t* kUninstallKey = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

std::wstring stringValue(HKEY key, const wchar_t* name) {
    wchar_t data[2048] = {};
    DWORD type = 0, size = sizeof data - sizeof(wchar_t);
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return {};
    return data;
}

struct Entry {
    std::wstring key, displayName, displayVersion, uninstall, quietUninstall;
};

std::vector<Entry> entriesFor(const std::wstring& folder) {
    std::vector<Entry> found;
    HKEY all = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ | KEY_WOW64_32KEY, &all) != ERROR_SUCCESS)
        return found;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD chars = 256;
        if (RegEnumKeyExW(all, i, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        HKEY key = nullptr;
        if (RegOpenKeyExW(all, name, 0, KEY_QUERY_VALUE | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS) continue;
        if (lstrcmpiW(stringValue(key, L"InstallLocation").c_str(), folder.c_str()) == 0)
            found.push_back({name, stringValue(key, L"DisplayName"), stringValue(key, L"DisplayVersion"),
                             stringValue(key, L"UninstallString"), stringValue(key, L"QuietUninstallString")});
        RegCloseKey(key);
    }
    RegCloseKey(all);
    return found;
}

int run(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        say(L"cannot start " + commandLine + L": error " + std::to_wstring(GetLastError()));
        return 100;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 100;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return int(code);
}

// The value holds pairs of names: the file, then an empty name for "delete".
int checkRemovedAtRestart() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Session Manager", 0, KEY_QUERY_VALUE,
                      &key) != ERROR_SUCCESS)
        return 100;
    std::vector<wchar_t> data(65536);
    DWORD type = 0, size = DWORD(data.size() * sizeof(wchar_t));
    const LONG read = RegQueryValueExW(key, L"PendingFileRenameOperations", nullptr, &type,
                                       reinterpret_cast<BYTE*>(data.data()), &size);
    RegCloseKey(key);
    if (read != ERROR_SUCCESS || type != REG_MULTI_SZ) {
        say(L"no PendingFileRenameOperations");
        return 100;
    }
    std::vector<std::wstring> names;
    for (std::size_t at = 0; at < size / sizeof(wchar_t);) {
        std::wstring name(data.data() + at);
        at += name.size() + 1;
        names.push_back(name);
    }
    bool program = false, folder = false;
    for (std::size_t i = 0; i + 1 < names.size(); i += 2) {
        const std::wstring& n = names[i];
        if (!names[i + 1].empty()) continue;
        const std::size_t tag = n.find(L"\\holmar-uninstall.");
        if (tag == std::wstring::npos) continue;
        const std::wstring rest = n.substr(tag + 18);
        if (rest.size() == 8) folder = program;  // the folder after its program
        else if (rest.size() == 8 + 14 && rest.substr(8) == L"\\uninstall.exe") program = true;
    }
    if (program && folder) return 0;
    say(L"the copy or its folder is not to be deleted at restart (program: " + std::to_wstring(program) +
        L", folder: " + std::to_wstring(folder) + L")");
    return 100;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"removed-at-restart" && argc == 2) return checkRemovedAtRestart();
    if (command == L"write" && argc == 4) {
        const HANDLE file = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) return 100;
        const int n = WideCharToMultiByte(CP_UTF8, 0, argv[3], -1, nullptr, 0, nullptr, nullptr);
        std::string bytes(n > 0 ? n - 1 : 0, '\0');
        WideCharToMultiByte(CP_UTF8, 0, argv[3], -1, bytes.data(), n, nullptr, nullptr);
        DWORD written = 0;
        const bool wrote = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
        CloseHandle(file);
        return wrote ? 0 : 100;
    }
    if (command == L"delete" && argc == 3) return DeleteFileW(argv[2]) ? 0 : 100;
    if (command == L"copy" && argc == 4) return CopyFileW(argv[2], argv[3], FALSE) ? 0 : 100;
    if (argc < 3) {
        say(L"usage: apps_entry_check uninstall|quiet-uninstall FOLDER [ARGUMENT...] | write FILE TEXT | delete FILE | copy FILE TO | "
            L"entries FOLDER COUNT [DISPLAY_NAME DISPLAY_VERSION] | removed-at-restart");
        return 101;
    }
    const std::vector<Entry> entries = entriesFor(argv[2]);
    if (command == L"entries" && (argc == 4 || argc == 6)) {
        const std::size_t count = std::wcstoul(argv[3], nullptr, 10);
        if (entries.size() != count) {
            say(L"entries naming " + std::wstring(argv[2]) + L": " + std::to_wstring(entries.size()) + L", expected " +
                argv[3]);
            return 100;
        }
        if (argc == 6 && count == 1 && (entries[0].displayName != argv[4] || entries[0].displayVersion != argv[5])) {
            say(L"the entry shows \"" + entries[0].displayName + L"\" \"" + entries[0].displayVersion + L"\"");
            return 100;
        }
        return 0;
    }
    if (command == L"uninstall" || command == L"quiet-uninstall") {
        if (entries.size() != 1) {
            say(L"not one entry names " + std::wstring(argv[2]) + L": " + std::to_wstring(entries.size()));
            return 100;
        }
        std::wstring line = command == L"uninstall" ? entries[0].uninstall : entries[0].quietUninstall;
        for (int i = 3; i < argc; ++i) line += std::wstring(L" ") + argv[i];
        return run(line);
    }
    return 101;
}
