// Shell links through IShellLinkW and IPersistFile, and the shell's own folders.
#include "shell_links.hpp"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "../messages.hpp"
#include "../text_format.hpp"
#include "wide_text.hpp"

namespace win {

namespace {

// S_FALSE and the other success codes are success: SetPath gives S_FALSE for a target that
// does not exist yet, which a link may well have.
installer::SystemError outcome(HRESULT result) {
    if (SUCCEEDED(result)) return std::nullopt;
    return systemErrorText(static_cast<unsigned long>(result));
}

class Win32ShellLink : public installer::ShellLinkObject {
public:
    Win32ShellLink(IShellLinkW* link, IPersistFile* file) : link_(link), file_(file) {}
    Win32ShellLink(const Win32ShellLink&) = delete;
    Win32ShellLink& operator=(const Win32ShellLink&) = delete;
    ~Win32ShellLink() override {
        file_->Release();
        link_->Release();
    }
    installer::SystemError setArguments(const std::string& arguments) override {
        return outcome(link_->SetArguments(win::wide(arguments).c_str()));
    }
    installer::SystemError setPath(const std::string& targetPath) override {
        return outcome(link_->SetPath(win::wide(targetPath).c_str()));
    }
    installer::SystemError setWorkingDirectory(const std::string& folder) override {
        return outcome(link_->SetWorkingDirectory(win::wide(folder).c_str()));
    }
    installer::SystemError save(const std::string& linkPath) override {
        return outcome(file_->Save(win::wide(linkPath).c_str(), FALSE));
    }

private:
    IShellLinkW* link_;
    IPersistFile* file_;
};

std::string hex(unsigned long code) {
    std::string digits = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) digits += "0123456789ABCDEF"[(code >> shift) & 0xF];
    return digits;
}

}  // namespace

std::string systemErrorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length && buffer ? std::wstring(buffer, length) : std::wstring();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    return text.empty() ? installer::formatText(installer::platformText(installer::MessageId::SystemError), {hex(code)})
                        : win::utf8(text);
}

std::unique_ptr<installer::ShellLinkObject> Win32Shell::createShellLink(std::string& error) {
    IUnknown* object = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                      reinterpret_cast<void**>(&object));
    if (FAILED(result)) {
        error = systemErrorText(static_cast<unsigned long>(result));
        return nullptr;
    }
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    result = object->QueryInterface(IID_IShellLinkW, reinterpret_cast<void**>(&link));
    if (SUCCEEDED(result)) result = object->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    object->Release();
    if (FAILED(result)) {
        if (link) link->Release();
        error = systemErrorText(static_cast<unsigned long>(result));
        return nullptr;
    }
    return std::make_unique<Win32ShellLink>(link, file);
}

std::string Win32Shell::knownFolder(installer::ShellFolder which) {
    wchar_t path[MAX_PATH];
    const int folder = which == installer::ShellFolder::Desktop ? CSIDL_DESKTOPDIRECTORY : CSIDL_PROGRAMS;
    if (SHGetFolderPathW(nullptr, folder, static_cast<HANDLE>(userToken_), SHGFP_TYPE_CURRENT, path) != S_OK) return {};
    return win::utf8(path);
}

}  // namespace win
