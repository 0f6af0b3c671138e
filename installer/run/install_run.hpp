// The installation run behind Next: its steps, the variant's file steps, the result code and
// the report, apart from the window system.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "MyTools.hpp"
#include "install_transaction.hpp"
#include "ports.hpp"
#include "run_log.hpp"
#include "run_record.hpp"
#include "target_folder.hpp"
#include "variant.hpp"

namespace installer {

// Install result codes: success, and the step that failed.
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
    // From the press on, Next and Browse take no press: the licence, the boxes and the shortcut
    // dialog run message loops of their own, which would hand a queued press to the window.
    virtual void enterRunning() = 0;
    virtual void enterReady() = 0;  // the run ended before the copying: Next and Browse as at start-up
    virtual bool showLicence(Licence which) = 0;                           // modally; true = modal result 6
    virtual void showFolderError(const std::string& message) = 0;          // error box, the platform's title, OK
    // The box naming the files a running program holds: the platform's title, warning icon,
    // Retry and Cancel. True for Retry.
    virtual bool askRetryFilesInUse(const std::string& message) = 0;
    // The box saying the drive has too little room, as the files-in-use box. True for Retry.
    virtual bool askRetryNotEnoughSpace(const std::string& message) = 0;
    virtual void clearMemo() = 0;
    virtual void appendMemoLine(const std::string& line) = 0;
    virtual void showGauge() = 0;
    virtual installer::Gauge& gauge() = 0;                                   // G1, which the payload steps
    virtual void showShortcutDialog(const std::string& targetFolder) = 0;  // Form3 modally; result unused
    virtual void enterInstalled() = 0;                               // Next, Browse disabled; Cancel hidden; OK shown
    virtual void enterFailed(const std::string& cancelCaption) = 0;  // Next, Browse disabled; BtnKoniec captioned
};

// The target-folder rule over the package's names and the variant's renames: the one judgement
// of a folder, for the run and for Browse, which makes no folder that the run would refuse.
installer::FolderVerdict judgeFolder(const Variant& variant, const installer::ResourceStore& resources,
                                   const installer::FileSystem& fs, const std::string& typedFolder);

// The files-in-use box's message: the variant's opening line, the names one a line, its
// closing line; lines end with CR LF.
std::string filesInUseMessage(installer::Language language, const std::vector<std::string>& names);

// One program run's installation: BtnDalejClick's decisions over the package's resources, the
// file system, the registry and the main window. Holds the "at most one run" guard.
class InstallationRun {
public:
    // runTag: unique to this program run (runTagOf), so that its side files are its own; the
    // log gets every step. sources: what the install record and the Apps & features entry are
    // made with beside the package; without them the run writes neither (setup.exe, until the
    // package carries the uninstaller they are for).
    InstallationRun(const installer::ResourceStore& resources, installer::FileSystem& fs, installer::Registry& registry,
                    std::optional<RecordSources> sources, RunWindow& window, RunLog& log, std::string runTag);
    // typedFolder: the target folder as the edit box shows it. Everything is installed, or on a
    // failure everything is put back as it was. Returns the install result code
    // when the run reached the report, nothing when it ended earlier (licence declined, folder
    // error, files in use cancelled) or did not start (a run is under way or has been).
    std::optional<int> BtnDalejClick(const Variant& variant, const std::string& typedFolder);

private:
    // The steps in their order; each is where a later rule of the run plugs in. From the folder
    // on, the run names every file by the canonical folder that folderReady gives.
    std::optional<std::string> folderReady(const Variant& variant, const std::string& typedFolder,
                                           const std::vector<std::string>& written);
    bool filesFree(const Variant& variant, const std::string& folder, const std::vector<std::string>& written);
    bool roomForFiles(const Variant& variant, const std::string& folder, const std::vector<std::string>& written);
    // list and failure: what checkedFileList gave.
    int install(const Variant& variant, const std::string& folder, const std::optional<FileList>& list,
                std::optional<StepFailure> failure);
    void report(const Variant& variant, const std::string& folder, int resultCode);
    void reportFailure(const Variant& variant, int resultCode, const StepFailure& failure, bool restored);

    const installer::ResourceStore& resources_;
    installer::FileSystem& fs_;
    installer::Registry& registry_;
    std::optional<RecordSources> sources_;  // none: no record and no Apps & features entry
    RunWindow& window_;
    RunLog& log_;
    const std::string runTag_;
    // A press while a run is under way (its dialogs and boxes run message loops that may hand
    // one over) or after one copied is refused: the payload is written at most once.
    bool running_ = false;
    bool extracted_ = false;
};

}  // namespace installer
