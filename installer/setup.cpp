// setup.exe: the installer. Start-up builds the system adapters, the one set the windows and
// the installation run share, wires the windows to them and to each other, makes the windows
// in their order (the language switch hands the shortcut dialog its texts, so all exist before
// the main window shows) and runs the message loop until the main window closes. A setup
// started while another runs on the machine says so and ends before it makes any window.
#include <windows.h>
#include <objbase.h>

#include "LicencjaEn.hpp"
#include "LicencjaPl.hpp"
#include "Unit2.hpp"
#include "Unit3.hpp"
#include "dll_search.hpp"
#include "file_system.hpp"
#include "module_resources.hpp"
#include "package_guard.hpp"
#include "package_texts.hpp"
#include "registry.hpp"
#include "session_users.hpp"
#include "shell_links.hpp"
#include "single_run.hpp"
#include "ui_kit.hpp"
#include "variant.hpp"
#include "window_classes.hpp"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    win::searchSystemFolderOnly();  // first: no library from the program's folder after this
    CoInitialize(nullptr);  // the shell-link object of the shortcut dialog needs COM on this thread
    win::registerWindowClasses(instance);

    const win::ModuleResources resources(instance);  // the package: the file list and the payload
    win::Win32FileSystem fs;
    // The locale value and the links belong to the user at the screen, also when an
    // administrator's credentials elevated this program under another account.
    const win::SettingsUser user = win::SettingsUser::choose();
    win::Win32Registry registry(user.root());
    win::Win32Shell shell(user.token());

    win::TForm3 Form3(shell, registry, fs);
    win::TFormLicencja FormLicencja;
    win::TFormLicencjaE FormLicencjaE;
    win::PackageGuard packageGuard;
    win::TForm2 Form2(resources, fs, fs, registry, Form3, FormLicencja, FormLicencjaE, packageGuard);
#ifdef SETUP_TEST_PRESET_ITEM
    // Only in a test build of the Polish variant: the same program preset to the other item.
    Form2.rg1ItemIndex = SETUP_TEST_PRESET_ITEM;
#endif
    // Before any window: a second setup would write the same files as the running one.
    const win::SingleRun singleRun;
    if (!singleRun.alone()) {
        win::showWarning(nullptr, installer::text(installer::boxLanguage(Form2.rg1ItemIndex),
                                                  installer::MessageId::AlreadyRunning));
        CoUninitialize();
        return installer::kAlreadyRunningExitCode;
    }
    Form2.create();
    Form3.create(Form2.handle());
    FormLicencja.create(Form2.handle());
    FormLicencjaE.create(Form2.handle());
    Form2.show();
    // Only once the window is drawn: the check of a large package would otherwise take the
    // processor from the window's start, while the user reading the welcome text leaves it idle.
    // Next waits for its end.
    packageGuard.start(Form2.rg1ItemIndex);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!win::dialogKeys(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    CoUninitialize();
    return 0;
}
