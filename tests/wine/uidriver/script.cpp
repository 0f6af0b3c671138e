#include "script.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <regex>
#include <set>
#include <utility>

namespace uidriver {

namespace {

// How a command's arguments look. One letter per argument, optionally followed by '?'
// (may be left out, and so may all after it), '*' (any number) or '+' (at least one):
//   B a name bound here, n a name bound earlier, t any text, y yes|no, u a count,
//   c a coordinate or *, k a key, s a style flag, x an exit code or "any", a the word "any",
//   p "click" or a key, m a count of at least one, r a regular expression, K a key with
//   modifiers, R an MSAA role, C the word "client".
struct Signature {
    std::string_view word;
    Op op;
    std::string_view args;
    std::string_view usage;
};

constexpr std::array kSignatures{
    Signature{"start", Op::Start, "t t*", "PROGRAM [ARGS...]"},
    Signature{"window", Op::Window, "B t t a?", "NAME CLASS|* TITLE|* [any]"},
    Signature{"control", Op::Control, "B n t t u?", "NAME PARENT CLASS TEXT|* [INDEX]"},
    Signature{"timeout", Op::Timeout, "u", "SECONDS"},
    Signature{"expect-text", Op::ExpectText, "n t", "NAME TEXT"},
    Signature{"expect-text-cr", Op::ExpectTextCr, "n t+", "NAME PART..."},
    Signature{"expect-text-matches", Op::ExpectTextMatches, "n r", "NAME PATTERN"},
    Signature{"expect-lines", Op::ExpectLines, "n t+", "NAME LINE..."},
    Signature{"expect-last-line", Op::ExpectLastLine, "n t", "NAME TEXT"},
    Signature{"expect-visible", Op::ExpectVisible, "n y", "NAME yes|no"},
    Signature{"expect-enabled", Op::ExpectEnabled, "n y", "NAME yes|no"},
    Signature{"expect-checked", Op::ExpectChecked, "n y", "NAME yes|no"},
    Signature{"expect-style", Op::ExpectStyle, "n s y", "NAME STYLE-FLAG yes|no"},
    Signature{"expect-rect", Op::ExpectRect, "n c c c c", "NAME X|* Y|* W|* H|*"},
    Signature{"click", Op::Click, "n", "NAME"},
    Signature{"set-text", Op::SetText, "n t", "NAME TEXT"},
    Signature{"type", Op::Type, "n t", "NAME TEXT"},
    Signature{"key", Op::Key, "n k", "NAME KEY"},
    Signature{"key-focused", Op::KeyFocused, "n k", "WINDOW KEY"},
    Signature{"post", Op::Post, "n p m", "NAME click|KEY COUNT"},
    Signature{"post-focused", Op::PostFocused, "n p m", "WINDOW click|KEY COUNT"},
    Signature{"close", Op::Close, "n", "NAME"},
    Signature{"expect-gone", Op::ExpectGone, "n", "NAME"},
    Signature{"expect-exit", Op::ExpectExit, "x", "CODE|any"},
    Signature{"expect-folder", Op::ExpectFolder, "t y", "PATH yes|no"},
    Signature{"expect-file", Op::ExpectFile, "t y", "PATH yes|no"},
    Signature{"expect-entries", Op::ExpectEntries, "t t*", "FOLDER [NAME...]"},
    Signature{"expect-same-file", Op::ExpectSameFile, "t t", "PATH OTHER"},
    Signature{"mkdir", Op::Mkdir, "t", "PATH"},
    Signature{"rmdir-tree", Op::RmdirTree, "t", "PATH"},
    Signature{"screenshot", Op::Screenshot, "n t C?", "NAME FILE.bmp [client]"},
    Signature{"sleep", Op::Sleep, "u", "MS"},
    Signature{"echo", Op::Echo, "t*", "TEXT..."},
    Signature{"stopwatch", Op::Stopwatch, "t", "LABEL"},
    Signature{"poll", Op::Poll, "u", "MS"},
    Signature{"memory", Op::Memory, "t", "LABEL"},
    Signature{"front", Op::Front, "B t t", "NAME CLASS|* TITLE|*"},
    Signature{"press", Op::Press, "n K+", "WINDOW [shift+|ctrl+|alt+]KEY..."},
    Signature{"expect-focus", Op::ExpectFocus, "n", "NAME"},
    Signature{"expect-focus-shown", Op::ExpectFocusShown, "n y", "WINDOW yes|no"},
    Signature{"expect-accessible", Op::ExpectAccessible, "n R t", "NAME ROLE ACCESSIBLE-NAME"},
    Signature{"expect-accessible-value", Op::ExpectAccessibleValue, "n t", "NAME VALUE"},
    Signature{"expect-accessible-items", Op::ExpectAccessibleItems, "n t*", "NAME ITEM..."},
    Signature{"expect-accessible-all", Op::ExpectAccessibleAll, "n", "WINDOW"},
    Signature{"record-values", Op::RecordValues, "", ""},
    Signature{"expect-values", Op::ExpectValues, "t+", "VALUE..."},
    Signature{"expect-picture", Op::ExpectPicture, "n t", "WINDOW FILE.bmp"},
    Signature{"expect-line-count", Op::ExpectLineCount, "n u", "NAME COUNT"},
    Signature{"dpi-changed", Op::DpiChanged, "n m m", "WINDOW FROM-DPI TO-DPI"},
};

struct ArgSpec {
    char kind;
    char repeat;  // ' ', '?', '*' or '+'
};

std::vector<ArgSpec> argSpecs(std::string_view args) {
    std::vector<ArgSpec> specs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == ' ') continue;
        ArgSpec want{args[i], ' '};
        if (i + 1 < args.size() && args[i + 1] != ' ') want.repeat = args[++i];
        specs.push_back(want);
    }
    return specs;
}

