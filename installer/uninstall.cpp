// uninstall.exe: removes the installation whose folder it lies in, by the install record setup
// wrote there. Started in that folder, it runs itself from a copy in a folder of its own and
// ends with the copy's exit code; the copy asks (unless "/S"), removes all or nothing, says
// what happened, and has itself removed.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include "apps_entries.hpp"
#include "apps_entry.hpp"
#include "dll_search.hpp"
#include "file_log.hpp"
#include "file_system.hpp"
#include "paths.hpp"
#include "question_window.hpp"
#include "record_names.hpp"
#include "install_record.hpp"
#include "module_path.hpp"
#include "single_run.hpp"
#include "ui_kit.hpp"
#include "uninstall_command_line.hpp"
#include "uninstall_files.hpp"
#include "uninstall_texts.hpp"
#include "uninstaller_copy.hpp"
#include "user_settings.hpp"
#include "wide_text.hpp"
#include "window_classes.hpp"

namespace {

using installer::Language;
using installer::describe;
using installer::UninstallResult;

// The arguments after the program's name, as the system splits its command line.
std::vector<std::string> commandLineArguments() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> result;
    if (!arguments) return result;
    for (int i = 1; i < count; ++i) result.push_back(win::utf8(arguments[i]));
    LocalFree(arguments);
    return result;
}

std::string runTag() {
    return installer::runTagOf(GetCurrentProcessId() * 2654435761u ^ static_cast<unsigned long>(GetTickCount64()));
}

// The language of the installation in `folder`, for the boxes shown before its record is read
// for the run (English, the Czech variant's, where there is no readable record).
Language languageOf(const installer::FileSystem& fs, const std::string& folder) {
    const std::optional<std::string> text = fs.readFile(installer::pathInFolder(folder, installer::kRecordFileName));
    if (!text) return Language::English;
    const installer::RecordReading reading = installer::readRecord(*text);
    const auto* record = std::get_if<installer::InstallRecord>(&reading);
    return record ? installer::uninstallLanguage(record->variant) : Language::English;
}

// The closing box of a result: under the uninstaller's title when all went well, otherwise
// under the platform's error title, as setup's errors.
void showResult(Language language, const UninstallResult& result, const std::string& logPath) {
    const std::string message = installer::uninstallResultText(language, result, logPath);
    if (result.kind == UninstallResult::Kind::Removed)
        win::showInformation(nullptr, installer::uninstallTexts(language).caption, message);
    else
        win::showError(nullptr, message);
}

// The uninstallers' logs, one a run: the copy's, or the one in the folder's when it could not
// start the copy.
constexpr const char* kLogName = "HolmarUninstall";

// The uninstaller in the installation folder: everything happens in the copy, whose log tells
// the run. This one's lines are kept for a log of their own only when it could not start it.
int runInFolder(bool quiet) {
    const std::string folder = win::programFolder();
    const std::string tag = runTag();
    installer::KeptLines kept;
    kept.line("uninstall (" + win::utf8(win::modulePath(nullptr)) + ") for " + folder);
    const win::CopyOutcome outcome = win::runFromCopy(folder, quiet, tag, kept);
    if (const int* code = std::get_if<int>(&outcome)) return *code;
    win::FileLog log(kLogName);
    kept.copyTo(log);
    if (const auto* ended = std::get_if<win::CopyEndedUnreported>(&outcome)) return ended->exitCode;
    UninstallResult result;
    result.kind = UninstallResult::Kind::Failed;
    result.failure = std::get<installer::UninstallFailure>(outcome);
    log.note("nothing removed: could not start the copy, {}: {}", {result.failure.subject, describe(result.failure.error)});
    if (!quiet) {
        win::Win32FileSystem fs;
        showResult(languageOf(fs, folder), result, log.path());
    }
    return installer::exitCodeFor(result);
}

// The run itself, in the copy: its exit code, and the aside copies left to delete once the
// waiting uninstaller has ended.
struct CopyResult {
    int code;
    std::vector<std::string> asideLeft;
};

