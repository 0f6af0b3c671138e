// uidriver SCRIPT: acts on another program's windows the way a user would, line by line of
// SCRIPT, and checks what the program shows and does. Every expectation waits up to the
// timeout for what it expects, so a script need not know how long the program takes.
// Exit: 0 every expectation held, 1 some failed, 2 the script could not be read or parsed.
#include <windows.h>
#include <objbase.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "command_line.hpp"

#include "accessible_read.hpp"
#include "memory_watch.hpp"
#include "script.hpp"
#include "value_probe.hpp"
#include "win32.hpp"

namespace uidriver {

namespace {

// Control runs from wmain, which parses the whole script, into Runner::run, which hands the
// commands one by one to execute. Most checks are a lambda giving an Observation, repeated by poll
// until it holds or the time is up. Windows found by window, front and control lines are kept
// under the script's names, and later lines look them up there, so a name must be found before it
// is used. Programs go on a list whose last entry is the one that exit, memory and recording lines
// mean. The running command, the timeout and the two counters are shared by all the helpers.
constexpr DWORD kDefaultPollMs = 50;
// How often the memory of a started program is sampled.
constexpr DWORD kMemorySampleMs = 5;
// In force until a timeout line changes it. endPrograms also uses this constant, whatever the
// script has set, as the longest wait for a killed process to end.
constexpr DWORD kDefaultTimeoutMs = 10000;
// How long a program that is not hung may take to answer a message or to handle what was
// posted to it. The script's timeout is another matter: how long a state may take to come.
constexpr DWORD kAnswerMs = 10000;
// This counts all tries, not just the repeats: failures 1 and 2 lead to another try, failure 3 is
// reported.
constexpr int kStartAttempts = 3;  // of a program whose process Wine could not make
// What the program is ended with when the script is over and it is still running.
constexpr UINT kKilledExitCode = 0xDEAD;

// GetConsoleMode succeeds only on a real console, which is given UTF-16 text with CR LF. A pipe or
// a file gets the UTF-8 bytes with a bare LF, so output caught by another program doesn't depend
// on the console's code page.
void say(const std::string& line) {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(out, &mode)) {
        const std::wstring text = win::wide(line + "\r\n");
        WriteConsoleW(out, text.data(), DWORD(text.size()), &written, nullptr);
    } else {
        const std::string text = line + "\n";
        WriteFile(out, text.data(), DWORD(text.size()), &written, nullptr);
    }
}

// An empty list gives the word "nothing", so that a report never ends in a blank where the
// expected or seen texts should be.
std::string joined(const std::vector<std::string>& texts) {
    std::string out;
    for (const std::string& t : texts) out += (out.empty() ? "" : " ") + shown(t);
    return out.empty() ? "nothing" : out;
}

std::string yesNoWord(bool b) { return b ? "yes" : "no"; }

// Exit codes as Windows people know them: small ones in decimal, status codes in hex.
std::string exitCodeText(DWORD code) {
    char text[24];
    // The border is 0x10000: 1 prints as "1" and 65535 as "65535", but 0xC0000005 prints as
    // "0xC0000005". The longest result has ten characters, well within the buffer.
    std::snprintf(text, sizeof text, code < 0x10000 ? "%lu" : "0x%08lX", static_cast<unsigned long>(code));
    return text;
}

// A window in a report: its class and text.
std::string described(HWND window) {
    // The window belongs to another program, so its text may not come in time. That case is
    // written without quoting it as a text, which keeps it apart from a window whose text is
    // empty.
    const auto text = win::textOf(window, kAnswerMs);
    return win::utf8(win::classOf(window)) + " " + (text ? shown(win::utf8(*text)) : "(no answer)");
}

// What one look at the program gave. The text in got is printed only when the expectation fails,
// so an observation that holds may leave it empty.
struct Observation {
    bool holds = false;
    std::string got;
};

// Carries out one script. Between commands it keeps the named windows, the started programs and
// the settings that timeout and poll lines change. Helpers that report a failure read the current
// command through command_, so they work only while run is executing one.
class Runner {
public:
    // The stopwatch starts here, so the first stopwatch line measures from the runner's creation,
    // and later ones from the stopwatch line before them.
    explicit Runner(std::wstring scriptFolder) : folder_(std::move(scriptFolder)) { QueryPerformanceCounter(&stopwatch_); }

    // Goes through the commands in order and stops early only when execute returns false. The
    // clean-up and the totals after the loop are reached in both cases. A stop gives exit code 1,
    // because the commands that return false have counted a failure first.
    int run(const Script& script) {
        for (const Command& command : script.commands) {
            command_ = &command;
            if (!execute(command)) {
                say("stopped at line " + std::to_string(command.line) + ": the lines after it need what it failed to find");
                break;
            }
        }
        // The programs end before the value hook is removed and the shared section is let go. The
        // view is unmapped before its section's handle is closed, and each of the three is skipped
        // when no record-values line created it.
        endPrograms();
        if (probeHook_) UnhookWinEvent(probeHook_);
        if (probed_) UnmapViewOfFile(probed_);
        if (probeSection_) CloseHandle(probeSection_);
        say(std::to_string(passed_) + " passed, " + std::to_string(failed_) + " failed");
        return failed_ == 0 ? 0 : 1;
    }

private:
    // One started program. Both handles are owned by this entry and closed by endPrograms. The job
    // is null when the process could not be put into one.
    struct Started {
        HANDLE process;
        HANDLE job;  // holds whatever the program starts in turn, so none of it outlives the script
        DWORD id;
        std::unique_ptr<MemoryWatch> memory;
    };

    // The script's own folder. Relative paths in the script are resolved against it, and started
    // programs get it as their current directory.
    std::wstring folder_;
    // Window handles under the names the script gave them. Finding a window under a name already
    // in use replaces the old handle. A handle stays here after its window is destroyed, which is
    // why the expectations ask IsWindow before they look at one.
    std::map<std::string, HWND> names_;
    std::vector<Started> started_;
    DWORD timeoutMs_ = kDefaultTimeoutMs;
    DWORD pollMs_ = kDefaultPollMs;
    int passed_ = 0, failed_ = 0;
    // Points into the script passed to run, so that script must outlive the loop. It is set before
    // each execute, and args, named, path and report all depend on it.
    const Command* command_ = nullptr;
    LARGE_INTEGER stopwatch_{};  // when the script started or the last stopwatch line ran
    HANDLE probeSection_ = nullptr;  // what value_probe.dll records into
    ValueProbeSection* probed_ = nullptr;
    HWINEVENTHOOK probeHook_ = nullptr;

