// Unit3: the shortcut dialog's layout and answers.
#include "Unit3.hpp"

#include "MyTools.hpp"
#include "bit_button.hpp"
#include "panel.hpp"
#include "ui_kit.hpp"

namespace win {

void TForm3::create(HWND owner) {
    using Id = installer::MessageId;
    using installer::storedText;
    createForm(storedText(Id::ShortcutCaption), WS_POPUP | WS_CAPTION | WS_SYSMENU,
               WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME, 221, 88, owner, kBitBtn1);
    // Tab order: Yes, the two check boxes, No.
    BitBtn1 = child(window_, L"BUTTON", storedText(Id::Yes), WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                    21, 57, 75, 25, kBitBtn1);
    HWND box = child(window_, kPanelClass, "", WS_VISIBLE, 0, 2, 220, 46, 0, WS_EX_CONTROLPARENT);
    GroupBox1 = child(box, L"BUTTON", storedText(Id::ShortcutGroup), WS_VISIBLE | BS_GROUPBOX, 0, 0, 220, 46);
    CheckBox1 = child(box, L"BUTTON", storedText(Id::ShortcutDesktop), WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                      17, 19, 97, 17, kCheckBox1);
    CheckBox2 = child(box, L"BUTTON", storedText(Id::ShortcutStartMenu), WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                      112, 20, 97, 17, kCheckBox2);
    BitBtn2 = child(window_, L"BUTTON", storedText(Id::No), WS_VISIBLE | WS_TABSTOP, 120, 58, 75, 25,
                    kBitBtn2);
    setButtonPicture(BitBtn1, kOkCheck);
    setButtonPicture(BitBtn2, kNoSign);
    SendMessageW(CheckBox1, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(CheckBox2, BM_SETCHECK, BST_CHECKED, 0);
}

HWND TForm3::control(installer::MessageId id) const {
    using Id = installer::MessageId;
    switch (id) {
        case Id::ShortcutCaption: return window_;
        case Id::ShortcutGroup: return GroupBox1;
        case Id::ShortcutDesktop: return CheckBox1;
        case Id::ShortcutStartMenu: return CheckBox2;
        case Id::Yes: return BitBtn1;
        case Id::No: return BitBtn2;
        default: return nullptr;
    }
}

void TForm3::setTexts(const std::vector<installer::ControlText>& texts) {
    for (const installer::ControlText& t : texts)
        if (HWND c = control(t.control)) setText(c, t.text);
}

void TForm3::showShortcutDialog(const std::string& targetFolder) {
    targetFolder_ = targetFolder;
    showModal(window_);
}

void TForm3::BitBtn1Click() {
    const bool desktop = SendMessageW(CheckBox1, BM_GETCHECK, 0, 0) == BST_CHECKED;
    const bool startMenu = SendMessageW(CheckBox2, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (const auto error =
            installer::makeChosenShortcuts(shell_, registry_, fs_, targetFolder_, desktop, startMenu, log_)) {
        log_.line("box: the link error");
        showError(window_, error->text);
    }
}

void TForm3::onCommand(int id, int, HWND) {
    if (id == kBitBtn1) {  // also Enter, unless the focus is on No
        setModalResult(window_, IDOK);  // closes once the handler ends, however it ends
        BitBtn1Click();
    } else if (id == kBitBtn2 || id == IDCANCEL) {  // IDCANCEL: Escape
        setModalResult(window_, IDNO);
    }
}

void TForm3::onClose() { setModalResult(window_, IDCANCEL); }

}  // namespace win
