// setup.exe: the installer. Start-up builds the system adapters, the one set the windows and
// the installation run share, wires the windows to them and to each other, makes the windows
// in their order (the language switch hands the shortcut dialog its texts, so all exist before
// the main window shows) and runs the message loop until the main window closes. A setup
// started while another runs on the machine says so and ends before it makes or writes anything.
#include <windows.h>
#include <objbase.h>

#include "LicencjaEn.hpp"
#include "LicencjaPl.hpp"
#include "Unit2.hpp"
#include "Unit3.hpp"
#include "apps_entries.hpp"
#include "dll_search.hpp"
#include "file_log.hpp"
#include "dialog_keys.hpp"
#include "file_system.hpp"
#include "local_clock.hpp"
#include "module_path.hpp"
#include "MyTools.hpp"
#include "paths.hpp"
#include "wide_text.hpp"
#include "module_resources.hpp"
#include "package_guard.hpp"
#include "package_texts.hpp"
#include "read_resources.hpp"
#include "registry.hpp"
#include "session_users.hpp"
#include "sha256_digester.hpp"
#include "shell_links.hpp"
#include "single_run.hpp"
#include "ui_kit.hpp"
#include "uninstall_files.hpp"
#include "uninstall_transaction.hpp"
#include "user_settings.hpp"
#include "variant.hpp"
#include "window_classes.hpp"

namespace {

#ifdef SETUP_TEST_PRESET_ITEM
// Only in a test build of the Polish variant: the same program preset to the other item.
constexpr int kPresetItem = SETUP_TEST_PRESET_ITEM;
#else
constexpr int kPresetItem = win::TForm2::kPresetItem;
#endif

// This program run's own tag for the files it keeps beside the installed ones: the process id
// keeps two runs at one moment apart, the time two runs of one process id.
std::string runTag() {
    return installer::runTagOf(GetCurrentProcessId() * 2654435761u ^ static_cast<unsigned long>(GetTickCount64()));
}

// What the log opens with: which setup, on which system, writing whose settings.
void logStart(installer::RunLog& log, HINSTANCE instance, const installer::ResourceStore& resources,
              const win::SettingsUser& user) {
    const std::optional<installer::FileList> list = installer::readFileList(resources);
    log.line(std::string("setup ") + SETUP_FILE_VERSION + " (" + win::utf8(win::modulePath(instance)) +
             "), package version " + (list ? list->version : "unknown"));
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    // The version the system tells a program of its manifest's generation; enough for the log.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    if (GetVersionExW(&version))
        log.line("system: Windows " + std::to_string(version.dwMajorVersion) + "." +
                 std::to_string(version.dwMinorVersion) + " build " + std::to_string(version.dwBuildNumber));
#pragma GCC diagnostic pop
    log.line(std::string("settings written for: ") + (user.isInteractiveUser() ? "the user at the screen (another account elevated this program)" : "the user running setup"));
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    win::searchSystemFolderOnly();  // first: no library from the program's folder after this
    // Before anything is made or written (the log is a file): a second setup would write into
    // the folder the running one writes.
    const win::SingleRun singleRun;
    if (!singleRun.alone()) {
        win::showWarning(nullptr,
                         installer::text(installer::boxLanguage(kPresetItem), installer::MessageId::AlreadyRunning));
        return installer::kAlreadyRunningExitCode;
    }
    CoInitialize(nullptr);  // the shell-link object of the shortcut dialog needs COM on this thread
    win::registerWindowClasses(instance);

    const win::ModuleResources resources(instance);  // the package: the file list and the payload
    win::Win32FileSystem fs;
    // The locale value and the links belong to the user at the screen, also when an
    // administrator's credentials elevated this program under another account.
    const win::SettingsUser user = win::SettingsUser::choose();
    win::FileLog log;
    logStart(log, instance, resources, user);
    if (singleRun.sessionOnly())
        log.line("one setup at a time: only in this session (this account may not create global objects)");
    win::Win32Registry registry(user.root());
    win::Win32Shell shell(user.token());

    win::TForm3 Form3(shell, registry, fs, log);
    win::TFormLicencja FormLicencja;
    win::TFormLicencjaE FormLicencjaE;
    win::PackageGuard packageGuard;
    // What the install record and the Apps & features entry are made of. The uninstaller is a
    // resource the package check vouches for; a setup without it records nothing, as an entry
    // whose uninstaller is missing would promise what nothing does (the check refuses such a
    // package before anything is written anyway).
    win::Sha256Digester digester;
    win::LocalClock clock;
    win::Win32UninstallFiles uninstallFiles;
    win::Win32UserSettings userSettings;
    win::Win32AppsEntries appsEntries;
    installer::StoppedUninstallsUndo stoppedUninstalls({fs, uninstallFiles, userSettings, appsEntries}, log);
    std::optional<installer::RecordSources> sources;
    if (const std::optional<installer::Bytes> uninstaller = win::resourceBytes(instance, installer::kUninstaller))
        sources.emplace(installer::RecordSources{digester, clock, user.account(), *uninstaller, stoppedUninstalls});
    else
        log.line("no uninstaller in this program: no install record and no Apps & features entry");
    win::TForm2 Form2(resources, fs, fs, registry, sources, Form3, FormLicencja, FormLicencjaE, packageGuard, log,
                      runTag());
    Form2.rg1ItemIndex = kPresetItem;
    Form2.create();
    Form3.create(Form2.handle());
    FormLicencja.create(Form2.handle());
    FormLicencjaE.create(Form2.handle());
    Form2.show();
    // Only once the window is drawn: the check of a large package would otherwise take the
    // processor from the window's start, while the user reading the welcome text leaves it idle.
    // Next waits for its end.
    packageGuard.start(Form2.rg1ItemIndex);

    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (!win::dialogKeys(msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    CoUninitialize();
    return 0;
}
