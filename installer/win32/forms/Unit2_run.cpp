// The main window's part in the installation run: Next, and what the run shows in the window.
#include "Unit2.hpp"
#include "ui_kit.hpp"

namespace win {

void TForm2::BtnDalejClick() {
    packageGuard_.awaitIntact();
    if (const installer::Variant* variant = installer::variantFor(rg1ItemIndex))
        run_.BtnDalejClick(*variant, text(Edit1));
}

void TForm2::showControl(HWND control, bool visible) {
    ShowWindow(control, visible ? SW_SHOW : SW_HIDE);
    if (GetParent(control) == Panel2) layoutPanel2();
}

void TForm2::disableLanguageSelector() {
    EnableWindow(RG1, FALSE);
    for (HWND item : RG1Items) EnableWindow(item, FALSE);
}

// Disabled, the buttons refuse what the licence's, the boxes' and the shortcut dialog's message
// loops hand over (a second click or key queued behind the first): onCommand asks them.
void TForm2::enterRunning() {
    EnableWindow(BtnDalej, FALSE);
    EnableWindow(Button1, FALSE);
}

void TForm2::enterReady() {
    EnableWindow(BtnDalej, TRUE);
    EnableWindow(Button1, TRUE);
    SetFocus(BtnDalej);
}

bool TForm2::showLicence(installer::Licence which) { return licences_[static_cast<int>(which)]->showAndAccept(); }

void TForm2::showFolderError(const std::string& message) { showError(window_, message); }

bool TForm2::askRetryFilesInUse(const std::string& message) { return askRetry(window_, message); }

bool TForm2::askRetryNotEnoughSpace(const std::string& message) { return askRetry(window_, message); }

void TForm2::showGauge() {
    showControl(G1.handle(), true);
    // The last paint before the payload is written: no message is handled until it is done,
    // and only the gauge repaints itself meanwhile.
    UpdateWindow(window_);
}

void TForm2::showShortcutDialog(const std::string& targetFolder) { form3_.showShortcutDialog(targetFolder); }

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

}  // namespace win
