// The installation run behind Next: its steps, the variant's file steps, the result code and
// the report, apart from the window system.
#pragma once

#include <optional>
#include <string>

#include "ports.hpp"
#include "variant.hpp"

namespace setuprun {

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
    virtual void disableLanguageSelector() = 0;                            // RG1
    virtual bool showLicence(Licence which) = 0;                           // modally; true = modal result 6
    virtual void showFolderError(const std::string& message) = 0;          // error box, the platform's title, OK
    virtual void clearMemo() = 0;
    virtual void appendMemoLine(const std::string& line) = 0;
    virtual void showGauge() = 0;
    virtual mytools::Gauge& gauge() = 0;                                   // G1, which the payload steps
    virtual void showShortcutDialog(const std::string& targetFolder) = 0;  // Form3 modally; result unused
    virtual void enterInstalled() = 0;                               // Next, Browse disabled; Cancel hidden; OK shown
    virtual void enterFailed(const std::string& cancelCaption) = 0;  // Next, Browse disabled; BtnKoniec captioned
};

// One program run's installation: BtnDalejClick's decisions over the package's resources, the
// file system, the registry and the main window. Holds the "extraction at most once" guard.
class InstallationRun {
public:
    InstallationRun(const mytools::ResourceStore& resources, mytools::FileSystem& fs, mytools::Registry& registry,
                    RunWindow& window);
    // Returns the install result code when the run reached the report, nothing when it ended
    // earlier (licence declined, folder error, or already run).
    std::optional<int> BtnDalejClick(const Variant& variant, const std::string& targetFolder);

private:
    // The steps in their order; each is where a later rule of the run plugs in.
    bool folderReady(const Variant& variant, const std::string& targetFolder);
    int writePayload(const Variant& variant, const std::string& targetFolder);
    int carryOutFileSteps(const FileSteps& steps, const std::string& targetFolder, int resultCode);
    void report(const Variant& variant, const std::string& targetFolder, int resultCode);

    const mytools::ResourceStore& resources_;
    mytools::FileSystem& fs_;
    mytools::Registry& registry_;
    RunWindow& window_;
    bool extracted_ = false;  // set as the copying starts, so a nested click cannot start a second one
};

}  // namespace setuprun
