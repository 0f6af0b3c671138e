// install_check.exe: reads back what the installer left for the current user, the way Holmar
// and the shell read it, for the Wine scenarios of the installation.
//   install_check registry PROGRAM DATA
//       HKCU\SOFTWARE\Borland\Locales has a REG_SZ value named by PROGRAM's true full path
//       (the file must exist) and holding DATA
//   install_check no-registry PROGRAM
//       no such value (the file need not exist)
//   install_check link desktop|programs RELATIVE TARGET ARGUMENTS WORKING_DIRECTORY
//       the link RELATIVE to the shell's desktop or Programs folder, read through IShellLinkW,
//       starts TARGET (its item list; its text as far as the code page holds it) with
//       ARGUMENTS in WORKING_DIRECTORY
//   install_check no-link desktop|programs RELATIVE
//       no such link file
// Exit 0 when it holds; 1 with the reason on stdout when not; 2 bad arguments.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <string>

#include "say.hpp"

namespace {

int differs(const wchar_t* what, const std::wstring& expected, const std::wstring& actual) {
    if (expected == actual) return 0;
    say(std::wstring(what) + L": expected \"" + expected + L"\", got \"" + actual + L"\"");
    return 1;
}

std::wstring truePath(const std::wstring& path) {
    wchar_t full[MAX_PATH * 2], longer[MAX_PATH * 2];
    if (!GetFullPathNameW(path.c_str(), MAX_PATH * 2, full, nullptr)) return {};
    if (!GetLongPathNameW(full, longer, MAX_PATH * 2)) return {};
    return longer;
}

bool readLocale(const std::wstring& name, DWORD& type, wchar_t (&value)[64], DWORD& size) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"SOFTWARE\\Borland\\Locales", 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return false;
    size = sizeof value - sizeof(wchar_t);
    const LONG read = RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    return read == ERROR_SUCCESS;
}

int checkNoRegistry(const std::wstring& program) {
    wchar_t full[MAX_PATH * 2];
    if (!GetFullPathNameW(program.c_str(), MAX_PATH * 2, full, nullptr)) return 2;
    DWORD type = 0, size = 0;
    wchar_t value[64] = {};
    if (!readLocale(full, type, value, size)) return 0;
    say(L"a value named \"" + std::wstring(full) + L"\" that should not be there");
    return 1;
}

int checkRegistry(const std::wstring& program, const std::wstring& data) {
    const std::wstring name = truePath(program);
    if (name.empty()) {
        say(L"no file " + program);
        return 1;
    }
    wchar_t value[64] = {};
    DWORD type = 0, size = 0;
    if (!readLocale(name, type, value, size)) {
        say(L"no value named \"" + name + L"\" under HKCU\\SOFTWARE\\Borland\\Locales");
        return 1;
    }
    if (type != REG_SZ) {
        say(L"the value is not REG_SZ");
        return 1;
    }
    if (size < sizeof(wchar_t) || value[size / sizeof(wchar_t) - 1] != L'\0') {
        say(L"the value is stored without its terminating zero");
        return 1;
    }
    return differs(L"data", data, value);
}

// The text as the system's code page holds it, best fit included.
std::wstring inCodePage(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(n, '\0');
    WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, bytes.data(), n, nullptr, nullptr);
    const int m = MultiByteToWideChar(CP_ACP, 0, bytes.c_str(), -1, nullptr, 0);
    std::wstring back(m, L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.c_str(), -1, back.data(), m);
    back.resize(m > 0 ? m - 1 : 0);
    return back;
}

std::wstring shellFolder(const std::wstring& which) {
    const int folder = which == L"desktop" ? CSIDL_DESKTOPDIRECTORY : which == L"programs" ? CSIDL_PROGRAMS : -1;
    wchar_t path[MAX_PATH];
    if (folder < 0 || SHGetFolderPathW(nullptr, folder, nullptr, SHGFP_TYPE_CURRENT, path) != S_OK) return {};
    return path;
}

int checkLink(const std::wstring& file, const std::wstring& target, const std::wstring& arguments,
              const std::wstring& workingDirectory) {
    if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) {
        say(L"no link " + file);
        return 1;
    }
    IShellLinkW* link = nullptr;
    IPersistFile* persist = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link)))) {
        say(L"no shell-link object");
        return 1;
    }
    int failures = 0;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))) &&
        SUCCEEDED(persist->Load(file.c_str(), STGM_READ))) {
        wchar_t path[MAX_PATH] = {}, args[MAX_PATH] = {}, folder[MAX_PATH] = {};
        link->GetPath(path, MAX_PATH, nullptr, SLGP_RAWPATH);
        link->GetArguments(args, MAX_PATH);
        link->GetWorkingDirectory(folder, MAX_PATH);
        PIDLIST_ABSOLUTE items = nullptr;
        wchar_t itemsPath[MAX_PATH] = {};
        if (SUCCEEDED(link->GetIDList(&items)) && items) {
            SHGetPathFromIDListW(items, itemsPath);
            CoTaskMemFree(items);
        }
        failures += differs(L"target (item list)", target, itemsPath);
        // Wine keeps the target's text in the system's code page beside the item list, which
        // holds it whole; Windows keeps both whole.
        const std::wstring text = path;
        if (text != target) failures += differs(L"target (text, as the code page holds it)", inCodePage(target), text);
        failures += differs(L"arguments", arguments, args);
        failures += differs(L"working directory", workingDirectory, folder);
    } else {
        say(L"cannot load " + file);
        failures = 1;
    }
    if (persist) persist->Release();
    link->Release();
    return failures ? 1 : 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"registry" && argc == 4) return checkRegistry(argv[2], argv[3]);
    if (command == L"no-registry" && argc == 3) return checkNoRegistry(argv[2]);
    if ((command == L"link" && argc == 7) || (command == L"no-link" && argc == 4)) {
        const std::wstring folder = shellFolder(argv[2]);
        if (folder.empty()) {
            say(L"the shell knows no folder " + std::wstring(argv[2]));
            return 2;
        }
        const std::wstring file = folder + L"\\" + argv[3];
        if (command == L"no-link") {
            if (GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) return 0;
            say(L"a link that should not be there: " + file);
            return 1;
        }
        CoInitialize(nullptr);
        const int result = checkLink(file, argv[4], argv[5], argv[6]);
        CoUninitialize();
        return result;
    }
    say(L"usage: install_check registry PROGRAM DATA | no-registry PROGRAM | link desktop|programs RELATIVE TARGET ARGUMENTS WORKDIR | "
        L"no-link desktop|programs RELATIVE");
    return 2;
}
