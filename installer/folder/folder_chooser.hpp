// The decisions of the folder chooser that Browse opens: what it shows for the current
// folder, where a typed name leads, and when it must ask before creating a folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace installer {

class FolderSource {
public:
    virtual ~FolderSource() = default;
    virtual std::vector<std::string> subfolders(const std::string& folder) const = 0;  // names, sorted
    virtual std::vector<std::string> files(const std::string& folder) const = 0;       // names, sorted
    virtual std::vector<std::string> drives() const = 0;                               // "C:", "D:", ...
    virtual bool folderExists(const std::string& path) const = 0;
};

struct TreeLine {
    std::string label;
    std::string path;
    int depth;
};

struct Confirmation {
    enum Kind { Accept, AskToCreate, Refuse } kind;
    std::string path;     // the folder, for Accept and AskToCreate
    std::string message;  // for Refuse: the platform's text
};

class FolderChooser {
public:
    FolderChooser(const FolderSource& source, const std::string& startFolder);

    const std::string& current() const { return current_; }
    // "C:", or "\\server\share" for a folder on the network: the root "\x" is seen from.
    std::string drive() const;
    // The ancestors from the drive's root down to the current folder, then its sub-folders.
    std::vector<TreeLine> tree() const;
    std::vector<std::string> files() const { return source_.files(current_); }

    // Which line of tree() holds the current folder: where the selection of the tree rests.
    std::size_t currentLine(const std::vector<TreeLine>& lines) const;
    // Enter on a line of the tree: the folder the line opens, or nothing on the current
    // folder's own line, where Enter chooses it as OK does.
    std::optional<std::string> enterOn(const TreeLine& line) const;

    void open(const std::string& folder);  // a tree line or a drive's root
    void openDrive(const std::string& drive);

    // OK pressed with this text in the folder-name line: the folder it names, a relative name
    // seen from the current folder, with its "." and ".." parts resolved.
    Confirmation confirm(const std::string& typedName) const;

private:
    // The typed name as a path from a root: a drive's or a server's as it stands, "\x" on the
    // current drive, "C:x" in the current folder when that is on C: (at the root of another
    // drive), anything else in the current folder.
    std::string fromRoot(const std::string& name) const;

    const FolderSource& source_;
    std::string current_;
};

}  // namespace installer
