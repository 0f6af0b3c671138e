// The script language of uidriver: words of a line, the commands with the arguments each
// takes, and the checks that need no window. Portable, so it is tested natively; the Win32
// side only runs commands that parsed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace uidriver {

enum class Op {
    Start, Window, Control, Timeout,
    ExpectText, ExpectTextCr, ExpectTextMatches, ExpectLines, ExpectLastLine, ExpectVisible, ExpectEnabled, ExpectChecked, ExpectStyle, ExpectRect,
    Click, SetText, Type, Key, KeyFocused, Post, PostFocused, Close, ExpectGone, ExpectExit,
    ExpectFolder, ExpectFile, ExpectEntries, ExpectSameFile, Mkdir, RmdirTree, Screenshot, Sleep, Echo, Stopwatch, Poll, Memory,
    Front, Press, ExpectFocus, ExpectFocusShown,
    ExpectAccessible, ExpectAccessibleValue, ExpectAccessibleItems, ExpectAccessibleAll, RecordValues, ExpectValues,
    ExpectPicture, ExpectLineCount, DpiChanged,
};

struct Command {
    int line = 0;
    Op op = Op::Echo;
    std::string word;  // as written, for messages
    std::vector<std::string> args;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct Script {
    std::vector<Command> commands;
    std::vector<ScriptError> errors;  // none: the script may run
};

// One line's words. Outside double quotes, words end at blanks and '#' at the start of a word
// begins a comment; inside them "" stands for one quote and nothing else is special, so
// Windows paths need no escaping.
struct Words {
    std::vector<std::string> words;
    std::string error;  // empty: the line was well formed
};
Words splitWords(std::string_view line);

// Every error of the script is reported, each with its line, before anything runs: a script
// that stops half way for a typo would leave the program under test in an unknown state.
Script parse(std::string_view text);

std::optional<bool> yesNo(std::string_view word);

// Whether TEXT as a whole matches PATTERN, an ECMAScript regular expression over letters
// (both UTF-8); nullopt when PATTERN is no such expression. For texts whose form is known but whose
// details are the system's own, such as the code in an error message.
std::optional<bool> matchesPattern(const std::string& pattern, const std::string& text);
std::optional<std::int64_t> integer(std::string_view word);  // decimal, or 0x hexadecimal

// Virtual-key codes by the names scripts use, a capital letter A..Z, or a number 1..254.
std::optional<unsigned> keyCode(std::string_view word);

// A key pressed with the modifiers held around it: "TAB", "shift+TAB", "alt+F", "ctrl+shift+END".
struct Chord {
    unsigned key = 0;
    bool shift = false, ctrl = false, alt = false;
};
std::optional<Chord> chord(std::string_view word);

// MSAA roles by the names scripts use: the ROLE_SYSTEM_ constants in lower case without their
// prefix and underscores ("pushbutton", "text", "progressbar"). roleName gives "role N" for a
// role it has no name for.
std::optional<long> roleCode(std::string_view name);
std::string roleName(long role);

// What a post line posts: BM_CLICK ("click"), or a key pressed and released.
struct Posting {
    bool click = false;
    unsigned key = 0;
};
std::optional<Posting> posting(std::string_view word);

// Style flags a script may ask about. Several share bits (WS_TABSTOP and WS_MAXIMIZEBOX are
// both 0x10000), so each tells which windows it means something for.
enum class StyleScope { ChildWindow, TopLevelWindow };
struct StyleFlag {
    std::string_view name;
    std::uint32_t mask;
    std::uint32_t value;  // the flag is set when (style & mask) == value
    StyleScope scope;
    std::string_view windowClass;  // empty: any class
};
const StyleFlag* styleFlag(std::string_view name);

// The lines of an edit control's text: it separates them with CR LF, and a text ending with
// CR LF has an empty last line, as the control shows it.
std::vector<std::string> splitLines(std::string_view text);

// A text in a report: quoted, with line breaks, tabs and quotes visible.
std::string shown(std::string_view text);

}  // namespace uidriver