    const std::vector<std::string>& args() const { return command_->args; }
    // The number is the position of the argument that holds the name, not a window index. For a
    // name not yet found, at() throws instead of adding a null window, so the script must have
    // found the name on an earlier line.
    HWND named(std::size_t argument) const { return names_.at(args()[argument]); }
    std::wstring path(std::size_t argument) const { return win::windowsPath(win::wide(args()[argument]), folder_); }
    // Whole seconds lose nothing here, since the timeout is set in seconds: 10000 ms gives "10 s".
    std::string seconds() const { return std::to_string(timeoutMs_ / 1000) + " s"; }

    // "FAIL line N: command FIRST-ARGUMENT" and then TAIL.
    void report(const std::string& tail) {
        // The one place where failures are counted. Each call adds one, so a command that reports
        // twice counts twice in the totals and in the exit code.
        ++failed_;
        say("FAIL line " + std::to_string(command_->line) + ": " + command_->word +
            (args().empty() ? "" : " " + args()[0]) + tail);
    }
    void fail(const std::string& why) { report(": " + why); }
    // Returns true when WHY is empty, that is, when nothing went wrong, and false after reporting
    // a reason. So "if (failed(...))" goes on after success, and "if (!failed(...)) return" leaves
    // after a failure. Keep this sense in mind when adding calls.
    bool failed(const std::string& why) {
        if (!why.empty()) fail(why);
        return why.empty();
    }

    // The condition is tried before the clock is read, so it is checked at least once even with a
    // timeout of 0. One that comes true during a slow check still counts, even if the deadline
    // passed meanwhile. The real wait can exceed the timeout by one pause and one check.
    bool poll(const std::function<bool()>& done) const {
        const ULONGLONG end = GetTickCount64() + timeoutMs_;
        for (;;) {
            if (done()) return true;
            if (GetTickCount64() >= end) return false;
            Sleep(pollMs_);
        }
    }

    // An expectation: holds at once or within the timeout, or fails with what was last seen;
    // whether it held.
    bool expect(const std::string& expected, const std::function<Observation()>& observe) {
        Observation last;
        // Each round overwrites last, so the failure report shows the state at the final look and
        // not the first one. Only one pass or one failure is counted, however many rounds it took.
        if (poll([&] { return (last = observe()).holds; })) {
            ++passed_;
            return true;
        }
        report(" (expected " + expected + ", got " + last.got + ")");
        return false;
    }

    // Waits until a user could act on the window; false (and reported) when they never could.
    bool reachable(HWND window) {
        std::string why;
        // The reason is overwritten in each round, so the message names what still stood in the
        // way at the end. No pass is counted: this is a condition of acting, not an expectation.
        if (poll([&] { return (why = win::unreachable(window)).empty(); })) return true;
        fail("a user cannot act on it: " + why + " (waited " + seconds() + ")");
        return false;
    }

    // The window a press goes to, brought to the front: the named one, or what has the keyboard
    // focus in its thread. Null (and reported) when there is none to press.
    HWND pressTarget(bool focused) {
        const HWND window = named(0);
        if (!reachable(window)) return nullptr;
        // The window is activated before the focus is asked for, because activation can itself
        // move the keyboard focus to another control.
        win::activate(window);
        const HWND target = focused ? win::focusedIn(window) : window;
        if (!target) fail("nothing has the keyboard focus in its thread");
        return target;
    }

    std::optional<std::string> textOf(HWND window) const {
        const auto text = win::textOf(window, kAnswerMs);
        return text ? std::optional(win::utf8(*text)) : std::nullopt;
    }

    Observation observeText(HWND window, const std::function<Observation(const std::string&)>& compare) const {
        // Checked first so that a destroyed window is told apart from a program that doesn't
        // answer. The comparison is called only with a text that really arrived.
        if (!IsWindow(window)) return {false, "no window (it no longer exists)"};
        const auto text = textOf(window);
        return text ? compare(*text) : Observation{false, "no answer to WM_GETTEXT"};
    }

    Observation observeFlag(HWND window, bool expected, BOOL(WINAPI* query)(HWND)) const {
        if (!IsWindow(window)) return {false, "no window (it no longer exists)"};
        // The query returns a BOOL, where any nonzero value means true. Turning it into a bool
        // first makes the comparison with the expected flag reliable.
        const bool actual = query(window);
        return {actual == expected, yesNoWord(actual)};
    }

    bool writable(HWND window) {
        // The low style bits mean different things for each window class, so ES_READONLY is looked
        // at only on an Edit control. Windows of other classes pass.
        if (win::sameClass(window, L"Edit") && (GetWindowLongW(window, GWL_STYLE) & ES_READONLY)) {
            fail("a user cannot type into it: it is read-only");
            return false;
        }
        return true;
    }

