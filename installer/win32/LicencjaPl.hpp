// The Polish licence agreement dialog TFormLicencja and the routine that shows it.
#pragma once

#include "Licencja.hpp"

namespace ui {

class TFormLicencja : public LicenceDialog {
public:
    void create(HWND owner);  // the dialog that ShowLicenceDialog shows from then on
};

// Shows the Polish dialog modally; true exactly when it closed with Next (modal result 6).
bool ShowLicenceDialog();

}  // namespace ui