CopyResult runAsCopy(installer::FileSystem& fs, const std::string& folder, bool quiet, installer::RunLog& log) {
    // Until the run has the record: the language the boxes that come before it speak.
    Language language = Language::English;
    UninstallResult result;
    {
        // Never beside a setup or another uninstall: both write in the folder and its journals.
        const win::SingleRun singleRun;
        if (!singleRun.alone()) {
            log.line("not started: another setup or uninstall of Holmar runs");
            if (!quiet) win::showWarning(nullptr, installer::uninstallAlreadyRunningText(languageOf(fs, folder)));
            return {installer::kUninstallExitAlreadyRunning, {}};
        }
        log.line("uninstall of " + folder + " from the copy " + win::utf8(win::modulePath(nullptr)) +
                 (quiet ? ", quiet" : ""));
        win::Win32UninstallFiles files;
        win::Win32UserSettings settings;
        win::Win32AppsEntries apps;
        installer::UninstallPorts ports{fs, files, settings, apps};
        const installer::UninstallPlace place{folder, installer::uninstallJournalFolderFor(folder), runTag(),
                                              installer::appsEntryNameFor(folder),
                                              installer::pathInFolder(folder, installer::kUninstallerFileName)};

        installer::UninstallStart start = installer::prepareUninstall(ports, place, log);
        if (auto* ended = std::get_if<UninstallResult>(&start)) {
            result = std::move(*ended);
            language = languageOf(fs, folder);
        } else {
            const installer::InstallRecord& record = std::get<installer::InstallRecord>(start);
            language = installer::uninstallLanguage(record.variant);
            const installer::UninstallTexts texts = installer::uninstallTexts(language);
            if (!quiet && !win::askYesNo(nullptr, texts.confirmTitle,
                                         installer::uninstallQuestion(language, record.packageVersion, folder),
                                         texts.yes, texts.no)) {
                log.line("not removed: the question was answered No");
                return {installer::kUninstallExitDeclined, {}};
            }
            for (;;) {
                result = installer::runUninstall(ports, place, log);
                if (result.kind != UninstallResult::Kind::FilesInUse || quiet) break;
                if (!win::askRetry(nullptr, installer::uninstallResultText(language, result, log.path()))) break;
                log.line("retry: the files in use are looked at again");
            }
        }
        // The files-in-use box, answered Cancel, has said what there is to say.
        if (!quiet && result.kind != UninstallResult::Kind::FilesInUse) showResult(language, result, log.path());
    }
    return {installer::exitCodeFor(result), result.asideLeft};
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    win::searchSystemFolderOnly();  // first: no library from the program's folder after this
    // The folder the administrator started it from may be the one it removes.
    wchar_t system[MAX_PATH];
    if (GetSystemDirectoryW(system, MAX_PATH)) SetCurrentDirectoryW(system);

    const std::vector<std::string> arguments = commandLineArguments();
    const installer::UninstallCommandLine line = installer::parseUninstallCommandLine(arguments);
    if (!line.unknownArgument.empty()) {
        win::FileLog log(kLogName);
        log.note("nothing removed: unknown argument {}", {line.unknownArgument});
        // A box stops a deployment tool that asked for none.
        bool quietAsked = false;
        for (const std::string& a : arguments) quietAsked = quietAsked || a == "/S";
        if (!quietAsked) {
            win::Win32FileSystem fs;
            win::showError(nullptr, installer::unknownArgumentText(languageOf(fs, win::programFolder()), line.unknownArgument));
        }
        return installer::kUninstallExitUnknownArgument;
    }
    if (!line.copy) return runInFolder(line.quiet);

    win::WaitingUninstaller waiting(*line.copy);
    CoInitialize(nullptr);  // the shell's link object reads where the links point
    win::registerWindowClasses(instance);
    win::Win32FileSystem fs;
    win::FileLog log(kLogName);
    const CopyResult result = runAsCopy(fs, win::canonicalLongFolder(line.copy->folder), line.quiet, log);
    log.note("exit code {}", {std::to_string(result.code)});
    // The waiting uninstaller ends with the result; then its file, moved aside, can go.
    waiting.report(result.code);
    waiting.awaitEnd();
    for (const std::string& path : result.asideLeft) {
        if (installer::Outcome error = fs.deleteFile(path))
            log.note("could not delete {}: {}", {path, error->text});
        else
            log.note("deleted {}", {path});
    }
    win::removeCopyAtRestart(log);
    CoUninitialize();
    return result.code;
}
