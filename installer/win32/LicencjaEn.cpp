// LicencjaEn: the English licence dialog and ShowLicenceDialogE.
#include "LicencjaEn.hpp"

namespace ui {

namespace {
TFormLicencjaE* FormLicencjaE = nullptr;
}

void TFormLicencjaE::create(HWND owner) {
    LicenceDialog::create(owner, kEnglishLicence);
    FormLicencjaE = this;
}

bool ShowLicenceDialogE() { return FormLicencjaE && FormLicencjaE->showAndAccept(); }

}  // namespace ui
