// The installation run behind Next: its steps, the file steps of each variant, the result code
// and the report, apart from the window system.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "ports.hpp"

namespace setuprun {

inline constexpr int kPolishVariant = 0;
inline constexpr int kCzechVariant = 1;

// Install result codes: success, and the failure each later step leaves behind.
inline constexpr int kInstalled = 1;
inline constexpr int kCopyingFailed = -333;
inline constexpr int kCzechSwitchFailed = -444;
inline constexpr int kRegistryFailed = -222;

// The value that makes Holmar load its Czech resource module "Holmar.dll".
inline constexpr const char* kLocalesKey = "SOFTWARE\\Borland\\Locales";
inline constexpr const char* kLocaleData = "DLL";

// What the run asks of the main window. The Win32 TForm2 implements it.
class RunWindow {
public:
    virtual ~RunWindow() = default;
    virtual void disableLanguageSelector() = 0;                      // RG1
    virtual bool showLicence(int languageItem) = 0;                  // ShowLicenceDialog / ShowLicenceDialogE: true = modal result 6
    virtual void showFolderError(const std::string& message) = 0;    // error box, title "Błąd", OK
    virtual void clearMemo() = 0;
    virtual void appendMemoLine(const std::string& line) = 0;
    virtual void showGauge() = 0;
    virtual void showShortcutDialog() = 0;                           // Form3 modally; result unused
    virtual void enterInstalled() = 0;                               // Next, Browse disabled; Cancel hidden; OK shown
    virtual void enterFailed(const std::string& cancelCaption) = 0;  // Next, Browse disabled; BtnKoniec captioned
};

// Writes the payload into the folder with the gauge (InstallPayload bound to the program's resources).
using PayloadWriter = std::function<bool(const std::string& targetFolder)>;

// One program run's installation: BtnDalejClick's decisions. Holds the "extraction at most once" guard.
class InstallationRun {
public:
    InstallationRun(RunWindow& window, mytools::FileSystem& fs, mytools::Registry& registry, PayloadWriter writePayload);
    // Returns the install result code when the run reached the report, nothing when it ended
    // earlier (unknown language item, licence declined, folder error, or already run).
    std::optional<int> BtnDalejClick(int languageItem, const std::string& targetFolder);

private:
    RunWindow& window_;
    mytools::FileSystem& fs_;
    mytools::Registry& registry_;
    PayloadWriter writePayload_;
    bool extracted_ = false;  // set as the copying starts, so a nested click cannot start a second one
};

}  // namespace setuprun
