// Licencja: the licence dialogs' layouts and answers.
#include "Licencja.hpp"

#include <string>
#include <vector>

#include "MyTools.hpp"
#include "bit_button.hpp"
#include "module_resources.hpp"
#include "panel.hpp"
#include "ui_kit.hpp"
#include "wide_text.hpp"
#include "wizard_texts.hpp"

namespace win {

const LicenceLayout kPolishLicence = {installer::Language::Polish, 521, 466, false, 9, 13, 142, 13, 334, 433,
                                      installer::kPolishAgreement, nullptr};
const LicenceLayout kEnglishLicence = {installer::Language::English, 476, 468, true, 12, 12, 143, 12, 289, 388,
                                       installer::kEnglishAgreement, &kCancelCrossGreyed};

namespace {
// The agreement as the memo shows it: its stored lines, leading blanks kept.
std::string agreementText(const installer::ReadResource& agreement) {
    const auto bytes = win::resourceBytes(GetModuleHandleW(nullptr), agreement);
    if (!bytes) return {};
    const std::vector<std::string> lines = installer::splitLines(*bytes);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    return text;
}
}  // namespace

void LicenceDialog::create(HWND owner, const LicenceLayout& l) {
    constexpr int kStrip = 42;
    const installer::LicenceTexts says = installer::licenceTexts(l.language);
    createForm(says.caption, WS_POPUP | WS_CAPTION | WS_SYSMENU,
               WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME, l.clientWidth, l.clientHeight, owner);
    Memo1 =
        child(window_, L"EDIT", "",
              WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | (l.memoTabStop ? WS_TABSTOP : 0),
              0, 0, l.clientWidth, l.clientHeight - kStrip);
    // Fixed pitch asked for as well, so that a system without Courier New still lines the
    // agreement's indents up in a monospaced font of its own.
    static HFONT courier =
        CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
    SendMessageW(Memo1, WM_SETFONT, reinterpret_cast<WPARAM>(courier), FALSE);
    setText(Memo1, agreementText(l.agreement));
    Panel1 = child(window_, kPanelClass, "", WS_VISIBLE, 0, l.clientHeight - kStrip, l.clientWidth, kStrip, 0,
                   WS_EX_CONTROLPARENT);
    BitBtn1 = child(Panel1, L"BUTTON", says.next,
                    WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_DEFPUSHBUTTON, l.nextX, 9, 75, 25, kNext);
    BitBtn2 = child(Panel1, L"BUTTON", says.cancel, WS_VISIBLE | WS_TABSTOP, l.cancelX, 9, 75, 25,
                    kCancel);
    setButtonPicture(BitBtn1, kNextArrows);
    setButtonPicture(BitBtn2, kCancelCross, l.cancelDisabled);
    HWND box = child(Panel1, kPanelClass, "", WS_VISIBLE, 4, 1, 265, 35, 0, WS_EX_CONTROLPARENT);
    GroupBox1 = child(box, L"BUTTON", "", WS_VISIBLE | BS_GROUPBOX, 0, 0, 265, 35);
    RadioButton1 =
        child(box, L"BUTTON", says.accept,
              WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, l.acceptX, l.acceptY, 113, 17, kAccept);
    RadioButton2 = child(box, L"BUTTON", says.decline, WS_VISIBLE | BS_AUTORADIOBUTTON,
                         l.declineX, l.declineY, 113, 17, kDecline);
    SendMessageW(RadioButton2, BM_SETCHECK, BST_CHECKED, 0);
}

bool LicenceDialog::showAndAccept() { return showModal(window_) == IDYES; }

void LicenceDialog::RadioButton1Click() {
    EnableWindow(BitBtn1, SendMessageW(RadioButton1, BM_GETCHECK, 0, 0) == BST_CHECKED);
}

void LicenceDialog::onCommand(int id, int code, HWND) {
    if ((id == kAccept || id == kDecline) && code == BN_CLICKED) {
        RadioButton1Click();
    } else if (id == kNext && IsWindowEnabled(BitBtn1)) {
        setModalResult(window_, IDYES);
    } else if (id == kCancel) {
        setModalResult(window_, IDCANCEL);
    } else if (id == IDOK) {
        // Enter with the focus on a control that is not the default button: on Cancel it
        // presses Cancel, elsewhere the default button Next, while that is enabled.
        if (GetFocus() == BitBtn2) setModalResult(window_, IDCANCEL);
        else if (IsWindowEnabled(BitBtn1)) setModalResult(window_, IDYES);
    }
}

void LicenceDialog::onClose() { setModalResult(window_, IDCANCEL); }

}  // namespace win
