// The English licence agreement dialog TFormLicencjaE and the routine that shows it.
#pragma once

#include "Licencja.hpp"

namespace ui {

class TFormLicencjaE : public LicenceDialog {
public:
    void create(HWND owner);  // the dialog that ShowLicenceDialogE shows from then on
};

// Shows the English dialog modally; true exactly when it closed with Next (modal result 6).
bool ShowLicenceDialogE();

}  // namespace ui