constexpr std::array<std::pair<std::string_view, unsigned>, 12> kKeys{{
    {"BACK", 0x08}, {"TAB", 0x09}, {"RETURN", 0x0D}, {"ESCAPE", 0x1B}, {"SPACE", 0x20}, {"END", 0x23},
    {"HOME", 0x24}, {"LEFT", 0x25}, {"UP", 0x26}, {"RIGHT", 0x27}, {"DOWN", 0x28}, {"DELETE", 0x2E},
}};

constexpr std::array kStyleFlags{
    StyleFlag{"WS_TABSTOP", 0x00010000, 0x00010000, StyleScope::ChildWindow, ""},
    StyleFlag{"WS_MINIMIZEBOX", 0x00020000, 0x00020000, StyleScope::TopLevelWindow, ""},
    StyleFlag{"WS_MAXIMIZEBOX", 0x00010000, 0x00010000, StyleScope::TopLevelWindow, ""},
    StyleFlag{"WS_SYSMENU", 0x00080000, 0x00080000, StyleScope::TopLevelWindow, ""},
    StyleFlag{"ES_READONLY", 0x0800, 0x0800, StyleScope::ChildWindow, "Edit"},
    // A button type, not a bit: the low four bits hold one of several kinds.
    StyleFlag{"BS_DEFPUSHBUTTON", 0x000F, 0x0001, StyleScope::ChildWindow, "Button"},
};