    bool execute(const Command& c);
    bool start();
    bool findWindow();
    bool findFront();
    void press();
    void expectFocus();
    void expectFocusShown();
    void expectAccessible();
    void expectAccessibleAll();
    void recordValues();
    void expectPicture();
    void expectValues();
    bool findControl();
    void expectStyle();
    void expectRect();
    void screenshot();
    void expectExit();
    void endPrograms();
};

// The result says whether the script can go on, not whether the command succeeded. Only start,
// window, control and front return false, since later lines need what they find or start. After
// any other failure the script continues, so one run can report several.
bool Runner::execute(const Command& c) {
    switch (c.op) {
        case Op::Start: return start();
        case Op::Window: return findWindow();
        case Op::Control: return findControl();
        // The argument's value is taken without a check, here and in the other cases, so the
        // parser must have refused anything that is no number. An argument of 3 gives 3000 ms, for
        // this and all later waits until the next timeout line.
        case Op::Timeout: timeoutMs_ = DWORD(*integer(args()[0])) * 1000; break;
        case Op::ExpectText: {
            const std::string expected = args()[1];
            expect(shown(expected), [&] {
                return observeText(named(0), [&](const std::string& t) { return Observation{t == expected, shown(t)}; });
            });
            break;
        }
        case Op::ExpectTextCr: {
            // Message texts break their lines with a lone carriage return.
            std::string expected = args()[1];
            // The arguments after the name are the lines of the text: "a" and "b" are compared as
            // "a\rb". No carriage return is added after the last one.
            for (std::size_t i = 2; i < args().size(); ++i) expected += "\r" + args()[i];
            expect(shown(expected), [&] {
                return observeText(named(0), [&](const std::string& t) { return Observation{t == expected, shown(t)}; });
            });
            break;
        }
        case Op::ExpectTextMatches: {
            const std::string pattern = args()[1];
            expect("a text matching " + shown(pattern), [&] {
                return observeText(named(0), [&](const std::string& t) {
                    // matchesPattern may give no result at all, and that counts as no match.
                    return Observation{matchesPattern(pattern, t).value_or(false), shown(t)};
                });
            });
            break;
        }
        case Op::ExpectLines: {
            const std::vector<std::string> expected(args().begin() + 1, args().end());
            expect(joined(expected), [&] {
                return observeText(named(0), [&](const std::string& t) {
                    const auto lines = splitLines(t);
                    return Observation{lines == expected, joined(lines)};
                });
            });
            break;
        }
        case Op::ExpectLastLine: {
            const std::string expected = args()[1];
            expect("last line " + shown(expected), [&] {
                return observeText(named(0), [&](const std::string& t) {
                    // back() needs at least one line, so splitLines must return one even for an
                    // empty text.
                    const std::string last = splitLines(t).back();
                    return Observation{last == expected, shown(last)};
                });
            });
            break;
        }
        case Op::ExpectVisible:
            expect("visible " + args()[1], [&] { return observeFlag(named(0), *yesNo(args()[1]), IsWindowVisible); });
            break;
        case Op::ExpectEnabled:
            expect("enabled " + args()[1], [&] { return observeFlag(named(0), *yesNo(args()[1]), IsWindowEnabled); });
            break;
        case Op::ExpectChecked: {
            const HWND button = named(0);
            // A window's class doesn't change while the script waits, so a wrong one is reported
            // at once instead of after the timeout.
            if (!win::sameClass(button, L"Button")) {
                fail("it is no button but " + win::utf8(win::classOf(button)));
                break;
            }
            expect("checked " + args()[1], [&] {
                const auto state = win::ask(button, BM_GETCHECK, 0, 0, kAnswerMs);
                if (!state) return Observation{false, "no answer to BM_GETCHECK"};
                // Only BST_CHECKED counts as checked. A three-state box in its indeterminate state
                // answers with another value and is therefore "no".
                const bool checked = *state == BST_CHECKED;
                return Observation{checked == *yesNo(args()[1]), yesNoWord(checked)};
            });
            break;
        }
        case Op::ExpectStyle: expectStyle(); break;
        case Op::ExpectRect: expectRect(); break;
        case Op::Click: {
            const HWND button = named(0);
            if (!win::sameClass(button, L"Button")) {
                fail("only buttons take clicks here, it is " + win::utf8(win::classOf(button)));
            } else if (reachable(button)) {
                win::activate(button);
                // Posted: a click that opens a modal window returns only when that closes.
                PostMessageW(button, BM_CLICK, 0, 0);
                win::settle(button, kAnswerMs);
            }
            break;
        }
        case Op::SetText: {
            const HWND edit = named(0);
            if (reachable(edit) && writable(edit)) {
                const std::wstring text = win::wide(args()[1]);
                // Sent rather than posted, because the message carries a pointer to a local string
                // that must stay valid until the text is taken. The system passes the text of
                // WM_SETTEXT across the process boundary.
                if (!win::ask(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), kAnswerMs))
                    fail("no answer to WM_SETTEXT");
                win::settle(edit, kAnswerMs);
            }
            break;
        }
        case Op::Type: {
            const HWND edit = named(0);
            if (reachable(edit) && writable(edit)) {
                win::activate(edit);
                // A refused focus is counted as a failure, but the characters are posted all the
                // same: WM_CHAR goes to the edit's handle, wherever the focus is. A character
                // outside the basic plane is two wchar_t and so goes as two messages.
                if (!win::focus(edit)) fail("it does not take the keyboard focus");
                for (wchar_t ch : win::wide(args()[1])) PostMessageW(edit, WM_CHAR, ch, 1);
                win::settle(edit, kAnswerMs);
            }
            break;
        }
        case Op::Key:
        case Op::KeyFocused: {
            const HWND target = pressTarget(c.op == Op::KeyFocused);
            if (!target) break;
            win::postKey(target, *keyCode(args()[1]));
            win::settle(target, kAnswerMs);
            break;
        }
        case Op::Post:
        case Op::PostFocused: {
            const HWND target = pressTarget(c.op == Op::PostFocused);
            if (!target) break;
            const Posting what = *posting(args()[1]);
            if (what.click && !win::sameClass(target, L"Button")) {
                fail("only buttons take clicks here, it is " + win::utf8(win::classOf(target)));
                break;
            }
            const auto count = *integer(args()[2]);
            const std::string why = win::postAllBeforeHandling(target, [&] {
                // Count is the number of whole presses or clicks, all issued inside one call of
                // postAllBeforeHandling. With a count of 3 and a click, three BM_CLICK messages
                // are posted. A count of 0 posts none.
                for (std::int64_t i = 0; i < count; ++i) {
                    if (what.click) PostMessageW(target, BM_CLICK, 0, 0);
                    else win::postKey(target, what.key);
                }
            });
            if (failed(why)) win::settle(target, kAnswerMs);
            break;
        }
        case Op::Close: {
            const HWND window = named(0);
            // A user can close only a top-level window that has a system menu and whose class
            // doesn't disable closing. WM_CLOSE would reach other windows too, so without this
            // test a script could do what no user can.
            if (!win::isTopLevel(window) || !(GetWindowLongW(window, GWL_STYLE) & WS_SYSMENU) ||
                (GetClassLongW(window, GCL_STYLE) & CS_NOCLOSE)) {
                fail("it has no close box");
            } else if (reachable(window)) {
                // Posted and not sent, since the program may answer a close with a modal question
                // and would not return from a sent message until that is answered.
                PostMessageW(window, WM_CLOSE, 0, 0);
                win::settle(window, kAnswerMs);
            }
            break;
        }
        case Op::ExpectGone:
            expect("no window", [&] {
                const bool gone = !IsWindow(named(0));
                return Observation{gone, gone ? "" : described(named(0))};
            });
            break;
        case Op::ExpectExit: expectExit(); break;
        case Op::ExpectFolder:
        case Op::ExpectFile: {
            const bool folder = c.op == Op::ExpectFolder, wanted = *yesNo(args()[1]);
            const std::wstring where = path(0);
            expect(std::string(wanted ? "a " : "no ") + (folder ? "folder" : "file") + " " + win::utf8(where), [&] {
                const DWORD attributes = win::attributesOf(where);
                const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
                const bool isFolder = exists && (attributes & FILE_ATTRIBUTE_DIRECTORY);
                // The path must exist and be of the right kind, and that result is compared with
                // the wish. Asking for "no" folder where a file of that name exists holds: it
                // exists but is no folder, so the left side is false, as wanted. A missing path
                // also satisfies "no".
                return Observation{(exists && isFolder == folder) == wanted,
                                   !exists ? "nothing there" : isFolder ? "a folder" : "a file"};
            });
            break;
        }
        case Op::ExpectEntries: {
            const std::wstring folder = path(0);
            std::vector<std::string> expected(args().begin() + 1, args().end());
            // Sorting makes the order of names in the script irrelevant. The comparison is of
            // whole lists, so entriesOf must deliver its names in the same order, and an extra
            // entry in the folder fails the check as a missing one does.
            std::sort(expected.begin(), expected.end());
            expect("entries " + joined(expected), [&] {
                const auto entries = win::entriesOf(folder);
                if (!entries) return Observation{false, "no folder to list: " + win::lastError()};
                return Observation{*entries == expected, joined(*entries)};
            });
            break;
        }
        case Op::ExpectSameFile: {
            const std::wstring file = path(0), other = path(1);
            expect("the bytes of " + win::utf8(other), [&] {
                const auto bytes = win::fileBytes(file);
                if (!bytes) return Observation{false, "no file to read: " + win::lastError()};
                const auto reference = win::fileBytes(other);
                if (!reference) return Observation{false, "no " + win::utf8(other) + " to read: " + win::lastError()};
                // Stops at the first differing byte or at the end of the shorter file. Two files
                // are equal only when both ends are reached together: a file of 10 bytes against
                // one of 12 that begins alike is reported as different at byte 10.
                const auto differ = std::mismatch(bytes->begin(), bytes->end(), reference->begin(), reference->end());
                if (differ.first == bytes->end() && differ.second == reference->end()) return Observation{true, ""};
                return Observation{false, std::to_string(bytes->size()) + " bytes against " +
                                              std::to_string(reference->size()) + ", the first difference at byte " +
                                              std::to_string(differ.first - bytes->begin())};
            });
            break;
        }
        case Op::Mkdir: failed(win::makeFolders(path(0))); break;
        case Op::RmdirTree: failed(win::removeTree(path(0))); break;
        case Op::Screenshot: screenshot(); break;
        case Op::Sleep: Sleep(DWORD(*integer(args()[0]))); break;
        case Op::Stopwatch: {
            LARGE_INTEGER now, frequency;
            QueryPerformanceCounter(&now);
            QueryPerformanceFrequency(&frequency);
            // Ticks times 1000 over ticks per second gives milliseconds: 25,000 ticks at
            // 10,000,000 per second are 2.5 ms. Working in double keeps the fraction that is
            // printed.
            const double ms = double(now.QuadPart - stopwatch_.QuadPart) * 1000.0 / double(frequency.QuadPart);
            char figure[32];
            std::snprintf(figure, sizeof figure, "%.1f ms", ms);
            say(args()[0] + ": " + figure);
            // The time read at the top of this case is the new start, so the printing above counts
            // towards the next interval and nothing falls between two measurements.
            stopwatch_ = now;
            break;
        }
        case Op::Poll: pollMs_ = DWORD(*integer(args()[0])); break;
        case Op::Memory: {
            // Reads the peaks of the program started last, so a start line must have come before.
            // The figures cover the time since that start, not since the previous memory line.
            const MemoryWatch::Peaks peaks = started_.back().memory->peaks();
            if (peaks.samples == 0) {
                fail("the system gave no memory figures for the started program");
                break;
            }
            char figures[96];
            std::snprintf(figures, sizeof figures, ": peak private %llu KiB, peak resident %llu KiB",
                          static_cast<unsigned long long>(peaks.privateBytes / 1024),
                          static_cast<unsigned long long>(peaks.residentBytes / 1024));
            say(args()[0] + figures);
            break;
        }
        case Op::Front: return findFront();
        case Op::Press: press(); break;
        case Op::ExpectFocus: expectFocus(); break;
        case Op::ExpectFocusShown: expectFocusShown(); break;
        case Op::ExpectAccessible:
        case Op::ExpectAccessibleValue:
        case Op::ExpectAccessibleItems: expectAccessible(); break;
        case Op::ExpectAccessibleAll: expectAccessibleAll(); break;
        case Op::RecordValues: recordValues(); break;
        case Op::ExpectValues: expectValues(); break;
        case Op::ExpectPicture: expectPicture(); break;
        case Op::ExpectLineCount: {
            const HWND edit = named(0);
            const auto wanted = *integer(args()[1]);
            expect(args()[1] + " lines on the screen", [&] {
                // For a multi-line edit that wraps its text, this message counts the wrapped lines
                // as displayed, not the line breaks in the text. An edit without text answers 1.
                const auto count = win::ask(edit, EM_GETLINECOUNT, 0, 0, kAnswerMs);
                if (!count) return Observation{false, "no answer to EM_GETLINECOUNT"};
                return Observation{*count == wanted, std::to_string(*count)};
            });
            break;
        }
        case Op::DpiChanged: {
            const HWND window = named(0);
            if (!win::isTopLevel(window)) fail("only a top-level window changes its DPI");
            else if (failed(win::sendDpiChanged(window, int(*integer(args()[1])), int(*integer(args()[2])), kAnswerMs)))
                win::settle(window, kAnswerMs);
            break;
        }
        case Op::Echo: {
            std::string text;
            for (const std::string& a : args()) text += (text.empty() ? "" : " ") + a;
            say(text);
            break;
        }
    }
    return true;
}

