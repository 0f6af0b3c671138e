// Unit3: the shortcut dialog's layout and answers.
#include "Unit3.hpp"

#include "MyTools.hpp"
#include "bit_button.hpp"
#include "file_system.hpp"
#include "panel.hpp"
#include "registry.hpp"
#include "shell_links.hpp"
#include "ui_kit.hpp"
#include "wide_text.hpp"
#include "wizard_texts.hpp"

namespace ui {

namespace {
// The platform's error box carries its texts in Polish whatever the language of the run.
constexpr const char* kErrorTitle = "Błąd";
}  // namespace

void TForm3::create(HWND owner, HWND targetFolder) {
    using wizard::storedText;
    using wizard::TextSlot;
    targetFolder_ = targetFolder;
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
    setButtonPicture(BitBtn1, kOkCheck);
    setButtonPicture(BitBtn2, kNoSign);
    SendMessageW(CheckBox1, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(CheckBox2, BM_SETCHECK, BST_CHECKED, 0);
}

void TForm3::BitBtn1Click() {
    mytools::Win32Shell shell;
    mytools::Win32Registry registry;
    mytools::Win32FileSystem fs;
    const bool desktop = SendMessageW(CheckBox1, BM_GETCHECK, 0, 0) == BST_CHECKED;
    const bool startMenu = SendMessageW(CheckBox2, BM_GETCHECK, 0, 0) == BST_CHECKED;
    if (const auto error = mytools::makeChosenShortcuts(shell, registry, fs, text(targetFolder_), desktop, startMenu))
        MessageBoxW(window_, win::wide(*error).c_str(), win::wide(kErrorTitle).c_str(), MB_OK | MB_ICONERROR);
}

void TForm3::onCommand(int id, int, HWND) {
    if (id == kBitBtn1) {  // also Enter anywhere in the dialog
        setModalResult(window_, IDOK);  // closes once the handler ends, however it ends
        BitBtn1Click();
    } else if (id == kBitBtn2 || id == IDCANCEL) {  // IDCANCEL: Escape
        setModalResult(window_, IDNO);
    }
}

void TForm3::onClose() { setModalResult(window_, IDCANCEL); }

}  // namespace ui
