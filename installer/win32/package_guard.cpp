// The package check's thread, its report to the thread of the windows, and the error box.
#include "package_guard.hpp"

#include <windows.h>

#include <optional>
#include <string>

#include "module_resources.hpp"
#include "package_check.hpp"
#include "package_texts.hpp"
#include "variant.hpp"
#include "wide_text.hpp"

namespace win {
namespace {

constexpr UINT kCheckDone = WM_APP + 15;
constexpr const wchar_t* kReceiverClass = L"Holmar.PackageCheck";

// One check per process. The thread writes `damaged` only; the thread of the windows reads it
// after waiting for the thread's end.
struct Check {
    HANDLE thread = nullptr;
    HWND receiver = nullptr;  // a message-only window of the windows' thread
    int languageItem = 1;
    std::optional<std::string> damaged;
    bool reporting = false;
} check;

std::string programFileName() {
    std::wstring path(MAX_PATH, L'\0');
    DWORD length;
    while ((length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()))) == path.size())
        path.resize(path.size() * 2);
    path.resize(length);
    return utf8(path.substr(path.find_last_of(L"\\/") + 1));
}

DWORD WINAPI checkPackage(void*) {
    const package::ModuleTypedResources resources(GetModuleHandleW(nullptr));
    check.damaged = package::firstDamaged(resources, programFileName());
    if (check.receiver) PostMessageW(check.receiver, kCheckDone, 0, 0);
    return 0;
}

// Posted messages reach it in every message loop of the thread, modal ones included.
LRESULT CALLBACK receiverProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == kCheckDone) {
        awaitIntactPackage();
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

}  // namespace

void startPackageCheck(int languageItem) {
    check.languageItem = languageItem;
    WNDCLASSW receiverClass{};
    receiverClass.lpfnWndProc = receiverProc;
    receiverClass.hInstance = GetModuleHandleW(nullptr);
    receiverClass.lpszClassName = kReceiverClass;
    RegisterClassW(&receiverClass);
    check.receiver = CreateWindowExW(0, kReceiverClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     receiverClass.hInstance, nullptr);
    check.thread = CreateThread(nullptr, 0, checkPackage, nullptr, 0, nullptr);
    if (!check.thread) checkPackage(nullptr);  // no thread to be had: checked here, never skipped
}

void awaitIntactPackage() {
    if (check.thread) {
        WaitForSingleObject(check.thread, INFINITE);
        CloseHandle(check.thread);
        check.thread = nullptr;
    }
    if (!check.damaged) return;
    // The box disables the program's windows (task-modal); a second call while it is up ends
    // the program at once rather than let anything go on.
    if (!check.reporting) {
        check.reporting = true;
        // An item without a variant of its own gets the preset one's (English) text.
        const setuprun::Variant* variant = setuprun::variantFor(check.languageItem);
        const messages::Language language = variant ? variant->language : messages::Language::English;
        MessageBoxW(nullptr, wide(package::damagedPackageMessage(language, *check.damaged)).c_str(),
                    wide(messages::platformText(messages::Id::ErrorTitle)).c_str(),
                    MB_OK | MB_ICONERROR | MB_TASKMODAL);
    }
    ExitProcess(package::kDamagedPackageExitCode);
}

}  // namespace win
