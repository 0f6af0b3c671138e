// LicencjaPl: the Polish licence dialog and ShowLicenceDialog.
#include "LicencjaPl.hpp"

namespace ui {

namespace {
TFormLicencja* FormLicencja = nullptr;
}

void TFormLicencja::create(HWND owner) {
    LicenceDialog::create(owner, kPolishLicence);
    FormLicencja = this;
}

bool ShowLicenceDialog() { return FormLicencja && FormLicencja->showAndAccept(); }

}  // namespace ui
