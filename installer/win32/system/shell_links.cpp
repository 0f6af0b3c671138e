// Shell links through IShellLinkW and IPersistFile, and the shell's own folders.
#include "shell_links.hpp"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include "system_error.hpp"
#include "wide_text.hpp"

namespace win {

namespace {

// S_FALSE and the other success codes are success: SetPath gives S_FALSE for a target that
// does not exist yet, which a link may well have.
installer::Outcome outcome(HRESULT result) {
    if (SUCCEEDED(result)) return std::nullopt;
    // The cast keeps the bits of the HRESULT, so 0x80070005 is reported under that very code.
    return systemError(static_cast<unsigned long>(result));
}

// Takes over one reference to each interface and releases both. Neither pointer may be null, as
// the destructor does not test them; createShellLink() builds the object only when it has both.
class Win32ShellLink : public installer::ShellLinkObject {
public:
    Win32ShellLink(IShellLinkW* link, IPersistFile* file) : link_(link), file_(file) {}
    Win32ShellLink(const Win32ShellLink&) = delete;
    Win32ShellLink& operator=(const Win32ShellLink&) = delete;
    ~Win32ShellLink() override {
        file_->Release();
        link_->Release();
    }
    installer::Outcome setArguments(const std::string& arguments) override {
        return outcome(link_->SetArguments(win::wide(arguments).c_str()));
    }
    installer::Outcome setPath(const std::string& targetPath) override {
        return outcome(link_->SetPath(win::wide(targetPath).c_str()));
    }
    installer::Outcome setWorkingDirectory(const std::string& folder) override {
        return outcome(link_->SetWorkingDirectory(win::wide(folder).c_str()));
    }
    installer::Outcome save(const std::string& linkPath) override {
        // FALSE saves a copy without making linkPath the object's current file.
        return outcome(file_->Save(win::wide(linkPath).c_str(), FALSE));
    }

private:
    IShellLinkW* link_;
    IPersistFile* file_;
};

}  // namespace

// COM must already be started on the calling thread, or the creation fails. A null result comes
// with error filled in; on success error is left untouched.
std::unique_ptr<installer::ShellLinkObject> Win32Shell::createShellLink(installer::SystemError& error) {
    IUnknown* object = nullptr;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                                      reinterpret_cast<void**>(&object));
    if (FAILED(result)) {
        error = systemError(static_cast<unsigned long>(result));
        return nullptr;
    }
    IShellLinkW* link = nullptr;
    IPersistFile* file = nullptr;
    result = object->QueryInterface(IID_IShellLinkW, reinterpret_cast<void**>(&link));
    if (SUCCEEDED(result)) result = object->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    // The interfaces obtained hold references of their own, so the first one can go here, on
    // success and failure alike.
    object->Release();
    if (FAILED(result)) {
        // link is set here when only the second query failed; it would leak otherwise.
        if (link) link->Release();
        error = systemError(static_cast<unsigned long>(result));
        return nullptr;
    }
    return std::make_unique<Win32ShellLink>(link, file);
}

std::string Win32Shell::knownFolder(installer::ShellFolder which) {
    wchar_t path[MAX_PATH];
    const int folder = which == installer::ShellFolder::Desktop ? CSIDL_DESKTOPDIRECTORY : CSIDL_PROGRAMS;
    // Compared with S_OK rather than tested by SUCCEEDED, because S_FALSE stands for a folder that
    // does not exist. That too gives an empty string, so callers must check for it. A null token
    // means the current user.
    if (SHGetFolderPathW(nullptr, folder, static_cast<HANDLE>(userToken_), SHGFP_TYPE_CURRENT, path) != S_OK) return {};
    return win::utf8(path);
}

}  // namespace win