bool isName(std::string_view word) {
    if (word.empty() || !(std::isalpha(static_cast<unsigned char>(word[0])) || word[0] == '_')) return false;
    return std::all_of(word.begin(), word.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2
                                      : (lead & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0 || (extra == 1 && lead < 0xC2) || i + extra >= text.size()) return false;
        std::uint32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            cp = cp << 6 | (next & 0x3F);
        }
        const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// UTF-8 as wide characters, so that a pattern's "." or "[zż]" means a letter, not a byte.
// Where wchar_t has 16 bits, letters beyond them become surrogate pairs; a byte that begins
// no sequence stands for itself.
std::wstring wideLetters(std::string_view text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0xC0 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        std::uint32_t cp = extra ? lead & (0x3F >> extra) : lead;
        int k = 1;
        for (; k <= extra && i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80; ++k) {
            cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (k <= extra) {
            cp = lead;
            k = 1;
        }
        i += k;
        if (sizeof(wchar_t) == 2 && cp > 0xFFFF) {
            out += static_cast<wchar_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<wchar_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<wchar_t>(cp);
        }
    }
    return out;
}

// Why ARG does not fit KIND; empty when it does.
std::string argumentError(char kind, const std::string& arg, const std::set<std::string>& bound) {
    const std::string quoted = shown(arg);
    switch (kind) {
        case 'B':
            return isName(arg) ? "" : quoted + " is not a name (letters, digits, _ and -)";
        case 'n':
            return bound.count(arg) ? "" : "name " + quoted + " is not bound by an earlier window or control line";
        case 'y':
            return yesNo(arg) ? "" : quoted + " is neither yes nor no";
        case 'u': {
            const auto n = integer(arg);
            return n && *n >= 0 && *n <= 0x7FFFFFFF ? "" : quoted + " is not a count";
        }
        case 'c':
            return arg == "*" || integer(arg) ? "" : quoted + " is neither a number nor *";
        case 'k':
            return keyCode(arg) ? "" : quoted + " is not a key (RETURN, ESCAPE, TAB, SPACE, ... or 1-254)";
        case 'K':
            return chord(arg) ? "" : quoted + " is not a key with modifiers (TAB, shift+TAB, alt+F, ...)";
        case 'R':
            return roleCode(arg) ? "" : quoted + " is not an MSAA role this driver knows (pushbutton, text, list, ...)";
        case 'p':
            return posting(arg) ? "" : quoted + " is neither click nor a key (RETURN, ESCAPE, TAB, SPACE, ... or 1-254)";
        case 'm': {
            const auto n = integer(arg);
            return n && *n >= 1 && *n <= 1000 ? "" : quoted + " is not a count from 1 to 1000";
        }
        case 's':
            return styleFlag(arg) ? "" : quoted + " is not a style flag this driver knows";
        case 'x': {
            const auto n = integer(arg);
            return arg == "any" || (n && *n >= -0x80000000LL && *n <= 0xFFFFFFFFLL) ? ""
                                                                               : quoted + " is neither an exit code nor any";
        }
        case 'a':
            return arg == "any" ? "" : quoted + " is not the word any";
        case 'C':
            return arg == "client" ? "" : quoted + " is not the word client";
        case 'r':
            return matchesPattern(arg, "") ? "" : quoted + " is not a regular expression";
        default:
            return "";
    }
}

// Checks ARGS against the signature; binds the names it binds. Empty when they fit.
std::string matchArguments(const Signature& sig, const std::vector<std::string>& args, std::set<std::string>& bound) {
    const std::vector<ArgSpec> specs = argSpecs(sig.args);
    const std::string usage = "usage: " + std::string(sig.word) + " " + std::string(sig.usage);
    std::size_t next = 0;
    std::vector<std::string> toBind;
    for (const ArgSpec& want : specs) {
        const bool many = want.repeat == '*' || want.repeat == '+';
        const std::size_t least = want.repeat == ' ' || want.repeat == '+' ? 1 : 0;
        const std::size_t most = many ? args.size() - std::min(next, args.size()) : 1;
        std::size_t taken = 0;
        for (; taken < most && next < args.size(); ++taken, ++next) {
            if (std::string why = argumentError(want.kind, args[next], bound); !why.empty()) return why + " (" + usage + ")";
            if (want.kind == 'B') toBind.push_back(args[next]);
        }
        if (taken < least) return "too few arguments (" + usage + ")";
    }
    if (next < args.size()) return "too many arguments (" + usage + ")";
    bound.insert(toBind.begin(), toBind.end());
    return "";
}

}  // namespace

Words splitWords(std::string_view line) {
    Words result;
    std::size_t i = 0;
    const auto blank = [&](std::size_t k) { return line[k] == ' ' || line[k] == '\t'; };
    while (i < line.size()) {
        if (blank(i)) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string word;
        if (line[i] != '"') {
            while (i < line.size() && !blank(i)) {
                if (line[i] == '"') {
                    result.error = "a quote inside a word (quote the whole word)";
                    return result;
                }
                word += line[i++];
            }
            result.words.push_back(std::move(word));
            continue;
        }
        ++i;
        for (;;) {
            if (i >= line.size()) {
                result.error = "a quoted text is not closed";
                return result;
            }
            if (line[i] == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    word += '"';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            word += line[i++];
        }
        if (i < line.size() && !blank(i)) {
            result.error = "text right after a closing quote";
            return result;
        }
        result.words.push_back(std::move(word));
    }
    return result;
}

Script parse(std::string_view text) {
    Script script;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::set<std::string> bound;
    bool started = false;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        const auto fail = [&](std::string message) { script.errors.push_back({lineNumber, std::move(message)}); };
        if (!isUtf8(line)) {
            fail("the line is not UTF-8");
            continue;
        }
        Words words = splitWords(line);
        if (!words.error.empty()) {
            fail(words.error);
            continue;
        }
        if (words.words.empty()) continue;

        const std::string& word = words.words.front();
        const auto sig = std::find_if(kSignatures.begin(), kSignatures.end(),
                                      [&](const Signature& s) { return s.word == word; });
        if (sig == kSignatures.end()) {
            fail("unknown command " + shown(word));
            continue;
        }
        Command command{lineNumber, sig->op, word, {words.words.begin() + 1, words.words.end()}};
        if (std::string why = matchArguments(*sig, command.args, bound); !why.empty()) {
            fail(word + ": " + why);
            continue;
        }
        const bool anyProcess = command.op == Op::Window && command.args.size() == 4;
        const bool needsProgram = command.op == Op::ExpectExit || command.op == Op::Memory || command.op == Op::Front ||
                                  command.op == Op::RecordValues;
        if ((needsProgram || (command.op == Op::Window && !anyProcess)) && !started) {
            fail(word + ": no program is started by an earlier start line");
            continue;
        }
        // Polling faster than a millisecond is not possible, slower than a second makes a
        // script slow without making it any surer.
        if (command.op == Op::Poll && (*integer(command.args[0]) < 1 || *integer(command.args[0]) > 1000)) {
            fail(word + ": MS must be 1 to 1000");
            continue;
        }
        started = started || command.op == Op::Start;
        script.commands.push_back(std::move(command));
    }
    return script;
}

