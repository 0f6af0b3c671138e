// The table of the installer's window classes.
#include "window_classes.hpp"

#include "form_base.hpp"
#include "gauge.hpp"
#include "panel.hpp"
#include "picture_control.hpp"
#include "ui_kit.hpp"

namespace win {

void registerWindowClasses(HINSTANCE instance) {
    struct WindowClass {
        const wchar_t* name;
        WNDPROC proc;
        HBRUSH background;
        HICON icon;
    };
    const WindowClass classes[] = {
        {kFormClass, FormBase::windowProc, skyBrush(), LoadIconW(instance, L"SETUP_ICON")},
        {kPanelClass, panelProc, nullptr, nullptr},
        {kPictureClass, pictureProc, nullptr, nullptr},
        {kGaugeClass, GaugeControl::windowProc, nullptr, nullptr},
    };
    for (const WindowClass& c : classes) {
        WNDCLASSW w{};
        w.lpfnWndProc = c.proc;
        w.hInstance = instance;
        w.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        w.hbrBackground = c.background;
        w.hIcon = c.icon;
        w.lpszClassName = c.name;
        RegisterClassW(&w);
    }
}

}  // namespace win
