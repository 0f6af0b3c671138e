// Licencja: the licence dialogs' layouts and answers.
#include "Licencja.hpp"

#include "panel.hpp"
#include "ui_kit.hpp"

namespace ui {

const LicenceLayout kPolishLicence = {"Umowa licencyjna", 521, 466, false, "akceptuję umowę", 9, 13,
                                      "nie akceptuję", 142, 13, "&Dalej", 334, "Anuluj", 433};
const LicenceLayout kEnglishLicence = {"Licence agreement", 476, 468, true, "Accept", 12, 12,
                                       "Do not accept", 143, 12, "&Next", 289, "C&ancel", 388};

void LicenceDialog::create(HWND owner, const LicenceLayout& l) {
    constexpr int kStrip = 42;
    createForm(l.caption, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME, l.clientWidth,
               l.clientHeight, owner);
    Memo1 = child(window_, L"EDIT", "",
                  WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | (l.memoTabStop ? WS_TABSTOP : 0),
                  0, 0, l.clientWidth, l.clientHeight - kStrip);
    static HFONT courier = font(L"Courier New", 12, false, EASTEUROPE_CHARSET);
    SendMessageW(Memo1, WM_SETFONT, reinterpret_cast<WPARAM>(courier), FALSE);
    Panel1 = child(window_, kPanelClass, "", WS_VISIBLE, 0, l.clientHeight - kStrip, l.clientWidth, kStrip, 0,
                   WS_EX_CONTROLPARENT);
    BitBtn1 = child(Panel1, L"BUTTON", l.next, WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_DEFPUSHBUTTON, l.nextX, 9, 75,
                    25, kNext);
    BitBtn2 = child(Panel1, L"BUTTON", l.cancel, WS_VISIBLE | WS_TABSTOP, l.cancelX, 9, 75, 25, kCancel);
    HWND box = child(Panel1, kPanelClass, "", WS_VISIBLE, 4, 1, 265, 35, 0, WS_EX_CONTROLPARENT);
    GroupBox1 = child(box, L"BUTTON", "", WS_VISIBLE | BS_GROUPBOX, 0, 0, 265, 35);
    RadioButton1 = child(box, L"BUTTON", l.accept, WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, l.acceptX,
                         l.acceptY, 113, 17, kAccept);
    RadioButton2 = child(box, L"BUTTON", l.decline, WS_VISIBLE | BS_AUTORADIOBUTTON, l.declineX, l.declineY, 113, 17,
                         kDecline);
    SendMessageW(RadioButton2, BM_SETCHECK, BST_CHECKED, 0);
}

void LicenceDialog::RadioButton1Click() {
    EnableWindow(BitBtn1, SendMessageW(RadioButton1, BM_GETCHECK, 0, 0) == BST_CHECKED);
}

void LicenceDialog::onCommand(int id, int code, HWND) {
    if ((id == kAccept || id == kDecline) && code == BN_CLICKED) RadioButton1Click();
    else if ((id == kNext || id == IDOK) && IsWindowEnabled(BitBtn1)) setModalResult(window_, IDYES);  // IDOK: Enter
    else if (id == kCancel) setModalResult(window_, IDCANCEL);
}

void LicenceDialog::onClose() { setModalResult(window_, IDCANCEL); }

}  // namespace ui