bool Runner::start() {
    const std::wstring program = path(0);
    // The program's path goes in as the first argument, as programs expect of their command line.
    // Each argument is quoted on its own, so that one with spaces arrives as a single argument.
    std::wstring commandLine = win::wide(installer::quotedArgument(win::utf8(program)));
    for (std::size_t i = 1; i < args().size(); ++i) commandLine += L" " + win::wide(installer::quotedArgument(args()[i]));

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info = {};
    // Now and then Wine's new process dies in Wine's own start-up, before the program's first
    // instruction, and CreateProcess answers ERROR_INTERNAL_ERROR: the program never ran, so it
    // is started again (said in the output), a few times at most. Any other failure is the test's.
    for (int attempt = 1;; ++attempt) {
        // CreateProcessW may write into the command line, so it gets the string's own buffer and
        // not a constant. The process is created suspended, which leaves time to put it into the
        // job and start the memory watch before it runs.
        if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                           folder_.c_str(), &startup, &info))
            break;
        if (GetLastError() == ERROR_INTERNAL_ERROR && attempt < kStartAttempts) {
            say("note: Wine could not make the process of " + win::utf8(program) + " (" + win::lastError() +
                "); starting it again");
            Sleep(pollMs_);
            continue;
        }
        fail("cannot start " + win::utf8(program) + ": " + win::lastError());
        return false;
    }
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits = {};
    // The system kills everything in the job when its last handle closes. That happens in
    // endPrograms, and also if this driver itself dies in the middle of a script.
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    // Assigned while the process is still suspended: processes it starts later join the job by
    // inheritance, but any it had started before the assignment would stay outside.
    if (job && !(SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) &&
                 AssignProcessToJobObject(job, info.hProcess))) {
        // Without a job only the program itself is ended at the end.
        CloseHandle(job);
        job = nullptr;
    }
    // Watched from before its first instruction, so that no peak escapes.
    started_.push_back({info.hProcess, job, info.dwProcessId, std::make_unique<MemoryWatch>(info.hProcess, kMemorySampleMs)});
    ResumeThread(info.hThread);
    // Only the thread's handle is given up here. The process handle now belongs to the entry in
    // started_ and stays open for the exit and memory checks.
    CloseHandle(info.hThread);
    return true;
}

