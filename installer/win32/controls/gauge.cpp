// GaugeControl: its state and painting.
#include "gauge.hpp"

#include <string>

#include "accessible.hpp"
#include "dpi.hpp"
#include "layout.hpp"
#include "ui_kit.hpp"

namespace win {

namespace {
// "0%" .. "100%" without the C library's formatted printing, which would bring its
// floating-point conversions into the program.
std::wstring percentLabel(int percent) {
    // Digits go in front of the sign, last one first: 45 makes "5%", then "45%". The loop body
    // runs once even for 0, giving "0%".
    std::wstring label = L"%";
    do {
        label.insert(label.begin(), wchar_t(L'0' + percent % 10));
        percent /= 10;
    } while (percent > 0);
    return label;
}
}  // namespace

void GaugeControl::create(HWND parent, int x, int y, int width, int height) {
    // The starting text matches a progress of 0, since changed() rewrites it only when the
    // percentage moves. The window keeps a pointer to this object, which must outlive it.
    window_ = CreateWindowExW(0, kGaugeClass, L"0%", WS_CHILD, x, y, width, height, parent, nullptr,
                              GetModuleHandleW(nullptr), this);
}

// Rounded down: 2 of 3 gives 66. A maximum of 0 gives 0 instead of a division by zero.
int GaugeControl::percent() const { return maximum_ > 0 ? progress_ * 100 / maximum_ : 0; }

void GaugeControl::setMaximum(int maximum) {
    const int before = percent();
    maximum_ = maximum < 0 ? 0 : maximum;
    // Keeps progress_ within 0 to maximum_, so a lowered maximum cannot push the percentage over
    // 100.
    if (progress_ > maximum_) progress_ = maximum_;
    changed(before);
}

void GaugeControl::setProgress(int progress) {
    const int before = percent();
    progress_ = progress < 0 ? 0 : (progress > maximum_ ? maximum_ : progress);
    changed(before);
}

void GaugeControl::changed(int oldPercent) {
    // Before create() only the numbers change. Steps within one percent cost no repaint: of 1000,
    // 500 to 509 all show 50%.
    if (!window_ || percent() == oldPercent) return;
    SetWindowTextW(window_, percentLabel(percent()).c_str());  // its value for screen readers, its text for test drivers
    announceValueChange(window_);
    InvalidateRect(window_, nullptr, FALSE);
    UpdateWindow(window_);
}

void GaugeControl::paint(HDC dc) const {
    RECT r;
    GetClientRect(window_, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    RECT bar = r;
    // Measured from the progress itself, not the rounded percentage: 1 of 3 on a width of 200
    // fills 66 pixels.
    bar.right = maximum_ > 0 ? r.left + (r.right - r.left) * progress_ / maximum_ : r.left;
    FillRect(dc, &bar, GetSysColorBrush(COLOR_ACTIVECAPTION));
    HGDIOBJ old = SelectObject(dc, fontAt(Face::GaugeBold, dpiOf(window_)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextW(dc, percentLabel(percent()).c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
}

LRESULT CALLBACK GaugeControl::windowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams));
    auto* self = reinterpret_cast<GaugeControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_PAINT && self) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        self->paint(dc);
        EndPaint(window, &ps);
        return 0;
    }
    // paint() covers the whole client area, so erasing first would only add flicker.
    if (message == WM_ERASEBKGND) return 1;
    return DefWindowProcW(window, message, w, l);
}

}  // namespace win
