// TImage's painting.
#include "picture_control.hpp"

#include "ui_kit.hpp"

namespace win {

void setPicture(HWND control, HBITMAP bitmap) {
    // The window holds just the handle, so the bitmap must stay alive while it is set here. A null
    // handle brings back the blue fill, and a replaced bitmap is not deleted.
    SetWindowLongPtrW(control, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bitmap));
    InvalidateRect(control, nullptr, FALSE);
}

LRESULT CALLBACK pictureProc(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(window, &ps);
        RECT r;
        GetClientRect(window, &r);
        if (auto bitmap = reinterpret_cast<HBITMAP>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
            HDC source = CreateCompatibleDC(dc);
            HGDIOBJ old = SelectObject(source, bitmap);
            BITMAP info;
            GetObjectW(bitmap, sizeof info, &info);
            // Drawn pixel for pixel at its own size; resampled, not repeated, at any other.
            if (r.right != info.bmWidth || r.bottom != info.bmHeight) {
                SetStretchBltMode(dc, HALFTONE);
                // HALFTONE stretching needs the brush origin set again after the mode is chosen,
                // or the brush pattern can be misaligned.
                SetBrushOrgEx(dc, 0, 0, nullptr);
            }
            StretchBlt(dc, 0, 0, r.right, r.bottom, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
            // The bitmap is taken out before its DC goes, leaving it free for its owner to delete
            // or select elsewhere.
            SelectObject(source, old);
            DeleteDC(source);
        } else {
            FillRect(dc, &r, skyBrush());
        }
        EndPaint(window, &ps);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

}  // namespace win