namespace {

// A top-level window a window line or a front line asks for: visible, of the program (process
// 0: of any), of the class and with the title asked for, "*" for any.
struct WantedWindow {
    std::wstring cls, title;
    DWORD process;

    bool matches(HWND w) const {
        if (!w || !IsWindowVisible(w)) return false;
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        // The cheap tests come first. The title is asked for last and only when it matters,
        // because a program that doesn't answer can hold up each such request for as long as
        // kAnswerMs.
        if ((process && owner != process) || (cls != L"*" && !win::sameClass(w, cls))) return false;
        if (title == L"*") return true;
        const auto text = win::textOf(w, kAnswerMs);
        return text && *text == title;
    }

    std::string described() const {
        return std::string(cls == L"*" ? "any class" : "class " + shown(win::utf8(cls))) +
               (title == L"*" ? "" : " titled " + shown(win::utf8(title))) + " of " +
               (process ? "the started program" : "any program");
    }
};

}  // namespace

bool Runner::findWindow() {
    const std::string& name = args()[0];
    // A fourth argument means windows of any program count. Its wording isn't looked at here, only
    // that it is there.
    const bool anyProcess = args().size() == 4;
    // The list of started programs is read only without the fourth argument, so a line that
    // accepts any program may stand before the first start line.
    const WantedWindow wanted{win::wide(args()[1]), win::wide(args()[2]), anyProcess ? 0 : started_.back().id};
    const WantedWindow ours{L"*", L"*", wanted.process};  // what the failure lists
    HWND found = nullptr;
    const bool ok = poll([&] {
        for (HWND w : win::topLevelWindows()) {
            // The first match in the order topLevelWindows gives is taken. Further windows that
            // match as well are not reported.
            if (wanted.matches(w)) {
                found = w;
                return true;
            }
        }
        return false;
    });
    if (!ok) {
        std::string seen;
        for (HWND w : win::topLevelWindows()) {
            if (ours.matches(w)) seen += (seen.empty() ? "" : "; ") + described(w);
        }
        fail("no visible top-level window of " + wanted.described() + " within " + seconds() + " (there are: " +
             (seen.empty() ? "none" : seen) + ")");
        return false;
    }
    // The name is set only after a success. These finders count their own pass, since they use
    // poll directly and not expect.
    names_[name] = found;
    win::activate(found);
    ++passed_;
    return true;
}

// The window in front, as the program brought it there: nothing is activated, so that a
// scenario driven by the keyboard alone shows that the program puts its windows in front.
bool Runner::findFront() {
    const WantedWindow wanted{win::wide(args()[1]), win::wide(args()[2]), started_.back().id};
    HWND front = nullptr;
    // The window is stored while it is being tested, so after a timeout the message can say what
    // was in front at the last look.
    const bool ok = poll([&] { return wanted.matches(front = GetForegroundWindow()); });
    if (!ok) {
        fail("the window in front is " + (front ? described(front) : std::string("none")) + ", not one of " +
             wanted.described() + " (waited " + seconds() + ")");
        return false;
    }
    names_[args()[0]] = front;
    ++passed_;
    return true;
}

// Keys as a keyboard sends them, into the window in front, which must be the named one's: a
// user's keyboard types where the program has put its window, not where a script would like.
void Runner::press() {
    // The named window may be a control, but only its top-level window can be in front, so that
    // one is compared. For a destroyed window both this and the foreground window could be null,
    // and the visibility test keeps them from passing as equal.
    const HWND root = GetAncestor(named(0), GA_ROOT);
    HWND front = nullptr;
    if (!poll([&] { return (front = GetForegroundWindow()) == root && IsWindowVisible(root); })) {
        fail("it is not in front, the keys would go to " + (front ? described(front) : std::string("no window")) +
             " (waited " + seconds() + ")");
        return;
    }
    std::vector<Chord> keys;
    for (std::size_t i = 1; i < args().size(); ++i) keys.push_back(*chord(args()[i]));
    if (!failed(win::typeOnKeyboard(keys))) return;
    // Asked for after typing, because keys such as Tab move the focus. The wait then goes to the
    // control that has it now, or to the top-level window when none has.
    const HWND focused = win::focusedIn(root);
    win::settle(focused ? focused : root, kAnswerMs);
}

