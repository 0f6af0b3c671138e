// Bitmap buttons: painting a push button's face with its picture beside its text.
#include "bit_button.hpp"

#include <string>

#include "dpi_scale.hpp"
#include "dpi.hpp"
#include "ui_kit.hpp"
#include "window_kind.hpp"

namespace win {

namespace {

constexpr int kSpacing = 4;     // between picture and text, at 96 dpi
constexpr int kFocusInset = 3;  // of the focus rectangle inside the face, at 96 dpi

struct Pictures {
    const ButtonPicture* normal;
    const ButtonPicture* disabled;
};

// The button's own window procedure is replaced through user32 alone (not the common
// controls' subclassing, whose library is no known system DLL and would be looked for beside
// the program); what the replacement needs hangs on the button as a window property.
struct BitButton {
    WNDPROC systemProc;
    Pictures pictures;
};
constexpr const wchar_t* kBitButtonProperty = L"Holmar.BitButton";

template <typename Pixel>
void forEachPixel(const ButtonPicture& picture, Pixel pixel) {
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x)
            if (const char letter = picture.rows[y][x]; letter != '.') pixel(x, y, letter);
}

// One pixel of the designed picture: a pixel at 96 dpi, the block it covers at any other (the
// picture resampled to its nearest pixels, which keeps its hard edges).
void fillPixel(HDC dc, int left, int top, int x, int y, int dpi, COLORREF colour) {
    const RECT block{left + installer::scaled(x, dpi), top + installer::scaled(y, dpi), left + installer::scaled(x + 1, dpi),
                     top + installer::scaled(y + 1, dpi)};
    if (block.right - block.left == 1 && block.bottom - block.top == 1) {
        SetPixelV(dc, block.left, block.top, colour);
        return;
    }
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &block, nullptr, 0, nullptr);
}

void drawPicture(HDC dc, int left, int top, const ButtonPicture& picture, int dpi) {
    forEachPixel(picture, [&](int x, int y, char letter) { fillPixel(dc, left, top, x, y, dpi, pictureColour(letter)); });
}

// A disabled picture as Windows buttons have always greyed them: the shape in shadow grey
// over its own highlight, one pixel down and right.
void drawGreyed(HDC dc, int left, int top, const ButtonPicture& picture, int dpi) {
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
    forEachPixel(picture, [&](int x, int y, char) { fillPixel(dc, left, top, x + 1, y + 1, dpi, highlight); });
    forEachPixel(picture, [&](int x, int y, char) { fillPixel(dc, left, top, x, y, dpi, shadow); });
}

void paint(HWND button, HDC dc, const Pictures& pictures) {
    RECT r;
    GetClientRect(button, &r);
    const LONG style = GetWindowLongW(button, GWL_STYLE);
    const bool pushed = SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED;
    const bool enabled = IsWindowEnabled(button), focused = GetFocus() == button;
    const LRESULT uiState = SendMessageW(button, WM_QUERYUISTATE, 0, 0);

    if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));

    const std::wstring text = wideText(button);
    const HGDIOBJ oldFont = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)));
    RECT measured{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), -1, &measured, DT_SINGLELINE | DT_CALCRECT);
    const int dpi = dpiOf(button);
    const int size = installer::scaled(kPictureSize, dpi);
    const int gap = text.empty() ? 0 : installer::scaled(kSpacing, dpi);
    const int shift = pushed ? 1 : 0;
    const int left = r.left + (r.right - r.left - (size + gap + measured.right)) / 2 + shift;
    const int top = r.top + (r.bottom - r.top - size) / 2 + shift;

    if (enabled) drawPicture(dc, left, top, *pictures.normal, dpi);
    else if (pictures.disabled) drawPicture(dc, left, top, *pictures.disabled, dpi);
    else drawGreyed(dc, left, top, *pictures.normal, dpi);

    RECT textRect{left + size + gap, r.top + shift, r.right, r.bottom + shift};
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT | ((uiState & UISF_HIDEACCEL) ? DT_HIDEPREFIX : 0);
    SetBkMode(dc, TRANSPARENT);
    if (enabled) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(dc, text.c_str(), -1, &textRect, format);
    } else {
        RECT lower = textRect;
        OffsetRect(&lower, 1, 1);
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextW(dc, text.c_str(), -1, &lower, format);
        SetTextColor(dc, GetSysColor(COLOR_BTNSHADOW));
        DrawTextW(dc, text.c_str(), -1, &textRect, format);
    }
    SelectObject(dc, oldFont);

    if (focused && !(uiState & UISF_HIDEFOCUS)) {
        InflateRect(&r, -installer::scaled(kFocusInset, dpi), -installer::scaled(kFocusInset, dpi));
        DrawFocusRect(dc, &r);
    }
}

// Messages after which the system's button code has drawn its own face at once, outside
// WM_PAINT: the picture's face is drawn again over it.
bool drawsAtOnce(UINT message) {
    switch (message) {
        case WM_SETTEXT: case WM_ENABLE: case WM_SETFOCUS: case WM_KILLFOCUS: case WM_SETFONT:
        case BM_SETSTATE: case BM_SETSTYLE: case WM_UPDATEUISTATE: case WM_CAPTURECHANGED:
        case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_LBUTTONDBLCLK: case WM_MOUSEMOVE:
        case WM_KEYDOWN: case WM_KEYUP:
            return true;
        default:
            return false;
    }
}

LRESULT CALLBACK buttonProc(HWND button, UINT message, WPARAM w, LPARAM l) {
    auto* bitButton = static_cast<BitButton*>(GetPropW(button, kBitButtonProperty));
    const WNDPROC systemProc = bitButton->systemProc;
    const Pictures* pictures = &bitButton->pictures;
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(button, &ps);
            paint(button, dc, *pictures);
            EndPaint(button, &ps);
            return 0;
        }
        case WM_PRINTCLIENT:
            paint(button, reinterpret_cast<HDC>(w), *pictures);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_NCDESTROY:
            SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(systemProc));
            RemovePropW(button, kBitButtonProperty);
            delete bitButton;
            return CallWindowProcW(systemProc, button, message, w, l);
    }
    const LRESULT result = CallWindowProcW(systemProc, button, message, w, l);
    // A click may have run a handler that destroyed the button with its window.
    if (drawsAtOnce(message) && IsWindow(button) && IsWindowVisible(button)) {
        HDC dc = GetDC(button);
        paint(button, dc, *pictures);
        ReleaseDC(button, dc);
    }
    return result;
}

}  // namespace

void setButtonPicture(HWND button, const ButtonPicture& picture, const ButtonPicture* disabled) {
    if (auto* bitButton = static_cast<BitButton*>(GetPropW(button, kBitButtonProperty))) {
        bitButton->pictures = {&picture, disabled};  // a new picture for a button that has one
    } else {
        bitButton = new BitButton{nullptr, {&picture, disabled}};
        SetPropW(button, kBitButtonProperty, bitButton);
        bitButton->systemProc =
            reinterpret_cast<WNDPROC>(SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(buttonProc)));
    }
    InvalidateRect(button, nullptr, TRUE);
}

}  // namespace win