std::optional<bool> yesNo(std::string_view word) {
    if (word == "yes") return true;
    if (word == "no") return false;
    return std::nullopt;
}

std::optional<bool> matchesPattern(const std::string& pattern, const std::string& text) {
    try {
        return std::regex_match(wideLetters(text), std::wregex(wideLetters(pattern), std::regex::ECMAScript));
    } catch (const std::regex_error&) {
        return std::nullopt;
    }
}

std::optional<std::int64_t> integer(std::string_view word) {
    bool negative = false;
    if (!word.empty() && word[0] == '-') {
        negative = true;
        word.remove_prefix(1);
    }
    int base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        base = 16;
        word.remove_prefix(2);
    }
    if (word.empty() || word.size() > 12) return std::nullopt;
    std::int64_t value = 0;
    for (char c : word) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                              ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                              : -1;
        if (digit < 0) return std::nullopt;
        value = value * base + digit;
    }
    return negative ? -value : value;
}

std::optional<unsigned> keyCode(std::string_view word) {
    for (const auto& [name, code] : kKeys) {
        if (name == word) return code;
    }
    if (word.size() == 1 && word[0] >= 'A' && word[0] <= 'Z') return static_cast<unsigned>(word[0]);
    const auto n = integer(word);
    if (n && *n >= 1 && *n <= 254) return static_cast<unsigned>(*n);
    return std::nullopt;
}

std::optional<Chord> chord(std::string_view word) {
    Chord c;
    for (;;) {
        const std::size_t plus = word.find('+');
        if (plus == std::string_view::npos || plus + 1 == word.size()) break;
        const std::string_view modifier = word.substr(0, plus);
        bool& held = modifier == "shift" ? c.shift : modifier == "ctrl" ? c.ctrl : c.alt;
        if ((modifier != "shift" && modifier != "ctrl" && modifier != "alt") || held) return std::nullopt;
        held = true;
        word.remove_prefix(plus + 1);
    }
    const auto key = keyCode(word);
    if (!key) return std::nullopt;
    c.key = *key;
    return c;
}

namespace {
constexpr std::pair<std::string_view, long> kRoles[] = {
    {"titlebar", 0x01}, {"menubar", 0x02}, {"scrollbar", 0x03}, {"alert", 0x08}, {"window", 0x09},
    {"client", 0x0A}, {"menupopup", 0x0B}, {"menuitem", 0x0C}, {"tooltip", 0x0D}, {"application", 0x0E},
    {"document", 0x0F}, {"pane", 0x10}, {"dialog", 0x12}, {"border", 0x13}, {"grouping", 0x14},
    {"separator", 0x15}, {"toolbar", 0x16}, {"statusbar", 0x17}, {"table", 0x18}, {"cell", 0x1D},
    {"link", 0x1E}, {"list", 0x21}, {"listitem", 0x22}, {"outline", 0x23}, {"outlineitem", 0x24},
    {"pagetab", 0x25}, {"propertypage", 0x26}, {"indicator", 0x27}, {"graphic", 0x28}, {"statictext", 0x29},
    {"text", 0x2A}, {"pushbutton", 0x2B}, {"checkbutton", 0x2C}, {"radiobutton", 0x2D}, {"combobox", 0x2E},
    {"droplist", 0x2F}, {"progressbar", 0x30}, {"slider", 0x33}, {"spinbutton", 0x34}, {"buttondropdown", 0x38},
    {"splitbutton", 0x3E},
};
}  // namespace

std::optional<long> roleCode(std::string_view name) {
    for (const auto& [n, code] : kRoles)
        if (n == name) return code;
    return std::nullopt;
}

std::string roleName(long role) {
    for (const auto& [n, code] : kRoles)
        if (code == role) return std::string(n);
    return "role " + std::to_string(role);
}

std::optional<Posting> posting(std::string_view word) {
    if (word == "click") return Posting{true, 0};
    if (const auto key = keyCode(word)) return Posting{false, *key};
    return std::nullopt;
}

const StyleFlag* styleFlag(std::string_view name) {
    for (const StyleFlag& flag : kStyleFlags) {
        if (flag.name == name) return &flag;
    }
    return nullptr;
}

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    for (;;) {
        const std::size_t end = text.find("\r\n");
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) return lines;
        text.remove_prefix(end + 2);
    }
}

std::string shown(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '\r': out += "\\r"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out + "\"";
}

}  // namespace uidriver
