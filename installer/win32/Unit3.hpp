// The shortcut dialog Form3: asks for the desktop and Start-menu links after an installation.
#pragma once

#include "form_base.hpp"

namespace ui {

class TForm3 : public FormBase {
public:
    enum { kBitBtn1 = 1, kBitBtn2 = 7, kCheckBox1 = 101, kCheckBox2 = 102 };  // Yes answers OK, No answers no
    void create(HWND owner);

    HWND GroupBox1 = nullptr, CheckBox1 = nullptr, CheckBox2 = nullptr, BitBtn1 = nullptr, BitBtn2 = nullptr;

protected:
    void onCommand(int id, int code, HWND control) override;
    void onClose() override;
};

}  // namespace ui
