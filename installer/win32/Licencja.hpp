// Licencja: the licence agreement dialogs, Polish (TFormLicencja) and English (TFormLicencjaE):
// one layout and behaviour, two sets of texts and places.
#pragma once

#include "form_base.hpp"

namespace ui {

struct LicenceLayout {
    const char* caption;
    int clientWidth, clientHeight;
    bool memoTabStop;
    const char* accept;
    int acceptX, acceptY;
    const char* decline;
    int declineX, declineY;
    const char* next;
    int nextX;
    const char* cancel;
    int cancelX;
};

extern const LicenceLayout kPolishLicence;
extern const LicenceLayout kEnglishLicence;

class LicenceDialog : public FormBase {
public:
    // Next answers IDYES, Cancel IDCANCEL.
    enum { kNext = IDYES, kCancel = IDCANCEL, kAccept = 201, kDecline = 202 };
    void create(HWND owner, const LicenceLayout& layout);

    HWND Memo1 = nullptr, Panel1 = nullptr, GroupBox1 = nullptr, RadioButton1 = nullptr, RadioButton2 = nullptr,
         BitBtn1 = nullptr, BitBtn2 = nullptr;

    // Next is enabled exactly while accept is chosen.
    void RadioButton1Click();

protected:
    void onCommand(int id, int code, HWND control) override;
    void onClose() override;
};

}  // namespace ui
