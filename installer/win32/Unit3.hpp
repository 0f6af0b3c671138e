// Unit3: the shortcut dialog Form3, which asks for the desktop and Start-menu links after an
// installation.
#pragma once

#include "form_base.hpp"

namespace ui {

class TForm3 : public FormBase {
public:
    // Yes answers IDOK, No answers IDNO; Enter and Escape press them.
    enum { kBitBtn1 = IDOK, kBitBtn2 = IDNO, kCheckBox1 = 101, kCheckBox2 = 102 };
    void create(HWND owner);

    HWND GroupBox1 = nullptr, CheckBox1 = nullptr, CheckBox2 = nullptr, BitBtn1 = nullptr, BitBtn2 = nullptr;

protected:
    void onCommand(int id, int code, HWND control) override;
    void onClose() override;
};

}  // namespace ui
