// The English licence agreement dialog TFormLicencjaE.
#pragma once

#include "Licencja.hpp"

namespace win {

class TFormLicencjaE : public LicenceDialog {
public:
    void create(HWND owner) { LicenceDialog::create(owner, kEnglishLicence); }
};

}  // namespace win
