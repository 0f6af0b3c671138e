// Unit2: the main window's layout and handlers.
#include "Unit2.hpp"

#include "MyTools.hpp"
#include "browse_rules.hpp"
#include "wizard_texts.hpp"
#include "accessible.hpp"
#include "MyToolsWin32.hpp"
#include "bit_button.hpp"
#include "dpi.hpp"
#include "layout.hpp"
#include "folder_dialog.hpp"
#include "module_path.hpp"
#include "panel.hpp"
#include "picture_control.hpp"
#include "side_picture.hpp"
#include "ui_kit.hpp"
#include "wide_text.hpp"

namespace win {

namespace {
constexpr int kPanel2Width = 334, kPanel2Height = 227;
constexpr int kGaugeHeight = 17, kPanel3Height = 48;
constexpr COLORREF kMemoText = RGB(0, 0, 255);
}  // namespace

TForm2::TForm2(const installer::ResourceStore& resources, installer::FileSystem& fs, const installer::FolderSource& folders,
               installer::Registry& registry, std::optional<installer::RecordSources> sources, TForm3& shortcutDialog, LicenceDialog& polishLicence,
               LicenceDialog& englishLicence, win::PackageGuard& packageGuard, installer::RunLog& log,
               const std::string& runTag)
    : resources_(resources),
      fs_(fs),
      folders_(folders),
      form3_(shortcutDialog),
      licences_{&polishLicence, &englishLicence},
      packageGuard_(packageGuard),
      run_(resources, fs, registry, std::move(sources), *this, log, runTag) {}

void TForm2::create() {
    using Id = installer::MessageId;
    using installer::storedText;

    createForm("", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 0, 553, 312, nullptr, kBtnDalej);
    // Created in Tab order: Browse, Next, Cancel (OK takes Cancel's place later).
    Image2 = child(window_, kPictureClass, "", WS_VISIBLE, 0, 0, 214, 312);
    sidePicture_ = loadSidePicture();
    setPicture(Image2, sidePicture_);
    setAccessibleName(Image2, kSidePictureName);
    Panel1 = child(window_, kPanelClass, "", WS_VISIBLE, 1, 4, 1, 316, 0, WS_EX_STATICEDGE);
    Panel2 = child(window_, kPanelClass, "", WS_VISIBLE, 215, 2, kPanel2Width, kPanel2Height, 0,
                   WS_EX_STATICEDGE | WS_EX_CONTROLPARENT);
    M1 = child(Panel2, L"EDIT", "", WS_VISIBLE | ES_MULTILINE | ES_READONLY | ES_CENTER, 0, 0, 10, 10);
    setFace(M1, Face::MemoBold);
    G1.create(Panel2, 0, 0, 10, kGaugeHeight);
    Panel3 = child(Panel2, kPanelClass, "", 0, 0, 0, 10, kPanel3Height, 0, WS_EX_CONTROLPARENT);
    HWND rg1Box = child(Panel3, kPanelClass, "", WS_VISIBLE, 5, 2, 322, 42, 0, WS_EX_CONTROLPARENT);
    RG1 = child(rg1Box, L"BUTTON", storedText(Id::LanguageCaption), WS_VISIBLE | WS_DISABLED | BS_GROUPBOX, 0, 0,
                322, 42);
    RG1Items[0] = child(rg1Box, L"BUTTON", storedText(Id::LanguagePolish),
                        WS_VISIBLE | WS_DISABLED | WS_GROUP | BS_AUTORADIOBUTTON, 8, 18, 150, 17, kRG1Polish);
    RG1Items[1] = child(rg1Box, L"BUTTON", storedText(Id::LanguageEnglish),
                        WS_VISIBLE | WS_DISABLED | BS_AUTORADIOBUTTON, 165, 18, 150, 17, kRG1English);
    SendMessageW(RG1Items[rg1ItemIndex], BM_SETCHECK, BST_CHECKED, 0);
    layoutPanel2();

    HWND box = child(window_, kPanelClass, "", WS_VISIBLE, 214, 232, 336, 44, 0, WS_EX_CONTROLPARENT);
    GroupBox1 = child(box, L"BUTTON", storedText(Id::TargetFolder), WS_VISIBLE | BS_GROUPBOX, 0, 0, 336, 44);
    Edit1 = child(box, L"EDIT", kDefaultTarget, WS_VISIBLE | ES_READONLY | ES_AUTOHSCROLL, 5, 16, 243, 21, 0,
                  WS_EX_CLIENTEDGE);
    Button1 = child(box, L"BUTTON", storedText(Id::Browse), WS_VISIBLE | WS_TABSTOP, 254, 13, 78, 25, kButton1);
    BtnDalej = child(window_, L"BUTTON", storedText(Id::Next), WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                     373, 282, 75, 24, kBtnDalej);
    BtnKoniec = child(window_, L"BUTTON", storedText(Id::Cancel), WS_VISIBLE | WS_TABSTOP, 472, 282, 75, 24,
                      kBtnKoniec);
    BtnOK = child(window_, L"BUTTON", storedText(Id::Ok), WS_TABSTOP, 472, 282, 75, 24, kBtnOK);
    setButtonPicture(BtnDalej, kNextArrows);
    setButtonPicture(BtnKoniec, kCancelCross);
    setButtonPicture(BtnOK, kOkCheck);
    FormCreate();
}

void TForm2::FormCreate() {
    setText(window_, installer::FileNameWithoutExt(win::utf8(win::modulePath(nullptr))));
    const auto list = installer::readFileList(resources_);
    packageVersion = list ? list->version : std::string();
}

void TForm2::show() {
    FormShow();
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    SetFocus(BtnDalej);
}

void TForm2::FormShow() { RG1Click(); }

HWND TForm2::control(installer::MessageId id) const {
    using Id = installer::MessageId;
    switch (id) {
        case Id::LanguageCaption: return RG1;
        case Id::LanguagePolish: return RG1Items[0];
        case Id::LanguageEnglish: return RG1Items[1];
        case Id::TargetFolder: return GroupBox1;
        case Id::Browse: return Button1;
        case Id::Next: return BtnDalej;
        case Id::Cancel: return BtnKoniec;
        default: return nullptr;
    }
}

// The language switch: the variant's welcome lines and texts, here and in the shortcut dialog.
void TForm2::RG1Click() {
    const installer::Variant* variant = installer::variantFor(rg1ItemIndex);
    if (!variant) return;
    const installer::LanguageTexts texts = installer::textsFor(*variant, packageVersion);
    memoLines_ = texts.welcomeLines;
    showMemoLines();
    // The gauge moves while the files are copied, which the memo then says in the same words.
    setAccessibleName(G1.handle(), installer::text(variant->language, installer::MessageId::Copying));
    for (const installer::ControlText& t : texts.mainWindow)
        if (HWND c = control(t.control)) setText(c, t.text);
    form3_.setTexts(texts.shortcutDialog);
}

void TForm2::clearMemo() {
    memoLines_.clear();
    SetWindowTextW(M1, L"");
}

void TForm2::appendMemoLine(const std::string& line) {
    memoLines_.push_back(line);
    showMemoLines();
}

// The memo lays its whole text out again whenever it is set: the welcome text goes in at once,
// not line by line.
void TForm2::showMemoLines() {
    std::string all;
    for (std::size_t i = 0; i < memoLines_.size(); ++i) all += (i ? "\r\n" : "") + memoLines_[i];
    setText(M1, all);
}

// In the panel's client area as it is at the window's DPI: the docked heights scale, M1 takes
// the rest to the pixel.
void TForm2::layoutPanel2() {
    const int dpi = dpiOf(Panel2);
    RECT client;
    GetClientRect(Panel2, &client);
    const int width = client.right;
    int bottom = client.bottom;
    if (GetWindowLongW(G1.handle(), GWL_STYLE) & WS_VISIBLE) {
        bottom -= installer::scaled(kGaugeHeight, dpi);
        MoveWindow(G1.handle(), 0, bottom, width, installer::scaled(kGaugeHeight, dpi), TRUE);
    }
    if (GetWindowLongW(Panel3, GWL_STYLE) & WS_VISIBLE) {
        bottom -= installer::scaled(kPanel3Height, dpi);
        MoveWindow(Panel3, 0, bottom, width, installer::scaled(kPanel3Height, dpi), TRUE);
    }
    MoveWindow(M1, 0, 0, width, bottom, TRUE);
}

void TForm2::Button1Click() {
    packageGuard_.awaitIntact();  // the folder chooser can make folders
    const std::string start = installer::browseStartFolder(
        text(Edit1), [&](const std::string& p) { return fs_.folderExists(p); }, win::GetSystemDir());
    wchar_t saved[MAX_PATH];
    const DWORD savedLength = GetCurrentDirectoryW(MAX_PATH, saved);
    SetCurrentDirectoryW(win::wide(start).c_str());
    const installer::Variant* variant = installer::variantFor(rg1ItemIndex);
    const MayCreate installable = [&](const std::string& folder) {
        return variant && installer::judgeFolder(*variant, resources_, fs_, folder).fault == installer::FolderFault::None;
    };
    if (const auto chosen = chooseFolder(window_, start, folders_, fs_, installable)) setText(Edit1, *chosen);
    if (savedLength > 0 && savedLength < MAX_PATH) SetCurrentDirectoryW(saved);
}

void TForm2::BtnKoniecClick() { DestroyWindow(window_); }
void TForm2::BtnOKClick() { DestroyWindow(window_); }

void TForm2::onCommand(int id, int code, HWND) {
    if (code != BN_CLICKED) return;
    switch (id) {
        case kBtnDalej:  // also Enter: Next while it can be pressed, then OK
            if (IsWindowEnabled(BtnDalej)) BtnDalejClick();
            else if (IsWindowVisible(BtnOK)) BtnOKClick();
            break;
        case kButton1:
            if (IsWindowEnabled(Button1)) Button1Click();
            break;
        case kBtnKoniec:  // also Escape: only while the button is there to press
            if (IsWindowVisible(BtnKoniec) && IsWindowEnabled(BtnKoniec)) BtnKoniecClick();
            break;
        case kBtnOK:
            BtnOKClick();
            break;
        case kRG1Polish:
        case kRG1English:
            // Disabled from the first Next on: a click queued behind it must not switch the run's texts.
            if (!IsWindowEnabled(RG1Items[id - kRG1Polish])) break;
            rg1ItemIndex = id - kRG1Polish;
            RG1Click();
            break;
    }
}

void TForm2::onClose() { DestroyWindow(window_); }

HBRUSH TForm2::onControlColour(HDC dc, HWND control) {
    if (control == M1) {
        SetTextColor(dc, kMemoText);
        SetBkColor(dc, kSkyBlue);
        return skyBrush();
    }
    if (control == Edit1) {
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return GetSysColorBrush(COLOR_BTNFACE);
    }
    return FormBase::onControlColour(dc, control);
}

LRESULT TForm2::onMessage(UINT message, WPARAM w, LPARAM l) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return FormBase::onMessage(message, w, l);
}

}  // namespace win
