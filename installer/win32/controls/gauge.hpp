// GaugeControl, the progress gauge G1: a bar in the active-title colour on button face with
// the percentage in bold white. It repaints at once when the percentage changes, because no
// message loop runs while the payload is written.
#pragma once

#include <windows.h>

#include "ports.hpp"
#include "class_names.hpp"

namespace win {

class GaugeControl : public installer::Gauge {
public:
    // The procedure of the "TGauge" class.
    static LRESULT CALLBACK windowProc(HWND, UINT, WPARAM, LPARAM);

    void create(HWND parent, int x, int y, int width, int height);
    HWND handle() const { return window_; }

    void setMaximum(int maximum) override;
    void setProgress(int progress) override;
    int percent() const;

private:
    void paint(HDC dc) const;
    void changed(int oldPercent);

    HWND window_ = nullptr;
    int maximum_ = 100;
    int progress_ = 0;
};

}  // namespace win
