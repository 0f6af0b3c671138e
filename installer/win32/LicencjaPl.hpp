// The Polish licence agreement dialog TFormLicencja.
#pragma once

#include "Licencja.hpp"

namespace ui {

class TFormLicencja : public LicenceDialog {
public:
    TFormLicencja() : LicenceDialog(kPolishLicence) {}
};

}  // namespace ui
