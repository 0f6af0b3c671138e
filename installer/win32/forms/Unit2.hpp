// Unit2: the main window Form2 with its handlers: picture strip, welcome text, target folder
// with Browse, and the Next, Cancel and OK buttons.
#pragma once

#include <string>
#include <vector>

#include "folder_chooser.hpp"
#include "install_run.hpp"
#include "Licencja.hpp"
#include "Unit3.hpp"
#include "form_base.hpp"
#include "gauge.hpp"
#include "package_guard.hpp"

namespace win {

// The run behind Next asks the window for what it shows (installer::RunWindow, in Unit2_run.cpp).
class TForm2 : public FormBase, public installer::RunWindow {
public:
    enum {
        kBtnDalej = IDOK,  // Enter presses Next
        kBtnKoniec = IDCANCEL,  // Escape presses Cancel
        kBtnOK = 3,
        kButton1 = 10,
        kRG1Polish = 20,
        kRG1English = 21,
    };
    inline static const std::string kDefaultTarget = installer::kDefaultFolder;

    // The window over the program's resources, the file system (which Browse also shows) and the
    // registry, with the dialogs it shows: the shortcut dialog and the licence dialog of each
    // licence, in the order of installer::Licence; the run records the installation with
    // `sources`. Nothing is written before the package guard has found the package intact.
    TForm2(const installer::ResourceStore& resources, installer::FileSystem& fs, const installer::FolderSource& folders,
           installer::Registry& registry, std::optional<installer::RecordSources> sources, TForm3& shortcutDialog, LicenceDialog& polishLicence,
           LicenceDialog& englishLicence, win::PackageGuard& packageGuard, installer::RunLog& log,
           const std::string& runTag);

    void create();  // runs FormCreate
    void show();                          // runs FormShow, then shows the window

    // Handlers.
    void FormCreate();
    void FormShow();
    void RG1Click();
    void Button1Click();
    void BtnDalejClick();
    void BtnKoniecClick();
    void BtnOKClick();

    // What the installation run asks of the window.
    void disableLanguageSelector() override;
    void enterRunning() override;
    void enterReady() override;
    bool showLicence(installer::Licence which) override;
    void showFolderError(const std::string& message) override;
    bool askRetryFilesInUse(const std::string& message) override;
    bool askRetryNotEnoughSpace(const std::string& message) override;
    void clearMemo() override;
    void appendMemoLine(const std::string& line) override;
    void showGauge() override;
    installer::Gauge& gauge() override { return G1; }
    void showShortcutDialog(const std::string& targetFolder) override;
    void enterInstalled() override;
    void enterFailed(const std::string& cancelCaption) override;

    HWND Image2 = nullptr, Panel1 = nullptr, Panel2 = nullptr, M1 = nullptr, Panel3 = nullptr, RG1 = nullptr,
         RG1Items[2] = {}, GroupBox1 = nullptr, Edit1 = nullptr, Button1 = nullptr, BtnDalej = nullptr,
         BtnKoniec = nullptr, BtnOK = nullptr;
    GaugeControl G1;
    static constexpr int kPresetItem = installer::kCzechItem;  // English texts, the Czech variant
    int rg1ItemIndex = kPresetItem;  // the language item
    std::string packageVersion;

protected:
    LRESULT onMessage(UINT message, WPARAM w, LPARAM l) override;
    void onCommand(int id, int code, HWND control) override;
    void onClose() override;
    HBRUSH onControlColour(HDC dc, HWND control) override;
    void onDpiChanged() override { layoutPanel2(); }

private:
    void layoutPanel2();  // hidden controls take no room: M1 fills what G1 and Panel3 leave
    void showControl(HWND control, bool visible);
    void showMemoLines();
    HWND control(installer::MessageId id) const;

    const installer::ResourceStore& resources_;
    installer::FileSystem& fs_;
    const installer::FolderSource& folders_;
    TForm3& form3_;
    LicenceDialog* licences_[2];
    win::PackageGuard& packageGuard_;
    installer::InstallationRun run_;
    std::vector<std::string> memoLines_;
    HBITMAP sidePicture_ = nullptr;
};

}  // namespace win
