// Unit3: the shortcut dialog Form3, which asks for the desktop and Start-menu links after an
// installation.
#pragma once

#include "dialog_form.hpp"

namespace ui {

class TForm3 : public DialogForm {
public:
    // Yes answers IDOK, No answers IDNO; Enter and Escape press them.
    enum { kBitBtn1 = IDOK, kBitBtn2 = IDNO, kCheckBox1 = 101, kCheckBox2 = 102 };
    // targetFolder: the main window's Edit1, read when Yes is pressed.
    void create(HWND owner, HWND targetFolder);

    HWND GroupBox1 = nullptr, CheckBox1 = nullptr, CheckBox2 = nullptr, BitBtn1 = nullptr, BitBtn2 = nullptr;

    // Yes: the checked links to the program in the target folder.
    void BitBtn1Click();

protected:
    void onCommand(int id, int code, HWND control) override;
    void onClose() override;

private:
    HWND targetFolder_ = nullptr;
};

}  // namespace ui
