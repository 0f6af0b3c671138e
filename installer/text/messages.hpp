// Every text the installer shows, by message id, in one table per language. UTF-8.
#pragma once

#include <string>

namespace installer {

enum class Language { Polish, English };

// One id per text. The controls the language switch sets are named by the id of their text.
enum class MessageId {
    // The main window.
    LanguageCaption,
    LanguagePolish,
    LanguageEnglish,
    TargetFolder,
    Browse,
    Next,
    Cancel,
    Ok,
    Welcome,      // the memo's lines before the version line, one per line end; a blank line is " "
    VersionLine,  // "{}" stands for the package version
    // The shortcut dialog.
    ShortcutCaption,
    ShortcutGroup,
    ShortcutDesktop,
    ShortcutStartMenu,
    Yes,
    No,
    YesKey,  // with the accelerator, for the platform's questions
    NoKey,
    // The installation run.
    Copying,
    Installed,
    CopyingFailed,
    CzechSwitchFailed,
    RegistryFailed,
    SetupFailed,
    Exit,
    FolderErrorOpening,
    FolderErrorClosing,
    FilesInUseOpening,  // before the names of the files a running program holds
    FilesInUseClosing,  // after them: what to do, with the box's buttons Retry and Cancel
    DamagedPackage,  // "{}" stands for the damaged file's name
    NotEnoughSpace,  // "{}": the drive, what the new files need, what is free
    AlreadyRunning,  // another setup is running on this machine
    // What failed, after the failure line of the memo; "{}" the file or value, then the system's text.
    WriteFailed,
    PlaceFailed,
    RenameFailed,  // "{}" from, "{}" to, "{}" the system's text
    LocaleValueFailed,
    LeftAsItWas,
    NotAllRestored,  // the rollback itself failed somewhere: the log names where
    LogLine,         // "{}" the log's path
    // The uninstaller: its question, its closing boxes and its quiet form's refusal.
    UninstallCaption,
    UninstallQuestion,      // "{}" the package version, "{}" the folder
    UninstallDone,
    UninstallKeptOpening,   // before the lines of what stayed
    KeptChanged,            // "{}" the file or value: changed since setup installed it
    KeptValueChanged,       // "{}" the locale value's name: it holds something else now
    KeptUnreadable,         // "{}" a file that could not be read to tell
    KeptNotInstalled,       // "{}" a file or folder setup did not install
    KeptNotEmpty,           // "{}" a folder that holds what stays
    KeptPointsElsewhere,    // "{}" a link that starts another program
    UninstallFailed,        // "{}" what could not be removed, "{}" the system's text
    UninstallLeftAsItWas,
    UninstallLogLine,       // "{}" the log's path
    RecordMissing,          // "{}" the folder
    RecordDamaged,          // "{}" the record's path
    UninstallAlreadyRunning,
    UnknownArgument,        // "{}" the argument
    // The licence dialogs.
    LicenceCaption,
    LicenceAccept,
    LicenceDecline,
    LicenceNext,
    LicenceCancel,
    LicenceQuestion,  // the radio group's name for screen readers: the question it asks
    // The platform: its error boxes and the folder chooser, in Polish whatever the variant.
    ErrorTitle,
    ChooserCaption,
    ChooserName,
    ChooserFolders,
    ChooserFiles,
    ChooserDrives,
    ConfirmCaption,
    CreateFolderQuestion,
    ChooserCannotCreate,  // an empty folder name confirmed in the chooser
    SystemError,          // "{}" the code in hexadecimal, where the system has no text for it
    OutOfMemory,          // the system's fatal-error box, when the program cannot go on
    InternalError,
};

// The text of a message in a language; "" where that language has no such text (a variant then
// never shows it).
const char* text(Language language, MessageId id);

// The platform's own texts are Polish whatever the language of the run.
inline const char* platformText(MessageId id) { return text(Language::Polish, id); }

}  // namespace installer
