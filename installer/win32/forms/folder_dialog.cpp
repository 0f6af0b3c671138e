// The folder chooser's window over its portable decisions and the file system it is given.
#include "folder_dialog.hpp"

#include <vector>

#include "MyTools.hpp"
#include "wizard_texts.hpp"
#include "form_base.hpp"
#include "question_window.hpp"
#include "ui_kit.hpp"
#include "wide_text.hpp"

namespace win {

namespace {

class FolderWindow : public FormBase {
public:
    enum { kName = 301, kTree = 302, kFiles = 303, kDrives = 304 };
    FolderWindow(const std::string& start, const installer::FolderSource& folders, installer::FileSystem& fs,
                 const MayCreate& mayCreate)
        : folders_(folders), fs_(fs), mayCreate_(mayCreate), chooser_(folders, start) {}

    std::optional<std::string> run(HWND owner) {
        const installer::ChooserTexts says = installer::chooserTexts();
        createForm(says.caption, WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 424, 246,
                   owner, IDOK);
        child(window_, L"STATIC", says.nameLabel, WS_VISIBLE, 8, 8, 200, 14);
        name_ = child(window_, L"EDIT", "", WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 8, 24, 300, 21, kName,
                      WS_EX_CLIENTEDGE);
        child(window_, L"STATIC", says.foldersLabel, WS_VISIBLE, 8, 52, 150, 14);
        tree_ = child(window_, L"LISTBOX", "", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY, 8, 68, 150, 140,
                      kTree, WS_EX_CLIENTEDGE);
        child(window_, L"STATIC", says.filesLabel, WS_VISIBLE, 166, 52, 142, 14);
        files_ = child(window_, L"LISTBOX", "", WS_VISIBLE | WS_DISABLED | WS_VSCROLL, 166, 68, 142, 140, kFiles,
                       WS_EX_CLIENTEDGE);
        child(window_, L"STATIC", says.drivesLabel, WS_VISIBLE, 8, 212, 50, 14);
        drives_ = child(window_, L"COMBOBOX", "", WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 60, 210, 98,
                        200, kDrives);
        child(window_, L"BUTTON", says.ok, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 330, 24, 86, 25,
              IDOK);
        child(window_, L"BUTTON", says.cancel, WS_VISIBLE | WS_TABSTOP, 330, 56, 86, 25, IDCANCEL);
        for (const std::string& d : folders_.drives())
            SendMessageW(drives_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win::wide(d).c_str()));
        refresh();
        SetFocus(name_);
        showModal(window_);
        DestroyWindow(window_);
        return chosen_;
    }

protected:
    void onCommand(int id, int code, HWND) override {
        if (id == kTree && code == LBN_DBLCLK) {
            if (const TreeLine* line = selectedLine()) chooser_.open(line->path);
            refresh();
        } else if (id == IDOK && GetFocus() == tree_) {
            // Enter in the tree opens the selected folder; on the current folder it is OK.
            const TreeLine* line = selectedLine();
            const auto opens = line ? chooser_.enterOn(*line) : std::nullopt;
            if (!opens) return ok();
            chooser_.open(*opens);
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
    using TreeLine = installer::TreeLine;

    const TreeLine* selectedLine() const {
        const LRESULT i = SendMessageW(tree_, LB_GETCURSEL, 0, 0);
        return i >= 0 && i < LRESULT(lines_.size()) ? &lines_[std::size_t(i)] : nullptr;
    }

    void refresh() {
        lines_ = chooser_.tree();
        SendMessageW(tree_, LB_RESETCONTENT, 0, 0);
        for (const auto& line : lines_) {
            const std::string label = std::string(std::size_t(line.depth) * 2, ' ') + line.label;
            SendMessageW(tree_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win::wide(label).c_str()));
        }
        // The arrows start from the folder that is open.
        SendMessageW(tree_, LB_SETCURSEL, chooser_.currentLine(lines_), 0);
        SendMessageW(files_, LB_RESETCONTENT, 0, 0);
        for (const std::string& f : chooser_.files())
            SendMessageW(files_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win::wide(f).c_str()));
        SendMessageW(drives_, CB_SELECTSTRING, WPARAM(-1),
                     reinterpret_cast<LPARAM>(win::wide(chooser_.drive()).c_str()));
        setText(name_, chooser_.current());
    }

    void ok() {
        const installer::Confirmation c = chooser_.confirm(text(name_));
        if (c.kind == installer::Confirmation::Refuse) {
            showError(window_, c.message);
            setModalResult(window_, IDCANCEL);
            return;
        }
        if (c.kind == installer::Confirmation::AskToCreate) {
            const installer::ChooserTexts says = installer::chooserTexts();
            if (!askYesNo(window_, says.confirmCaption, says.confirmQuestion, says.yes, says.no))
                return;
            // Taken even when it is not made, or refused: Next tries again and, if need be, says why.
            if (mayCreate_(c.path)) installer::ForceDirectories(fs_, c.path);
        }
        chosen_ = c.path;
        setModalResult(window_, IDOK);
    }

    const installer::FolderSource& folders_;
    installer::FileSystem& fs_;
    const MayCreate& mayCreate_;
    installer::FolderChooser chooser_;
    std::vector<TreeLine> lines_;
    std::optional<std::string> chosen_;
    HWND name_ = nullptr, tree_ = nullptr, files_ = nullptr, drives_ = nullptr;
};

}  // namespace

std::optional<std::string> chooseFolder(HWND owner, const std::string& startFolder, const installer::FolderSource& folders,
                                        installer::FileSystem& fs, const MayCreate& mayCreate) {
    FolderWindow window(startFolder, folders, fs, mayCreate);
    return window.run(owner);
}

}  // namespace win
