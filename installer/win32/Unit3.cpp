// Unit3: the shortcut dialog's layout and answers.
#include "Unit3.hpp"

#include "panel.hpp"
#include "ui_kit.hpp"
#include "wizard_texts.hpp"

namespace ui {

void TForm3::create(HWND owner) {
    using wizard::storedText;
    using wizard::TextSlot;
    createForm(storedText(TextSlot::Form3Caption), WS_POPUP | WS_CAPTION | WS_SYSMENU,
               WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME, 221, 88, owner);
    // Tab order: Yes, the two check boxes, No.
    BitBtn1 = child(window_, L"BUTTON", storedText(TextSlot::Form3BitBtn1), WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                    21, 57, 75, 25, kBitBtn1);
    HWND box = child(window_, kPanelClass, "", WS_VISIBLE, 0, 2, 220, 46, 0, WS_EX_CONTROLPARENT);
    GroupBox1 = child(box, L"BUTTON", storedText(TextSlot::Form3GroupBox1), WS_VISIBLE | BS_GROUPBOX, 0, 0, 220, 46);
    CheckBox1 = child(box, L"BUTTON", storedText(TextSlot::Form3CheckBox1), WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                      17, 19, 97, 17, kCheckBox1);
    CheckBox2 = child(box, L"BUTTON", storedText(TextSlot::Form3CheckBox2), WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                      112, 20, 97, 17, kCheckBox2);
    BitBtn2 = child(window_, L"BUTTON", storedText(TextSlot::Form3BitBtn2), WS_VISIBLE | WS_TABSTOP, 120, 58, 75, 25,
                    kBitBtn2);
    SendMessageW(CheckBox1, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(CheckBox2, BM_SETCHECK, BST_CHECKED, 0);
}

void TForm3::onCommand(int id, int, HWND) {
    if (id == kBitBtn1) setModalResult(window_, IDOK);
    else if (id == kBitBtn2 || id == IDCANCEL) setModalResult(window_, IDNO);  // IDCANCEL: Escape
}

void TForm3::onClose() { setModalResult(window_, IDCANCEL); }

}  // namespace ui