void Runner::expectFocus() {
    const HWND control = named(0);
    expect("the focus on " + args()[0], [&] {
        if (!IsWindow(control)) return Observation{false, "no window (it no longer exists)"};
        // The focus is that of the control's own thread, and it is read anew in each round, so a
        // control that gets the focus late still passes.
        const HWND focused = win::focusedIn(control);
        return Observation{focused == control, focused ? "the focus on " + described(focused) : "no focus"};
    });
}

// Whether the focused control of the window shows its focus (WM_QUERYUISTATE): the system
// hides it until the keyboard is used, where its keyboard cues are off.
void Runner::expectFocusShown() {
    const HWND window = named(0);
    const bool wanted = *yesNo(args()[1]);
    expect("the focus shown " + args()[1], [&] {
        const HWND focused = win::focusedIn(window);
        if (!focused) return Observation{false, "no focus"};
        const auto state = win::ask(focused, WM_QUERYUISTATE, 0, 0, kAnswerMs);
        if (!state) return Observation{false, "no answer to WM_QUERYUISTATE"};
        // The answer is a set of bits, and this one means the focus is hidden, hence the negation.
        // An answer of 2, which hides only the accelerator underlines, still counts as a shown
        // focus.
        const bool shownNow = !(*state & UISF_HIDEFOCUS);
        return Observation{shownNow == wanted, yesNoWord(shownNow) + " on " + described(focused)};
    });
}

// A control as a screen reader reads it: its role and name, its value, or its items' names.
void Runner::expectAccessible() {
    const HWND control = named(0);
    const Op op = command_->op;
    std::string expected;
    if (op == Op::ExpectAccessible) expected = args()[1] + " " + shown(args()[2]);
    else if (op == Op::ExpectAccessibleValue) expected = "the value " + shown(args()[1]);
    else expected = "the items " + joined({args().begin() + 1, args().end()});
    expect(expected, [&] {
        if (!IsWindow(control)) return Observation{false, "no window (it no longer exists)"};
        const win::Accessible a = win::readAccessible(control);
        if (!a.failure.empty()) return Observation{false, a.failure};
        if (op == Op::ExpectAccessible)
            return Observation{a.role == *roleCode(args()[1]) && a.name == args()[2], roleName(a.role) + " " + shown(a.name)};
        if (op == Op::ExpectAccessibleValue)
            return Observation{a.hasValue && a.value == args()[1], a.hasValue ? "the value " + shown(a.value) : "no value"};
        std::vector<std::string> names;
        // Starts as true, so a control without items passes when the script names none. Otherwise
        // the names must match in number and order, and each item must also have the list item
        // role.
        bool allItems = true;
        for (const win::AccessibleItem& item : a.items) {
            names.push_back(item.name);
            allItems = allItems && item.role == ROLE_SYSTEM_LISTITEM;
        }
        const std::vector<std::string> wanted(args().begin() + 1, args().end());
        return Observation{names == wanted && allItems,
                           "the items " + joined(names) + (allItems ? "" : " (not all of them list items)")};
    });
}

// Every visible control of the window, as a screen reader meets it: each has a role other than
// the bare "client" a window of no known kind gets, and a name, unless it only holds others (a
// pane, a grouping frame); the window itself has a name.
void Runner::expectAccessibleAll() {
    const HWND window = named(0);
    expect("a role and a name for every visible control", [&] {
        if (!IsWindow(window)) return Observation{false, "no window (it no longer exists)"};
        std::string faults;
        // Collects faults instead of stopping at the first, so one failed run lists all the
        // controls that need work.
        const auto note = [&](HWND w, const std::string& why) {
            faults += (faults.empty() ? "" : "; ") + described(w) + ": " + why;
        };
        const win::Accessible top = win::readAccessible(window);
        // The window itself needs only a readable object and a name. Its role is not judged,
        // unlike those of the controls below.
        if (!top.failure.empty() || top.name.empty()) note(window, top.failure.empty() ? "no name" : top.failure);
        int controls = 0;
        for (HWND w : win::descendants(window)) {
            // Hidden controls are left out of both the checks and the count, as a user doesn't
            // meet them.
            if (!IsWindowVisible(w)) continue;
            ++controls;
            const win::Accessible a = win::readAccessible(w);
            if (!a.failure.empty()) {
                note(w, a.failure);
                continue;
            }
            const std::string role = roleName(a.role);  // "role N" for one this driver does not know
            const bool holdsOthers = a.role == ROLE_SYSTEM_PANE || a.role == ROLE_SYSTEM_GROUPING;
            if (!roleCode(role) || a.role == ROLE_SYSTEM_CLIENT) note(w, "the role " + role);
            else if (a.name.empty() && !holdsOthers) note(w, role + " without a name");
            for (const win::AccessibleItem& item : a.items)
                if (item.name.empty() || item.role != ROLE_SYSTEM_LISTITEM)
                    note(w, "an item " + roleName(item.role) + " " + shown(item.name));
        }
        return Observation{faults.empty(), faults.empty() ? std::to_string(controls) + " controls, all read" : faults};
    });
}

// From now on, each value a control of the last started program announces as changed is read
// by value_probe.dll inside the program, at that moment, as a screen reader's helper does.
void Runner::recordValues() {
    // The section is created once and kept for later record-values lines. When mapping fails,
    // probed_ stays null and the next such line tries again.
    if (!probed_) {
        probeSection_ = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kValueProbeSize, kValueProbeSection);
        probed_ = probeSection_ ? static_cast<ValueProbeSection*>(MapViewOfFile(probeSection_, FILE_MAP_WRITE, 0, 0, 0)) : nullptr;
        if (!probed_) {
            fail("no section for the values: " + win::lastError());
            return;
        }
    }
    const std::wstring probe = win::folderOf(win::modulePath(nullptr)) + L"\\value_probe.dll";
    const HMODULE module = LoadLibraryW(probe.c_str());
    // The detour through void (*)() avoids the compiler's warning about casting directly between
    // unlike function types. The procedure itself must have the WINEVENTPROC signature.
    const auto proc = module ? reinterpret_cast<WINEVENTPROC>(reinterpret_cast<void (*)()>(GetProcAddress(module, kValueProbeProc)))
                             : nullptr;
    if (!proc) {
        fail("cannot load " + win::utf8(probe) + ": " + win::lastError());
        return;
    }
    // A repeated record-values line starts the list afresh. The old hook is then replaced by one
    // on the program started last, so values are recorded from one program at a time.
    probed_->used = 0;
    if (probeHook_) UnhookWinEvent(probeHook_);
    // An in-context hook runs inside the watched program, so its procedure has to live in a DLL
    // whose module is given here. Both ends of the event range are the same, which limits it to
    // value changes, and thread 0 means all threads of that process.
    probeHook_ = SetWinEventHook(EVENT_OBJECT_VALUECHANGE, EVENT_OBJECT_VALUECHANGE, module, proc, started_.back().id, 0,
                                 WINEVENT_INCONTEXT);
    if (!probeHook_) fail("the system set no hook: " + win::lastError());
}

