// A machine as setup left it, for the uninstall run's tests: the folder with its files and the
// record, the recorded user's locale value and links, the Apps & features entry; and a
// snapshot of all of it to compare with afterwards.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "install_record.hpp"
#include "uninstall_fakes.hpp"
#include "uninstall_run.hpp"

namespace fakes {

// These values tie the fakes together: the user recorded at setup is the one whose registry values
// and shell folders the machine holds.
inline const std::string kSid = "S-1-5-21-1-2-3-1001";
inline const std::string kLocalesKey = "SOFTWARE\\Borland\\Locales";
inline const std::string kFolder = "C:\\Program Files\\Holmar";
// Used in three roles: the path of the program file, the name of the value under kLocalesKey, and
// the target of both links.
inline const std::string kProgram = "C:\\Program Files\\Holmar\\Holmar.exe";
inline const std::string kDesktopLink = "C:\\Users\\Jan\\Desktop\\Holmar.lnk";
inline const std::string kGroup = "C:\\Users\\Jan\\Start Menu\\Programs\\Morva";
inline const std::string kStartMenuLink = "C:\\Users\\Jan\\Start Menu\\Programs\\Morva\\Holmar.lnk";
// Must match the tag and the parent folder given in Machine::place. It lies beside the
// installation folder, not in it, so it does not keep that folder from being removed.
inline const std::string kJournal = "C:\\Program Files\\~uninstall.0000abcd.journal";

// Has to agree with what Machine sets up: size 3 is the length of "exe", "dll" and "hlp", and the
// digests are those that digestOf gives for these bytes. Change one side alone and the file counts
// as changed and is kept.
inline installer::InstallRecord installedRecord() {
    return {1,
            "Holmar",
            "1.05.000",
            installer::RecordedVariant::Czech,
            kFolder,
            {{"Holmar.exe", 3, std::string(64, '1')}, {"Halvery.dll", 3, std::string(64, '2')},
             {"help\\Holmar.hlp", 3, std::string(64, '3')}},
            installer::RecordedLocaleValue{kLocalesKey, kProgram, "CZ"},
            {kSid, "Jan"}};
}

// What the tests compare: every file with its bytes, every folder, every value, every entry.
struct Snapshot {
    std::map<std::string, std::vector<std::uint8_t>> files;
    std::set<std::string> folders;
    // Keyed by user, then registry key, then value name; the innermost string is the data.
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> values;
    std::map<std::string, installer::AppsEntryValues> entries;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// Members are initialised in the order they are declared, so fs must stand before files, and all
// four fakes before the ports built from them.
struct Machine {
    FileSystem fs;
    UninstallFiles files{fs};
    UserSettings settings;
    AppsEntries apps;
    Log log;
    installer::UninstallPorts ports{fs, files, settings, apps};
    // The tag 0000abcd goes into the names of the journal and of the files moved aside. "Holmar"
    // is the key of the entry in apps.entries. Tests change runTag to act as a later run.
    installer::UninstallPlace place{kFolder, "C:\\Program Files", "0000abcd", "Holmar", ""};

    Machine() {
        fs.folders = {"C:", "C:\\Program Files", kFolder, kFolder + "\\help", "C:\\Users", "C:\\Users\\Jan",
                      "C:\\Users\\Jan\\Desktop", "C:\\Users\\Jan\\Start Menu", "C:\\Users\\Jan\\Start Menu\\Programs",
                      kGroup};
        fs.files = {{kProgram, bytes("exe")},
                    {kFolder + "\\Halvery.dll", bytes("dll")},
                    {kFolder + "\\help\\Holmar.hlp", bytes("hlp")},
                    {kFolder + "\\~install.record", bytes(installer::recordText(installedRecord()))},
                    {kDesktopLink, bytes("link")},
                    {kStartMenuLink, bytes("link")}};
        // Digests are looked up by content, not by path, so a file with other bytes no longer
        // matches its record.
        files.digestOf = {{"exe", std::string(64, '1')}, {"dll", std::string(64, '2')}, {"hlp", std::string(64, '3')}};
        // A link is held twice: its bytes in fs.files, its target here.
        files.links = {{kDesktopLink, kProgram}, {kStartMenuLink, kProgram}};
        // Equal to the recorded data; with any other text the value would be kept as changed.
        settings.values[kSid][kLocalesKey][kProgram] = "CZ";
        settings.shellFolders = {{{kSid, installer::ShellFolder::Desktop}, "C:\\Users\\Jan\\Desktop"},
                                 {{kSid, installer::ShellFolder::Programs}, "C:\\Users\\Jan\\Start Menu\\Programs"}};
        apps.entries["Holmar"] = {{"DisplayName", installer::AppsEntryValue::Type::String, "Holmar", 0},
                                  {"DisplayVersion", installer::AppsEntryValue::Type::String, "1.05.000", 0},
                                  {"NoModify", installer::AppsEntryValue::Type::Dword, "", 1}};
    }

    // Copies the containers, so a snapshot taken before a run is not touched by it.
    Snapshot snapshot() const { return {fs.files, fs.folders, settings.values, apps.entries}; }
    installer::UninstallResult run() { return installer::runUninstall(ports, place, log); }
};

}  // namespace fakes
