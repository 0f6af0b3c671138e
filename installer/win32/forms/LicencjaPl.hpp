// The Polish licence agreement dialog TFormLicencja.
#pragma once

#include "Licencja.hpp"

namespace win {

class TFormLicencja : public LicenceDialog {
public:
    void create(HWND owner) { LicenceDialog::create(owner, kPolishLicence); }
};

}  // namespace win