// The values read so far, in order.
void Runner::expectValues() {
    const std::vector<std::string> wanted(args().begin(), args().end());
    expect(joined(wanted), [&] {
        if (!probed_) return Observation{false, "nothing recorded (no record-values line ran)"};
        const LONG used = probed_->used;
        // Used is read once, as the program may be adding values meanwhile, and is capped at the
        // buffer's size so that a larger figure doesn't lead past its end.
        const std::string all(probed_->values, std::size_t(std::min<LONG>(used, LONG(sizeof probed_->values))));
        std::vector<std::string> values;
        for (std::size_t at = 0; at < all.size();) {
            const std::size_t end = all.find('\n', at);
            // Each value ends in a line feed, and a tail without one is left out: "5\n10\n1" gives
            // the values 5 and 10. A later round picks up the third once its line feed is there.
            if (end == std::string::npos) break;
            values.push_back(all.substr(at, end - at));
            at = end + 1;
        }
        return Observation{values == wanted, joined(values)};
    });
}

bool Runner::findControl() {
    const HWND parent = named(1);
    const std::wstring cls = win::wide(args()[2]), text = win::wide(args()[3]);
    // Counts from 0 among the controls that match. Without a fifth argument the first match is
    // taken.
    const std::size_t index = args().size() == 5 ? std::size_t(*integer(args()[4])) : 0;
    std::size_t matches = 0;
    HWND found = nullptr;
    const bool ok = poll([&] {
        // Reset in each round. Otherwise the counts of earlier rounds would add up and a single
        // control could, in time, pass for one at a higher index.
        matches = 0;
        for (HWND w : win::descendants(parent)) {
            if (cls != L"*" && !win::sameClass(w, cls)) continue;
            if (text != L"*") {
                const auto t = win::textOf(w, kAnswerMs);
                if (!t || *t != text) continue;
            }
            // The index is compared before the count goes up: for index 1 the first match only
            // raises the count to 1, and the second is taken. The loop runs on to the end, so the
            // count in the failure message covers all matches of the last round.
            if (matches++ == index) found = w;
        }
        return found != nullptr;
    });
    if (!ok) {
        fail("no control of " + (cls == L"*" ? "any class" : "class " + shown(args()[2])) +
             (text == L"*" ? "" : " with text " + shown(args()[3])) + " in " + args()[1] + " within " + seconds() +
             " (" + std::to_string(matches) + " matching" +
             (index ? ", wanted the one at index " + std::to_string(index) : "") + ")" +
             (IsWindow(parent) ? "" : ", and " + args()[1] + " is gone"));
        return false;
    }
    names_[args()[0]] = found;
    ++passed_;
    return true;
}

void Runner::expectStyle() {
    const HWND window = named(0);
    const StyleFlag& flag = *styleFlag(args()[1]);
    const bool wanted = *yesNo(args()[2]);
    const bool topLevel = win::isTopLevel(window);
    // Some style bits have one meaning for top-level windows and another for child windows:
    // WS_MINIMIZEBOX and WS_GROUP are the same bit. A flag asked of the wrong kind is refused at
    // once instead of giving an answer that means something else.
    if (topLevel != (flag.scope == StyleScope::TopLevelWindow)) {
        fail(std::string(flag.name) + " means something only for " +
             (topLevel ? "child windows, and this is a top-level one" : "top-level windows, and this is a child"));
        return;
    }
    if (!flag.windowClass.empty() && !win::sameClass(window, win::wide(flag.windowClass))) {
        fail(std::string(flag.name) + " is a style of " + std::string(flag.windowClass) + " controls, this is " +
             win::utf8(win::classOf(window)));
        return;
    }
    expect(std::string(flag.name) + " " + args()[2], [&] {
        if (!IsWindow(window)) return Observation{false, "no window (it no longer exists)"};
        // Comparing with a value, not just testing for nonzero, suits styles that are numbers in
        // several bits. With mask 0xF and value 0x9, a style ending in 0xB gives 0xB and so "no",
        // although it contains both bits of 9.
        const bool set = (DWORD(GetWindowLongW(window, GWL_STYLE)) & flag.mask) == flag.value;
        return Observation{set == wanted, yesNoWord(set)};
    });
}

void Runner::expectRect() {
    const HWND window = named(0);
    const std::string expected = args()[1] + " " + args()[2] + " " + args()[3] + " " + args()[4];
    expect(expected, [&] {
        if (!IsWindow(window)) return Observation{false, "no window (it no longer exists)"};
        // A control where its parent's client area has it; a top-level window by its client
        // area, where it is on the screen and how large.
        RECT r;
        if (win::isTopLevel(window)) {
            GetClientRect(window, &r);
            MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&r), 2);
        } else {
            GetWindowRect(window, &r);
            // The rectangle is passed as two points, its top left and bottom right corners, and
            // both are moved into the parent's client coordinates.
            MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
        }
        // Turned into left, top, width and height, the order the script uses: corners 10,20 and
        // 110,45 give "10 20 100 25".
        const long actual[4] = {r.left, r.top, r.right - r.left, r.bottom - r.top};
        bool holds = true;
        // A "*" accepts any figure. It is tested first, so that integer() is not asked to read it
        // as a number.
        for (int i = 0; i < 4; ++i) holds = holds && (args()[i + 1] == "*" || *integer(args()[i + 1]) == actual[i]);
        return Observation{holds, std::to_string(actual[0]) + " " + std::to_string(actual[1]) + " " +
                                      std::to_string(actual[2]) + " " + std::to_string(actual[3])};
    });
}

