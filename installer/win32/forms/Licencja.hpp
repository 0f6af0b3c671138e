// Licencja: the licence agreement dialogs, Polish (TFormLicencja) and English (TFormLicencjaE):
// one layout and behaviour, two sets of texts and places.
#pragma once

#include <string>

#include "messages.hpp"
#include "read_resources.hpp"
#include "button_pictures.hpp"
#include "form_base.hpp"

namespace win {

// Where a dialog puts its controls; their texts are the licence messages of its language.
struct LicenceLayout {
    installer::Language language;
    int clientWidth, clientHeight;
    bool memoTabStop;
    int acceptX, acceptY;
    int declineX, declineY;
    int nextX;
    int cancelX;
    installer::ReadResource agreement;     // the agreement text, UTF-8, one memo line a line
    const ButtonPicture* cancelDisabled;   // Cancel's own picture while disabled; nullptr: greyed
};

extern const LicenceLayout kPolishLicence;
extern const LicenceLayout kEnglishLicence;

// At the first showing the focus goes to Cancel in the Polish dialog, whose memo is no tab
// stop and whose Next is disabled, and to the memo in the English one.
class LicenceDialog : public FormBase {
public:
    // Next answers IDYES, Cancel IDCANCEL.
    enum { kNext = IDYES, kCancel = IDCANCEL, kAccept = 201, kDecline = 202 };
    void create(HWND owner, const LicenceLayout& layout);

    // Shows the dialog modally; true when it closed with Next (modal result 6).
    bool showAndAccept();

    HWND Memo1 = nullptr, Panel1 = nullptr, GroupBox1 = nullptr, RadioButton1 = nullptr, RadioButton2 = nullptr,
         BitBtn1 = nullptr, BitBtn2 = nullptr;

    // Next is enabled exactly while accept is chosen.
    void RadioButton1Click();

protected:
    void onCommand(int id, int code, HWND control) override;
    void onClose() override;
    void onDpiChanged() override;

private:
    // The agreement (text, its lines ended by CR LF) in "Courier New" at its height for the
    // DPI, or the largest smaller one whose longest line still fits beside the scroll bar: no
    // line of it wraps. Quickest while the memo is empty: each font it tries lays its text out.
    void fitAgreement(const std::wstring& text);
};

}  // namespace win
