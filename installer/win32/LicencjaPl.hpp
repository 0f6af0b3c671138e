// The Polish licence agreement dialog TFormLicencja.
#pragma once

#include "Licencja.hpp"

namespace ui {

class TFormLicencja : public LicenceDialog {
public:
    void create(HWND owner) { LicenceDialog::create(owner, kPolishLicence); }
};

}  // namespace ui
