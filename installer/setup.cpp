// setup.exe: the installer. Start-up makes the four windows in their order (the language
// switch writes into the shortcut dialog, so all exist before the main window shows) and runs
// the message loop until the main window closes.
#include <windows.h>
#include <objbase.h>

#include "Licencja.hpp"
#include "Unit2.hpp"
#include "Unit3.hpp"
#include "ui_kit.hpp"
#include "window_classes.hpp"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    CoInitialize(nullptr);  // the shell-link object of the shortcut dialog needs COM on this thread
    ui::registerWindowClasses(instance);

    ui::TForm2 Form2;
    ui::TForm3 Form3;
    ui::LicenceDialog FormLicencja, FormLicencjaE;
    Form2.create(Form3);
    Form3.create(Form2.handle());
    FormLicencja.create(Form2.handle(), ui::kPolishLicence);
    FormLicencjaE.create(Form2.handle(), ui::kEnglishLicence);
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
