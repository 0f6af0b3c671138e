// setup.exe: the installer. Start-up makes the four windows in their order (the language
// switch writes into the shortcut dialog, so all exist before the main window shows) and runs
// the message loop until the main window closes.
#include <windows.h>
#include <objbase.h>

#include "LicencjaEn.hpp"
#include "LicencjaPl.hpp"
#include "Unit2.hpp"
#include "Unit3.hpp"
#include "dll_search.hpp"
#include "package_guard.hpp"
#include "ui_kit.hpp"
#include "window_classes.hpp"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    win::searchSystemFolderOnly();  // first: no library from the program's folder after this
    CoInitialize(nullptr);  // the shell-link object of the shortcut dialog needs COM on this thread
    ui::registerWindowClasses(instance);

    ui::TForm2 Form2;
    ui::TForm3 Form3;
    ui::TFormLicencja FormLicencja;
    ui::TFormLicencjaE FormLicencjaE;
#ifdef SETUP_TEST_PRESET_ITEM
    // Only in a test build of the Polish variant: the same program preset to the other item.
    Form2.rg1ItemIndex = SETUP_TEST_PRESET_ITEM;
#endif
    win::startPackageCheck(Form2.rg1ItemIndex);
    Form2.create(Form3);
    Form3.create(Form2.handle(), Form2.Edit1);
    FormLicencja.create(Form2.handle());
    FormLicencjaE.create(Form2.handle());
    Form2.show();

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!ui::dialogKeys(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    CoUninitialize();
    return 0;
}
