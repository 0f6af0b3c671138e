// Paths as the installer forms them: joining, folder parts, the canonical folder, the drive
// root, names compared as the system compares them, and the side names a run keeps files under.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace installer {

// The file name in a folder: one "\" between them, none added after a root that ends in one.
std::string pathInFolder(std::string_view folder, std::string_view name);

// Everything up to and including the last "\" or ":" (empty when there is none).
std::string folderPartOf(std::string_view path);
// What follows the last "\" or ":": the file name.
std::string_view namePartOf(std::string_view path);

// "C:" alone: the drive's current folder, not its root.
bool isBareDrive(std::string_view path);
// "C:\": the root of a drive, which keeps its separator.
bool isDriveRoot(std::string_view path);
// "\\server\share...": a network path.
bool isNetworkPath(std::string_view path);

// A folder without trailing separators, but a drive's root keeps its "\" ("C:" becomes "C:\"):
// the one form every file, value and link is named from.
std::string canonicalFolder(std::string_view folder);

// The root a canonical folder lies on: "C:" for a drive, "\\server\share" for a network path;
// what the free-space box names.
std::string driveOf(std::string_view folder);

// Names are compared without regard to case, as the system and the resources compare them.
std::string upperAscii(std::string_view text);

// How many UTF-16 units the wide API takes for a UTF-8 text: MAX_PATH counts those, not bytes.
std::size_t wideLength(std::string_view utf8);

// A run's own tag: eight hexadecimal digits that make its side names its own, so that a run
// never takes the file of another.
inline constexpr std::size_t kRunTagChars = 8;
std::string runTagOf(unsigned long value);

// The names a run keeps a file under beside it in the same folder, so that putting it in place
// or back is one rename on one volume: the new bytes while they are written, and the old file
// while the new one takes its place. Both are the name and kSideNameChars more.
inline constexpr std::size_t kSideNameChars = 1 + kRunTagChars + 5;
std::string stagedNameFor(std::string_view fileName, std::string_view runTag);  // "NAME.TAG.new~"
std::string backupNameFor(std::string_view fileName, std::string_view runTag);  // "NAME.TAG.old~"
// The run's journal, in the target folder: what it does there, so that the next run can undo
// what a run that was stopped left behind.
std::string journalNameFor(std::string_view runTag);  // "~setup.TAG.journal"
inline constexpr std::string_view kJournalPrefix = "~setup.";
inline constexpr std::string_view kJournalSuffix = ".journal";

}  // namespace installer
