// The main window's part in the installation run: Next, and what the run shows in the window.
#include "LicencjaEn.hpp"
#include "LicencjaPl.hpp"
#include "Unit2.hpp"
#include "package_guard.hpp"
#include "run_texts.hpp"
#include "ui_kit.hpp"
#include "wide_text.hpp"

namespace ui {

void TForm2::BtnDalejClick() {
    win::awaitIntactPackage();
    run_.BtnDalejClick(rg1ItemIndex, text(Edit1));
}

void TForm2::showControl(HWND control, bool visible) {
    ShowWindow(control, visible ? SW_SHOW : SW_HIDE);
    if (GetParent(control) == Panel2) layoutPanel2();
}

void TForm2::disableLanguageSelector() {
    EnableWindow(RG1, FALSE);
    for (HWND item : RG1Items) EnableWindow(item, FALSE);
}

bool TForm2::showLicence(int languageItem) {
    return languageItem == setuprun::kPolishVariant ? ShowLicenceDialog() : ShowLicenceDialogE();
}

void TForm2::showFolderError(const std::string& message) {
    MessageBoxW(window_, win::wide(message).c_str(), win::wide(setuprun::kFolderErrorTitle).c_str(), MB_OK | MB_ICONERROR);
}

void TForm2::showGauge() {
    showControl(G1.handle(), true);
    // The last paint before the payload is written: no message is handled until it is done,
    // and only the gauge repaints itself meanwhile.
    UpdateWindow(window_);
}

void TForm2::showShortcutDialog() { showModal(form3_->handle()); }

void TForm2::enterInstalled() {
    EnableWindow(BtnDalej, FALSE);
    EnableWindow(Button1, FALSE);
    showControl(BtnKoniec, false);
    showControl(BtnOK, true);
    SetFocus(BtnOK);
}

void TForm2::enterFailed(const std::string& cancelCaption) {
    EnableWindow(BtnDalej, FALSE);
    EnableWindow(Button1, FALSE);
    setText(BtnKoniec, cancelCaption);
    SetFocus(BtnKoniec);
}

}  // namespace ui
