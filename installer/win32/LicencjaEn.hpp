// The English licence agreement dialog TFormLicencjaE.
#pragma once

#include "Licencja.hpp"

namespace ui {

class TFormLicencjaE : public LicenceDialog {
public:
    TFormLicencjaE() : LicenceDialog(kEnglishLicence) {}
};

}  // namespace ui