void Runner::screenshot() {
    const HWND window = named(0);
    if (!IsWindow(window)) {
        fail("no window (it no longer exists)");
        return;
    }
    const std::wstring file = path(1);
    win::Picture picture;
    // The file is written only after a successful capture, and the line below is printed only when
    // both worked. Whichever step fails has already reported its reason.
    if (failed(win::capture(window, args().size() == 3, kAnswerMs, picture)) && failed(win::writeBmp(file, picture)))
        say("screenshot of " + args()[0] + ": " + win::utf8(file));
}

// The window's client area, pixel for pixel as in FILE; when it is not, what the screen shows
// is kept beside FILE as FILE-actual.bmp.
void Runner::expectPicture() {
    const HWND window = named(0);
    const std::wstring file = path(1);
    win::Picture wanted;
    // A reference picture that can't be read fails at once, since waiting for the program would
    // not help.
    if (!failed(win::readBmp(file, wanted))) return;
    win::Picture seen;  // the last capture, kept once the expectation has failed
    const bool held = expect("the client area as in " + args()[1], [&] {
        seen = win::Picture{};  // from this observation only
        if (!IsWindow(window)) return Observation{false, "no window (it no longer exists)"};
        if (const std::string failure = win::capture(window, true, kAnswerMs, seen); !failure.empty()) {
            seen = win::Picture{};
            return Observation{false, failure};
        }
        // The sizes must agree before the pixels are compared, because the loop below uses one
        // offset for both pictures and would otherwise run outside the smaller one.
        if (seen.width != wanted.width || seen.height != wanted.height) {
            return Observation{false, "a client area of " + std::to_string(seen.width) + " x " + std::to_string(seen.height) +
                                          ", not " + std::to_string(wanted.width) + " x " + std::to_string(wanted.height)};
        }
        long differing = 0;
        std::string first;
        for (int y = 0; y < seen.height; ++y)
            for (int x = 0; x < seen.width; ++x) {
                // Rows are stride() bytes apart, which can be more than three bytes per pixel
                // times the width. With a stride of 16, the pixel at x 2 in row 1 starts at 16 + 6
                // = 22.
                const std::size_t at = std::size_t(y) * std::size_t(seen.stride()) + std::size_t(x) * 3;
                if (std::equal(&seen.bits[at], &seen.bits[at] + 3, &wanted.bits[at])) continue;
                if (differing++ == 0) {
                    char where[96];
                    // Rows are stored from the bottom up, so y is turned round for the report: in
                    // a picture 10 high, row 0 is reported as 9. The bytes of a pixel are blue,
                    // green, red and are printed in reverse, as the usual RRGGBB.
                    std::snprintf(where, sizeof where, " (the first at %d,%d: %02X%02X%02X, not %02X%02X%02X)", x,
                                  seen.height - 1 - y, seen.bits[at + 2], seen.bits[at + 1], seen.bits[at],
                                  wanted.bits[at + 2], wanted.bits[at + 1], wanted.bits[at]);
                    first = where;
                }
            }
        return Observation{differing == 0, std::to_string(differing) + " pixels differing" + first};
    });
    // The last four characters, the extension, are replaced: "main.bmp" leads to
    // "main-actual.bmp". Nothing is written when the last round got no capture, so an older
    // picture is not passed off as the present state.
    if (!held && !seen.bits.empty()) win::writeBmp(file.substr(0, file.size() - 4) + L"-actual.bmp", seen);
}

void Runner::expectExit() {
    const HANDLE process = started_.back().process;
    const bool anyCode = args()[0] == "any";
    const DWORD expected = anyCode ? 0 : DWORD(*integer(args()[0]));
    expect(anyCode ? "an exit" : "exit code " + exitCodeText(expected), [&] {
        DWORD code = 0;
        // Whether the process has ended is asked of its handle and not of the exit code, because
        // GetExitCodeProcess gives 259 for a running process and a program may also end with that
        // number.
        if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0 || !GetExitCodeProcess(process, &code))
            return Observation{false, "no exit (still running)"};
        return Observation{anyCode || code == expected, "exit code " + exitCodeText(code)};
    });
}

// Runs once after the last command and leaves started_ empty. A program still running is noted in
// the output but is not counted as a failure, so a script that must see an exit has to say so with
// its own line.
void Runner::endPrograms() {
    for (Started& s : started_) {
        if (WaitForSingleObject(s.process, 0) == WAIT_TIMEOUT) {
            say("the program started as process " + std::to_string(s.id) + " is still running: ending it");
            if (s.job) TerminateJobObject(s.job, kKilledExitCode);
            // Called after the job as well, for the case where there is none; on a process already
            // ending it does no harm. Termination only begins with this call, hence the wait
            // below.
            TerminateProcess(s.process, kKilledExitCode);
            WaitForSingleObject(s.process, kDefaultTimeoutMs);
        }
        // Closing the job ends what the program started and left running.
        if (s.job) CloseHandle(s.job);
        // The watch must be gone before the handle it uses is closed, as Windows could give the
        // same handle value to another object.
        s.memory.reset();  // its thread waits on the handle
        CloseHandle(s.process);
    }
    started_.clear();
}

}  // namespace

}  // namespace uidriver

int wmain(int argc, wchar_t** argv) {
    using namespace uidriver;
    namespace win = uidriver::win;  // not the text module's ::win
    if (argc != 2) {
        say("usage: uidriver SCRIPT");
        return 2;
    }
    const std::wstring scriptFile = win::windowsPath(argv[1], L"");
    const auto text = win::fileBytes(scriptFile);
    if (!text) {
        say("cannot read " + win::utf8(scriptFile) + ": " + win::lastError());
        return 2;
    }
    const Script script = parse(*text);
    // Screen readers' objects come from other processes through COM.
    CoInitialize(nullptr);
    // All errors of the script are listed before giving up, and nothing has been started by then,
    // so a script with a mistake in its last line has no effect on the system.
    for (const ScriptError& e : script.errors) say("ERROR line " + std::to_string(e.line) + ": " + e.message);
    if (!script.errors.empty()) return 2;
    // The script's folder becomes the base for its paths, so a script works the same from whatever
    // directory the driver is called.
    return Runner(win::folderOf(scriptFile)).run(script);
}
