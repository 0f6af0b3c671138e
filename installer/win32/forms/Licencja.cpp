// Licencja: the licence dialogs' layouts and answers.
#include "Licencja.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "accessible.hpp"
#include "bit_button.hpp"
#include "dpi.hpp"
#include "file_list.hpp"
#include "layout.hpp"
#include "module_resources.hpp"
#include "panel.hpp"
#include "ui_kit.hpp"
#include "wide_text.hpp"
#include "window_kind.hpp"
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
               WS_EX_TOOLWINDOW | WS_EX_DLGMODALFRAME, l.clientWidth, l.clientHeight, owner, kNext);
    Memo1 =
        child(window_, L"EDIT", "",
              WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | (l.memoTabStop ? WS_TABSTOP : 0),
              0, 0, l.clientWidth, l.clientHeight - kStrip);
    leaveFont(Memo1);
    const std::string agreement = agreementText(l.agreement);
    fitAgreement(win::wide(agreement));
    setText(Memo1, agreement);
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
    setAccessibleName(GroupBox1, says.question);
    RadioButton1 =
        child(box, L"BUTTON", says.accept,
              WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, l.acceptX, l.acceptY, 113, 17, kAccept);
    RadioButton2 = child(box, L"BUTTON", says.decline, WS_VISIBLE | BS_AUTORADIOBUTTON,
                         l.declineX, l.declineY, 113, 17, kDecline);
    SendMessageW(RadioButton2, BM_SETCHECK, BST_CHECKED, 0);
}

void LicenceDialog::onDpiChanged() { fitAgreement(wideText(Memo1)); }

void LicenceDialog::fitAgreement(const std::wstring& text) {
    RECT client;
    GetClientRect(Memo1, &client);
    const HDC dc = GetDC(Memo1);
    const auto widthAt = [&](int height) {
        const HFONT font = fontOfHeight(Face::Agreement, height);
        SendMessageW(Memo1, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);  // its margins follow the font
        const LRESULT margins = SendMessageW(Memo1, EM_GETMARGINS, 0, 0);
        const HGDIOBJ old = SelectObject(dc, font);
        int widest = 0;
        for (std::size_t at = 0; at <= text.size();) {
            // Blanks count too: the memo wraps a line of them (the first Polish line) as any other.
            const std::size_t end = std::min(text.find(L"\r\n", at), text.size());
            SIZE size{0, 0};
            if (end > at) GetTextExtentPoint32W(dc, text.data() + at, int(end - at), &size);
            widest = std::max(widest, int(size.cx));
            at = end + 2;
        }
        SelectObject(dc, old);
        return widest + LOWORD(margins) + HIWORD(margins);
    };
    const int height = installer::fittingFontHeight(pixelHeightAt(Face::Agreement, dpiOf(Memo1)), client.right, widthAt);
    ReleaseDC(Memo1, dc);
    SendMessageW(Memo1, WM_SETFONT, reinterpret_cast<WPARAM>(fontOfHeight(Face::Agreement, height)), TRUE);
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
    }
}

void LicenceDialog::onClose() { setModalResult(window_, IDCANCEL); }

}  // namespace win
