// The DPI of the installer's windows, through the calls the system has.
#include "dpi.hpp"

#include "dpi_scale.hpp"
#include "dll_search.hpp"
#include "window_notes.hpp"

namespace win {

namespace {
template <typename Fn>
Fn user32(const char* name) {
    return entryOf<Fn>(GetModuleHandleW(L"user32.dll"), name);
}

int screenDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : installer::kDesignDpi;
}
}  // namespace

// A result of 0, from a missing call or a window the system does not know, falls back to the
// screen's DPI, so callers get a number above 0.
int systemDpiOf(HWND window) {
    using Fn = UINT(WINAPI*)(HWND);
    static const Fn getDpiForWindow = user32<Fn>("GetDpiForWindow");
    const UINT dpi = getDpiForWindow ? getDpiForWindow(window) : 0;
    return dpi ? int(dpi) : screenDpi();
}

void setFormDpi(HWND form, int dpi) {
    WindowNote& note = noteOf(form);
    note.form = form;
    note.dpi = dpi;
}

// A form not yet laid out has no DPI recorded, so the system is asked until setFormDpi has run.
// Afterwards the recorded one wins, even if the form's monitor has changed since.
int dpiOf(HWND window) {
    const WindowNote* form = findNote(formOf(window));
    return form && form->dpi > 0 ? form->dpi : systemDpiOf(window);
}

void adjustForDpi(RECT& rect, DWORD style, DWORD exStyle, int dpi) {
    using Fn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const Fn adjustForDpiFn = user32<Fn>("AdjustWindowRectExForDpi");
    // The older call serves both when the newer one is missing and when it fails; it knows no DPI
    // of its own to be given. FALSE means the window has no menu.
    if (!adjustForDpiFn || !adjustForDpiFn(&rect, style, FALSE, exStyle, UINT(dpi))) AdjustWindowRectEx(&rect, style, FALSE, exStyle);
}

int scrollBarWidth(int dpi) {
    using Fn = int(WINAPI*)(int, UINT);
    static const Fn metricForDpi = user32<Fn>("GetSystemMetricsForDpi");
    return metricForDpi ? metricForDpi(SM_CXVSCROLL, UINT(dpi)) : GetSystemMetrics(SM_CXVSCROLL);
}

}  // namespace win
