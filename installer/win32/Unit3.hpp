// The shortcut dialog Form3: asks for the desktop and Start-menu links after an installation.
#pragma once

#include "focus_memory.hpp"
#include "form_base.hpp"

namespace ui {

class TForm3 : public FormBase {
public:
    enum { kBitBtn1 = 1, kBitBtn2 = 7, kCheckBox1 = 101, kCheckBox2 = 102 };  // Yes answers OK, No answers no
    // targetFolder: the main window's Edit1, read when Yes is pressed.
    void create(HWND owner, HWND targetFolder);

    HWND GroupBox1 = nullptr, CheckBox1 = nullptr, CheckBox2 = nullptr, BitBtn1 = nullptr, BitBtn2 = nullptr;

    // Yes: the checked links to the program in the target folder.
    void BitBtn1Click();

protected:
    LRESULT onMessage(UINT message, WPARAM w, LPARAM l) override;
    void onCommand(int id, int code, HWND control) override;
    void onClose() override;

private:
    HWND targetFolder_ = nullptr;
    FocusMemory focus_;
};

}  // namespace ui
