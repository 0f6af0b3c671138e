#include "folder_dialog.hpp"

#include <algorithm>
#include <vector>

#include "MyToolsWin32.hpp"
#include "folder_chooser.hpp"
#include "form_base.hpp"
#include "ui_kit.hpp"

namespace ui {

namespace {

// The folders and files of the real file system, for the chooser's decisions.
class DiskFolders : public wizard::FolderSource {
public:
    std::vector<std::string> subfolders(const std::string& folder) const override { return list(folder, true); }
    std::vector<std::string> files(const std::string& folder) const override { return list(folder, false); }
    std::vector<std::string> drives() const override {
        std::vector<std::string> found;
        const DWORD mask = GetLogicalDrives();
        for (int i = 0; i < 26; ++i)
            if (mask & (1u << i)) found.push_back(std::string(1, char('A' + i)) + ":");
        return found;
    }
    bool folderExists(const std::string& path) const override {
        const DWORD a = GetFileAttributesW(wide(path).c_str());
        return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
    }

private:
    static std::vector<std::string> list(const std::string& folder, bool folders) {
        std::vector<std::string> names;
        WIN32_FIND_DATAW found;
        const std::string pattern = (folder.back() == '\\' ? folder : folder + "\\") + "*";
        HANDLE h = FindFirstFileW(wide(pattern).c_str(), &found);
        if (h == INVALID_HANDLE_VALUE) return names;
        do {
            const std::string name = utf8(found.cFileName);
            const bool isFolder = found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
            if (name != "." && name != ".." && isFolder == folders) names.push_back(name);
        } while (FindNextFileW(h, &found));
        FindClose(h);
        std::sort(names.begin(), names.end());
        return names;
    }
};

class FolderWindow : public FormBase {
public:
    enum { kName = 301, kTree = 302, kFiles = 303, kDrives = 304 };
    FolderWindow(const DiskFolders& disk, const std::string& start) : chooser_(disk, start), disk_(disk) {}

    std::optional<std::string> run(HWND owner) {
        createForm("Wybierz folder", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 424, 246, owner);
        child(window_, L"STATIC", "&Nazwa folderu:", WS_VISIBLE, 8, 8, 200, 14);
        name_ = child(window_, L"EDIT", "", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 8, 24, 300, 21, kName,
                      WS_EX_CLIENTEDGE);
        child(window_, L"STATIC", "&Foldery:", WS_VISIBLE, 8, 52, 150, 14);
        tree_ = child(window_, L"LISTBOX", "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, 8, 68, 150, 140,
                      kTree, WS_EX_CLIENTEDGE);
        child(window_, L"STATIC", "&Pliki: (*.*)", WS_VISIBLE, 166, 52, 142, 14);
        files_ = child(window_, L"LISTBOX", "", WS_VISIBLE | WS_DISABLED | WS_VSCROLL, 166, 68, 142, 140, kFiles,
                       WS_EX_CLIENTEDGE);
        child(window_, L"STATIC", "Dyski:", WS_VISIBLE, 8, 212, 50, 14);
        drives_ = child(window_, L"COMBOBOX", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 60, 210, 98,
                        200, kDrives);
        child(window_, L"BUTTON", "OK", WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 330, 24, 86, 25, IDOK);
        child(window_, L"BUTTON", "Anuluj", WS_VISIBLE | WS_TABSTOP, 330, 56, 86, 25, IDCANCEL);
        for (const std::string& d : disk_.drives())
            SendMessageW(drives_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(d).c_str()));
        refresh();
        SetFocus(name_);
        showModal(window_);
        DestroyWindow(window_);
        return chosen_;
    }

protected:
    void onCommand(int id, int code, HWND) override {
        if (id == kTree && code == LBN_DBLCLK) {
            const LRESULT i = SendMessageW(tree_, LB_GETCURSEL, 0, 0);
            if (i >= 0 && i < LRESULT(lines_.size())) chooser_.open(lines_[i].path);
            refresh();
        } else if (id == kDrives && code == CBN_SELCHANGE) {
            chooser_.openDrive(text(drives_));
            refresh();
        } else if (id == IDOK) {
            ok();
        } else if (id == IDCANCEL) {
            setModalResult(window_, IDCANCEL);
        }
    }
    void onClose() override { setModalResult(window_, IDCANCEL); }

private:
    void refresh() {
        lines_ = chooser_.tree();
        SendMessageW(tree_, LB_RESETCONTENT, 0, 0);
        for (const auto& line : lines_) {
            const std::string label = std::string(std::size_t(line.depth) * 2, ' ') + line.label;
            SendMessageW(tree_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(label).c_str()));
        }
        SendMessageW(files_, LB_RESETCONTENT, 0, 0);
        for (const std::string& f : chooser_.files())
            SendMessageW(files_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide(f).c_str()));
        SendMessageW(drives_, CB_SELECTSTRING, WPARAM(-1), reinterpret_cast<LPARAM>(wide(chooser_.drive()).c_str()));
        setText(name_, chooser_.current());
    }

    void ok() {
        const wizard::Confirmation c = chooser_.confirm(text(name_));
        if (c.kind == wizard::Confirmation::Refuse) {
            MessageBoxW(window_, wide(c.message).c_str(), L"Błąd", MB_OK | MB_ICONERROR);
            setModalResult(window_, IDCANCEL);
            return;
        }
        if (c.kind == wizard::Confirmation::AskToCreate) {
            if (!askYesNo(window_, "Potwierdź", "Wybrany folder nie istnieje. Utworzyć go?", "&Tak", "&Nie")) return;
            mytools::Win32FileSystem fs;
            mytools::ForceDirectories(fs, c.path);  // taken even if this fails: Next tries again
        }
        chosen_ = c.path;
        setModalResult(window_, IDOK);
    }

    wizard::FolderChooser chooser_;
    const DiskFolders& disk_;
    std::vector<wizard::TreeLine> lines_;
    std::optional<std::string> chosen_;
    HWND name_ = nullptr, tree_ = nullptr, files_ = nullptr, drives_ = nullptr;
};

class QuestionWindow : public FormBase {
public:
    bool run(HWND owner, const std::string& title, const std::string& question, const std::string& yes,
             const std::string& no) {
        createForm(title, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 300, 92, owner);
        HWND icon = child(window_, L"STATIC", "", WS_VISIBLE | SS_ICON, 12, 12, 32, 32);
        SendMessageW(icon, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, IDI_QUESTION)), 0);
        child(window_, L"STATIC", question, WS_VISIBLE, 56, 18, 236, 30);
        HWND yesButton = child(window_, L"BUTTON", yes, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 66, 58, 75, 25, IDYES);
        child(window_, L"BUTTON", no, WS_VISIBLE | WS_TABSTOP, 158, 58, 75, 25, IDNO);
        SetFocus(yesButton);
        const int result = showModal(window_);
        DestroyWindow(window_);
        return result == IDYES;
    }

protected:
    void onCommand(int id, int, HWND) override {
        if (id == IDYES || id == IDOK) setModalResult(window_, IDYES);
        else if (id == IDNO || id == IDCANCEL) setModalResult(window_, IDNO);
    }
    void onClose() override { setModalResult(window_, IDNO); }
};

}  // namespace

std::optional<std::string> chooseFolder(HWND owner, const std::string& startFolder) {
    const DiskFolders disk;
    FolderWindow window(disk, startFolder);
    return window.run(owner);
}

bool askYesNo(HWND owner, const std::string& title, const std::string& question, const std::string& yes,
              const std::string& no) {
    QuestionWindow window;
    return window.run(owner, title, question, yes, no);
}

}  // namespace ui
