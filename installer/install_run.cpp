// BtnDalejClick's steps: folder, licence, payload, the file steps of the variant, the report.
#include "install_run.hpp"

#include <utility>
#include <vector>

#include "MyTools.hpp"
#include "run_texts.hpp"

namespace setuprun {
namespace {

struct Rename {
    const char* from;
    const char* to;
};

// What a variant does in the folder after the payload: leftovers of earlier installations go
// first, so the renames below find their destinations free.
struct FileSteps {
    std::vector<const char*> deletions;
    std::vector<Rename> renames;  // each failure gives -444
    bool writesLocale;            // a failure gives -222
};

const FileSteps kPolishSteps{
    {"212.XXX", "Karvost.dll", "Q51_server.e", "Karvost.e", "Morlind8.e", "Karvoste.hlp", "Karvoste.cnt",
     "Holmar.dll", "Holmar.e", "Halvery.e", "Holmare.hlp", "Holmare.cnt"},
    {},
    false,
};

const FileSteps kCzechSteps{
    {"211.XXX", "Holmar.dll", "Halvery.dll"},
    {{"Holmar.cz", "Holmar.dll"}, {"Halvery.cz", "Halvery.dll"}},
    true,
};

std::string inFolder(const std::string& folder, const char* name) { return folder + "\\" + name; }

// Each failing step overwrites the code, so it names the last step that failed.
int carryOut(const FileSteps& steps, mytools::FileSystem& fs, mytools::Registry& registry,
             const std::string& folder, int resultCode) {
    for (const char* name : steps.deletions) fs.deleteFile(inFolder(folder, name));  // a failure shows in a rename
    for (const Rename& r : steps.renames)
        if (!fs.renameFile(inFolder(folder, r.from), inFolder(folder, r.to))) resultCode = kCzechSwitchFailed;
    if (steps.writesLocale &&
        !mytools::WriteRegistryString(registry, kLocalesKey, inFolder(folder, mytools::kProgramFileName), kLocaleData))
        resultCode = kRegistryFailed;
    return resultCode;
}

void appendBlankLines(RunWindow& window) {
    for (int i = 0; i < 4; ++i) window.appendMemoLine(" ");
}

}  // namespace

InstallationRun::InstallationRun(RunWindow& window, mytools::FileSystem& fs, mytools::Registry& registry,
                                 PayloadWriter writePayload)
    : window_(window), fs_(fs), registry_(registry), writePayload_(std::move(writePayload)) {}

std::optional<int> InstallationRun::BtnDalejClick(int languageItem, const std::string& targetFolder) {
    if (extracted_) return std::nullopt;
    int resultCode = kCopyingFailed;
    window_.disableLanguageSelector();
    // Made before the licence on purpose: a declined licence leaves the new folder behind.
    if (!fs_.folderExists(targetFolder)) mytools::ForceDirectories(fs_, targetFolder);

    const RunTexts* texts = runTextsFor(languageItem);
    if (!texts) return std::nullopt;
    const FileSteps& steps = languageItem == kPolishVariant ? kPolishSteps : kCzechSteps;

    if (!window_.showLicence(languageItem)) return std::nullopt;
    if (!fs_.folderExists(targetFolder)) {
        window_.showFolderError(folderErrorMessage(*texts, targetFolder));
        return std::nullopt;
    }

    extracted_ = true;
    window_.clearMemo();
    appendBlankLines(window_);
    window_.appendMemoLine(texts->copying);
    window_.showGauge();
    if (writePayload_(targetFolder)) resultCode = kInstalled;
    resultCode = carryOut(steps, fs_, registry_, targetFolder, resultCode);

    if (resultCode > 0) {
        window_.clearMemo();
        appendBlankLines(window_);
        window_.appendMemoLine(texts->success);
        window_.showShortcutDialog();
        window_.enterInstalled();
    } else {
        window_.appendMemoLine(failureLine(*texts, resultCode));
        window_.appendMemoLine(texts->closing);
        window_.enterFailed(texts->cancelCaption);
    }
    return resultCode;
}

}  // namespace setuprun
