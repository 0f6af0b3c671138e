// The package check's thread, its report to the thread of the windows, and the error box.
#include "package_guard.hpp"

#include "module_path.hpp"
#include "module_resources.hpp"
#include "package_check.hpp"
#include "package_texts.hpp"
#include "variant.hpp"
#include "wide_text.hpp"

namespace win {
namespace {

constexpr UINT kCheckDone = WM_APP + 15;  // LPARAM: the guard
constexpr const wchar_t* kReceiverClass = L"Holmar.PackageCheck";

std::string programFileName() {
    const std::wstring path = modulePath(nullptr);
    return utf8(path.substr(path.find_last_of(L"\\/") + 1));
}

}  // namespace

DWORD WINAPI PackageGuard::checkPackage(void* guard) {
    auto& self = *static_cast<PackageGuard*>(guard);
    const win::ModuleTypedResources resources(GetModuleHandleW(nullptr));
    self.damaged_ = installer::firstDamaged(resources, programFileName());
    if (self.receiver_) PostMessageW(self.receiver_, kCheckDone, 0, reinterpret_cast<LPARAM>(&self));
    return 0;
}

// Posted messages reach it in every message loop of the thread, modal ones included.
LRESULT CALLBACK PackageGuard::receiverProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == kCheckDone) {
        reinterpret_cast<PackageGuard*>(l)->awaitIntact();
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

PackageGuard::~PackageGuard() {
    if (thread_) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
    if (receiver_) DestroyWindow(receiver_);
}

void PackageGuard::start(int languageItem) {
    languageItem_ = languageItem;
    WNDCLASSW receiverClass{};
    receiverClass.lpfnWndProc = receiverProc;
    receiverClass.hInstance = GetModuleHandleW(nullptr);
    receiverClass.lpszClassName = kReceiverClass;
    RegisterClassW(&receiverClass);
    receiver_ = CreateWindowExW(0, kReceiverClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                receiverClass.hInstance, nullptr);
    thread_ = CreateThread(nullptr, 0, checkPackage, this, 0, nullptr);
    if (!thread_) checkPackage(this);  // no thread to be had: checked here, never skipped
}

void PackageGuard::awaitIntact() {
    if (thread_) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    if (!damaged_) return;
    // The box disables the program's windows (task-modal); a second call while it is up ends
    // the program at once rather than let anything go on.
    if (!reporting_) {
        reporting_ = true;
        MessageBoxW(nullptr,
                    wide(installer::damagedPackageMessage(installer::boxLanguage(languageItem_), *damaged_)).c_str(),
                    wide(installer::platformText(installer::MessageId::ErrorTitle)).c_str(),
                    MB_OK | MB_ICONERROR | MB_TASKMODAL);
    }
    ExitProcess(installer::kDamagedPackageExitCode);
}

}  // namespace win
