/*
 * Checks how the UI driver reads its scripts, from single words up to whole texts. A line is cut
 * into words, and parse turns those into commands carrying a line number, an operation and string
 * arguments, or into errors. Parsing carries state from line to line: which names are bound and
 * whether a program has been started. Many tests therefore put a start and a window line first.
 * Error tests compare complete messages, so a change in wording or usage text shows up here. The
 * remaining tests cover the helpers that interpret keys, roles, styles, patterns and lines.
 */
#include "script.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using uidriver::Op;
using Strings = std::vector<std::string>;

namespace {

// The messages of a script's errors, each led by its line number.
Strings errorsOf(std::string_view text) {
    Strings out;
    for (const auto& e : uidriver::parse(text).errors) out.push_back(std::to_string(e.line) + ": " + e.message);
    return out;
}

// The one error of a one-line script, or a note that there was not exactly one.
std::string onlyError(std::string_view text) {
    const Strings errors = errorsOf(text);
    // With no error or several, the count is returned instead. It equals no expected message, so
    // the comparison fails and shows how many there were.
    return errors.size() == 1 ? errors[0] : std::to_string(errors.size()) + " errors";
}

}  // namespace

TEST(SplitWords, BlanksSeparateWordsAndCollapse) {
    EXPECT_EQ(uidriver::splitWords("  click \t OK   ").words, (Strings{"click", "OK"}));
}

TEST(SplitWords, QuotesKeepBlanksAndHashes) {
    // Inside quotes neither blanks nor a hash have a meaning, so "a  b # c" stays one word with
    // both its blanks.
    EXPECT_EQ(uidriver::splitWords(R"(expect-text E "a  b # c")").words, (Strings{"expect-text", "E", "a  b # c"}));
}

TEST(SplitWords, DoubledQuoteInsideQuotesIsOneQuote) {
    // The last word is four quotes: one opens, the middle two stand for a quote, the last one
    // closes.
    EXPECT_EQ(uidriver::splitWords(R"(echo "say ""hi""" """")").words, (Strings{"echo", R"(say "hi")", "\""}));
}

TEST(SplitWords, EmptyQuotesAreAnEmptyWord) {
    // The empty word has to survive, otherwise the argument would be missing and a text could not
    // be set to nothing.
    EXPECT_EQ(uidriver::splitWords(R"(set-text E "")").words, (Strings{"set-text", "E", ""}));
}

TEST(SplitWords, BackslashesAreOrdinary) {
    // The quote after `dir\` closes the text. If a backslash escaped it, a quoted folder path
    // could not end in one.
    EXPECT_EQ(uidriver::splitWords(R"(mkdir "C:\new\dir\" x\y)").words, (Strings{"mkdir", R"(C:\new\dir\)", R"(x\y)"}));
}

TEST(SplitWords, HashStartsACommentOnlyAtAWordStart) {
    // The hash in a#b is inside a word and stays. The one after a blank starts the comment, and
    // the open quote behind it adds no word.
    EXPECT_EQ(uidriver::splitWords("echo a#b # rest \"x").words, (Strings{"echo", "a#b"}));
    EXPECT_TRUE(uidriver::splitWords("   # only a comment").words.empty());
}

TEST(SplitWords, MalformedQuotesAreErrors) {
    // Three separate mistakes with three messages: no closing quote, text stuck to a closing
    // quote, and a quote that does not begin its word.
    EXPECT_EQ(uidriver::splitWords(R"(echo "open)").error, "a quoted text is not closed");
    EXPECT_EQ(uidriver::splitWords(R"(echo "a"b)").error, "text right after a closing quote");
    EXPECT_EQ(uidriver::splitWords(R"(echo a"b")").error, "a quote inside a word (quote the whole word)");
}

TEST(Parse, CommandsKeepLineNumbersAndArguments) {
    const auto script = uidriver::parse(
        "# a comment\n"
        "start app.exe \"two words\"\r\n"
        "\n"
        "window MAIN SampleMain *\n"
        "control OK MAIN Button \"O&K\" 1\n"
        "click OK\n");
    ASSERT_TRUE(script.errors.empty());
    ASSERT_EQ(script.commands.size(), 4u);
    EXPECT_EQ(script.commands[0].line, 2);
    EXPECT_EQ(script.commands[0].op, Op::Start);
    EXPECT_EQ(script.commands[0].args, (Strings{"app.exe", "two words"}));
    EXPECT_EQ(script.commands[1].line, 4);
    EXPECT_EQ(script.commands[1].op, Op::Window);
    EXPECT_EQ(script.commands[2].args, (Strings{"OK", "MAIN", "Button", "O&K", "1"}));
    EXPECT_EQ(script.commands[3].line, 6);
    EXPECT_EQ(script.commands[3].op, Op::Click);
}

TEST(Parse, ByteOrderMarkIsSkipped) {
    // The three bytes of the mark must not become part of the first word, or "sleep" would be an
    // unknown command.
    const auto script = uidriver::parse("\xEF\xBB\xBFsleep 5\n");
    ASSERT_TRUE(script.errors.empty());
    ASSERT_EQ(script.commands.size(), 1u);
    EXPECT_EQ(script.commands[0].op, Op::Sleep);
}

TEST(Parse, UnknownCommandNamesItsLine) {
    // Reading goes on after an error, so both misspelt commands are reported in one run, each with
    // its own line number.
    EXPECT_EQ(errorsOf("sleep 1\n\nfrobnicate X\nsleep 2\ntipe X \"a\"\n"),
              (Strings{"3: unknown command \"frobnicate\"", "5: unknown command \"tipe\""}));
}

TEST(Parse, EveryBadLineIsReportedAndNothingIsKeptToRun) {
    // The two bad lines fail for different reasons, a wrong argument and an open quote, and each
    // gets its own entry. The sound line after them adds none.
    const auto script = uidriver::parse("sleep x\necho \"open\nsleep 1\n");
    EXPECT_EQ(script.errors.size(), 2u);
    EXPECT_EQ(script.errors[0].line, 1);
    EXPECT_EQ(script.errors[1].line, 2);
}

TEST(Parse, ArgumentCountsFollowTheCommand) {
    EXPECT_EQ(onlyError("click"), "1: click: too few arguments (usage: click NAME)");
    // window takes three arguments and an optional fourth; "W C T any extra" has five. The start
    // line comes first so that the count is the only thing wrong.
    EXPECT_EQ(onlyError("start a.exe\nwindow W C T any extra"),
              "2: window: too many arguments (usage: window NAME CLASS|* TITLE|* [any])");
    EXPECT_EQ(onlyError("start a.exe\nwindow W C T\nexpect-lines W"),
              "3: expect-lines: too few arguments (usage: expect-lines NAME LINE...)");
    // A quoted empty line counts as an argument, so it satisfies the demand for at least one LINE.
    EXPECT_TRUE(errorsOf("start a.exe\nwindow W C T\nexpect-lines W a b c\nexpect-lines W \"\"").empty());
    // echo may stand alone, and start takes any further words as the program's arguments.
    EXPECT_TRUE(errorsOf("echo\nstart a.exe\nstart b.exe x y z").empty());
}

// A folder's entries may be none at all (an empty folder); a file is compared with one other.
TEST(Parse, FolderEntriesAndSameFileTakeTheirPaths) {
    // The folder itself is required, while the names after it may be left out, as the accepted
    // script below does.
    EXPECT_EQ(onlyError("expect-entries"), "1: expect-entries: too few arguments (usage: expect-entries FOLDER [NAME...])");
    EXPECT_EQ(onlyError("expect-same-file a.txt"),
              "1: expect-same-file: too few arguments (usage: expect-same-file PATH OTHER)");
    EXPECT_EQ(onlyError("expect-same-file a.txt b.txt c.txt"),
              "1: expect-same-file: too many arguments (usage: expect-same-file PATH OTHER)");
    const auto script = uidriver::parse("expect-entries \"C:\\x y\"\nexpect-entries C:\\x a.txt \"b c\"\n");
    ASSERT_TRUE(script.errors.empty());
    EXPECT_EQ(script.commands[0].op, Op::ExpectEntries);
    EXPECT_EQ(script.commands[0].args, (Strings{"C:\\x y"}));
    EXPECT_EQ(script.commands[1].args, (Strings{"C:\\x", "a.txt", "b c"}));
}

TEST(Parse, NamesMustBeBoundOnAnEarlierLine) {
    // A name has to be bound above the line that uses it, since binding is checked while reading
    // and not when the script runs.
    EXPECT_EQ(onlyError("click OK\n"), "1: click: name \"OK\" is not bound by an earlier window or control line (usage: click NAME)");
    // The control line names itself as its own parent. Its name is not yet bound while its
    // arguments are checked, so the parent is refused.
    EXPECT_EQ(onlyError("window W * * any\ncontrol OK OK Button *\n"),
              "2: control: name \"OK\" is not bound by an earlier window or control line "
              "(usage: control NAME PARENT CLASS TEXT|* [INDEX])");
    // Each line here leans on the ones before: window binds W, control finds W and binds OK, and
    // click finds OK.
    EXPECT_TRUE(errorsOf("window W * * any\ncontrol OK W Button *\nclick OK\nkey-focused W TAB\n").empty());
}

TEST(Parse, ALineWithAnErrorBindsNothing) {
    // "anything" is not the word any, so the window line fails and W stays unbound. The close line
    // then fails too, which makes two errors.
    EXPECT_EQ(errorsOf("window W * * anything\nclose W\n").size(), 2u);
}

TEST(Parse, BoundNamesLookLikeNames) {
    // Quoting makes the two words one argument, so the count is right and it is the name check
    // that refuses the blank.
    EXPECT_EQ(onlyError("window \"two words\" * * any"),
              "1: window: \"two words\" is not a name (letters, digits, _ and -) (usage: window NAME CLASS|* TITLE|* [any])");
}

TEST(Parse, WindowsOfTheStartedProgramNeedAnEarlierStart) {
    // Without any, a window is looked for in the started program, so a start line must come first.
    // This message has no usage part, as the line itself is well formed.
    EXPECT_EQ(onlyError("window W Cls Title\n"), "1: window: no program is started by an earlier start line");
    EXPECT_EQ(onlyError("expect-exit 0\n"), "1: expect-exit: no program is started by an earlier start line");
    // With any as the fourth argument the window may belong to another program, and no start is
    // needed.
    EXPECT_TRUE(errorsOf("window W Cls Title any\n").empty());
}

TEST(Parse, MemoryIsOfAStartedProgram) {
    // The program's name in the argument does not replace the start line.
    EXPECT_EQ(onlyError("memory \"setup.exe\"\n"), "1: memory: no program is started by an earlier start line");
    EXPECT_TRUE(errorsOf("start a.exe\nmemory \"a.exe\"\n").empty());
}

TEST(Parse, PollIsOneMillisecondToOneSecond) {
    // Both ends are tested from either side: 0 and 1001 fail, 1 and 1000 pass.
    EXPECT_EQ(onlyError("poll 0"), "1: poll: MS must be 1 to 1000");
    EXPECT_EQ(onlyError("poll 1001"), "1: poll: MS must be 1 to 1000");
    const auto script = uidriver::parse("poll 1\npoll 1000\n");
    ASSERT_TRUE(script.errors.empty());
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].op, Op::Poll);
    // Arguments stay strings even after their range was checked; turning them into numbers is left
    // to whoever runs the command.
    EXPECT_EQ(script.commands[1].args, (Strings{"1000"}));
}

TEST(Parse, ArgumentKindsAreChecked) {
    const std::string prefix = "start a.exe\nwindow W C T\n";
    EXPECT_EQ(onlyError(prefix + "expect-visible W maybe"),
              "3: expect-visible: \"maybe\" is neither yes nor no (usage: expect-visible NAME yes|no)");
    EXPECT_EQ(onlyError(prefix + "expect-rect W 1 2 x 4"),
              "3: expect-rect: \"x\" is neither a number nor * (usage: expect-rect NAME X|* Y|* W|* H|*)");
    EXPECT_EQ(onlyError(prefix + "key W ENTER"),
              "3: key: \"ENTER\" is not a key (RETURN, ESCAPE, TAB, SPACE, ... or 1-254) (usage: key NAME KEY)");
    EXPECT_EQ(onlyError(prefix + "expect-style W WS_VISIBLE yes"),
              "3: expect-style: \"WS_VISIBLE\" is not a style flag this driver knows (usage: expect-style NAME STYLE-FLAG yes|no)");
    EXPECT_EQ(onlyError(prefix + "expect-exit some"),
              "3: expect-exit: \"some\" is neither an exit code nor any (usage: expect-exit CODE|any)");
    // A count has no sign, unlike the numbers of expect-rect, where -20 is accepted below.
    EXPECT_EQ(onlyError(prefix + "sleep -5"), "3: sleep: \"-5\" is not a count (usage: sleep MS)");
    EXPECT_EQ(onlyError(prefix + "control C W Edit * first"),
              "3: control: \"first\" is not a count (usage: control NAME PARENT CLASS TEXT|* [INDEX])");
    // Exit codes may be hex or negative, a star skips one part of the rectangle, and a key may be
    // given by number.
    EXPECT_TRUE(errorsOf(prefix + "expect-rect W * * 100 -20\nexpect-exit 0xC0000139\nexpect-exit -1\nkey W 65").empty());
}

TEST(Parse, PostTakesAClickOrAKeyAndACountOfAtLeastOne) {
    const std::string prefix = "start a.exe\nwindow W C T\n";
    // Covers the click, a named key and a numbered key, with 1 and 1000 as the ends of the allowed
    // count.
    EXPECT_TRUE(errorsOf(prefix + "post W click 2\npost W RETURN 1\npost-focused W SPACE 1000\npost W 65 3").empty());
    EXPECT_EQ(onlyError(prefix + "post W press 2"),
              "3: post: \"press\" is neither click nor a key (RETURN, ESCAPE, TAB, SPACE, ... or 1-254) "
              "(usage: post NAME click|KEY COUNT)");
    // click is accepted as the second argument here, so the error is about the count alone.
    EXPECT_EQ(onlyError(prefix + "post-focused W click 0"),
              "3: post-focused: \"0\" is not a count from 1 to 1000 (usage: post-focused WINDOW click|KEY COUNT)");
    EXPECT_EQ(onlyError(prefix + "post W click"), "3: post: too few arguments (usage: post NAME click|KEY COUNT)");
    // posting sorts the word into one of two cases: click set, or click clear and a key code
    // filled in. Callers look at click first.
    const auto posted = uidriver::posting("SPACE");
    ASSERT_TRUE(posted);
    EXPECT_FALSE(posted->click);
    EXPECT_EQ(posted->key, 0x20u);
    EXPECT_TRUE(uidriver::posting("click")->click);
}

TEST(Parse, PressTakesKeysWithModifiersAndFrontNeedsAProgram) {
    const std::string prefix = "start a.exe\nwindow W C T\n";
    // press takes one or more keys in a row. front binds the name F just as window does, so
    // expect-focus can use it on the next line.
    EXPECT_TRUE(
        errorsOf(prefix + "press W TAB shift+TAB alt+N RETURN\nfront F TForm *\nexpect-focus F\nexpect-focus-shown W yes")
            .empty());
    EXPECT_EQ(onlyError(prefix + "press W"), "3: press: too few arguments (usage: press WINDOW [shift+|ctrl+|alt+]KEY...)");
    // An unknown modifier spoils the whole word; it is not read as a plain TAB.
    EXPECT_EQ(onlyError(prefix + "press W super+TAB"),
              "3: press: \"super+TAB\" is not a key with modifiers (TAB, shift+TAB, alt+F, ...) "
              "(usage: press WINDOW [shift+|ctrl+|alt+]KEY...)");
    EXPECT_EQ(onlyError(prefix + "expect-focus-shown W maybe"),
              "3: expect-focus-shown: \"maybe\" is neither yes nor no (usage: expect-focus-shown WINDOW yes|no)");
    // F is a new name, so what fails is the missing start line and not the binding.
    EXPECT_EQ(onlyError("front F TForm *"), "1: front: no program is started by an earlier start line");
}

TEST(Parse, AccessibleReadingsNameRolesAndRecordingNeedsAProgram) {
    const std::string prefix = "start a.exe\nwindow W C T\n";
    // expect-accessible-items may be given without items, but expect-values needs at least one
    // value, as the error below shows.
    EXPECT_TRUE(errorsOf(prefix + "expect-accessible W pushbutton Next\nexpect-accessible-value W \"0%\"\n"
                                  "expect-accessible-items W\nexpect-accessible-items W a b\nexpect-accessible-all W\n"
                                  "record-values\nexpect-values 14% 100%")
                    .empty());
    // Roles go by their exact names. "button" is refused and not taken as short for pushbutton.
    EXPECT_EQ(onlyError(prefix + "expect-accessible W button Next"),
              "3: expect-accessible: \"button\" is not an MSAA role this driver knows (pushbutton, text, list, ...) "
              "(usage: expect-accessible NAME ROLE ACCESSIBLE-NAME)");
    EXPECT_EQ(onlyError(prefix + "expect-values"), "3: expect-values: too few arguments (usage: expect-values VALUE...)");
    EXPECT_EQ(onlyError("record-values"), "1: record-values: no program is started by an earlier start line");
}

TEST(Parse, PicturesLineCountsAndDpiChanges) {
    const std::string prefix = "start a.exe\nwindow W C T\n";
    // client is the one word allowed as the third argument of screenshot; any other, like window
    // below, is an error and is not ignored.
    EXPECT_TRUE(errorsOf(prefix + "screenshot W a.bmp\nscreenshot W b.bmp client\nexpect-picture W b.bmp\n"
                                  "expect-line-count W 81\ndpi-changed W 96 144")
                    .empty());
    EXPECT_EQ(onlyError(prefix + "screenshot W a.bmp window"),
              "3: screenshot: \"window\" is not the word client (usage: screenshot NAME FILE.bmp [client])");
    EXPECT_EQ(onlyError(prefix + "dpi-changed W 144"),
              "3: dpi-changed: too few arguments (usage: dpi-changed WINDOW FROM-DPI TO-DPI)");
    // The resolutions follow the same 1 to 1000 rule as the count of post, so zero is refused
    // before it can be used as a scale.
    EXPECT_EQ(onlyError(prefix + "dpi-changed W 0 144"),
              "3: dpi-changed: \"0\" is not a count from 1 to 1000 (usage: dpi-changed WINDOW FROM-DPI TO-DPI)");
    EXPECT_EQ(onlyError(prefix + "expect-line-count W many"),
              "3: expect-line-count: \"many\" is not a count (usage: expect-line-count NAME COUNT)");
}

TEST(Parse, PatternsThatAreNoRegularExpressionsAreErrors) {
    const std::string prefix = "start a.exe\nwindow W C T\n";
    // The pattern is tried out during parsing, so an unclosed bracket is reported with its line
    // before the script starts to run.
    EXPECT_EQ(onlyError(prefix + "expect-text-matches W \"System error 0x[0-9A-F\""),
              "3: expect-text-matches: \"System error 0x[0-9A-F\" is not a regular expression"
              " (usage: expect-text-matches NAME PATTERN)");
    EXPECT_EQ(onlyError(prefix + "expect-text-matches W (a"),
              "3: expect-text-matches: \"(a\" is not a regular expression (usage: expect-text-matches NAME PATTERN)");
    EXPECT_TRUE(errorsOf(prefix + "expect-text-matches W \"System error 0x[0-9A-F]{8}\"").empty());
}

TEST(Patterns, MatchTheWholeText) {
    // Demands exactly eight hex digits, and the match must span the whole text. A digit too few,
    // or words before or after, makes it false.
    const std::string code = "System error 0x[0-9A-F]{8}";
    EXPECT_EQ(uidriver::matchesPattern(code, "System error 0x80040154"), true);
    EXPECT_EQ(uidriver::matchesPattern(code, "System error 0x80040152"), true);
    EXPECT_EQ(uidriver::matchesPattern(code, "System error 0x8004015"), false);          // a digit short
    EXPECT_EQ(uidriver::matchesPattern(code, "System error 0x80040154 (class)"), false);  // more after it
    EXPECT_EQ(uidriver::matchesPattern(code, "A System error 0x80040154"), false);        // more before it
    EXPECT_EQ(uidriver::matchesPattern(code, "System error 0x8004015G"), false);
    // Letters, not bytes: one class or dot takes a whole letter of two or more bytes.
    EXPECT_EQ(uidriver::matchesPattern("Za[zż]ółć", "Zażółć"), true);
    EXPECT_EQ(uidriver::matchesPattern("Za[zż]ółć", "Zazółć"), true);
    EXPECT_EQ(uidriver::matchesPattern("Za.ółć", "Zażółć"), true);
    EXPECT_EQ(uidriver::matchesPattern("Za[zż]ółć", "Zaółć"), false);
    // The literal is split so that b is not read as another hex digit of the escape.
    EXPECT_EQ(uidriver::matchesPattern("a.b", "a\xFF" "b"), true);  // a stray byte is one character
    // A broken pattern gives no value at all, which keeps it apart from false, a sound pattern
    // that does not match.
    EXPECT_EQ(uidriver::matchesPattern("(", "("), std::nullopt);
}

TEST(Parse, LinesThatAreNotUtf8AreErrors) {
    // 0xBF can only continue a character in UTF-8, and here it follows a plain letter. Text saved
    // in a one-byte code page typically fails this way.
    EXPECT_EQ(onlyError("echo \"za\xBF\xF3\xB3\xE6\"\n"), "1: the line is not UTF-8");
    EXPECT_EQ(onlyError("echo \xC0\xAF\n"), "1: the line is not UTF-8");         // overlong '/'
    EXPECT_EQ(onlyError("echo \xED\xA0\x80\n"), "1: the line is not UTF-8");     // a lone surrogate
    EXPECT_EQ(onlyError("echo \xE2\x82\n"), "1: the line is not UTF-8");         // cut short
    // Two-byte letters and a four-byte character are both accepted.
    EXPECT_TRUE(errorsOf("echo \"Zażółć gęślą jaźń\" \xF0\x9F\x98\x80\n").empty());
}

TEST(Values, YesNoAndIntegers) {
    EXPECT_EQ(uidriver::yesNo("yes"), true);
    EXPECT_EQ(uidriver::yesNo("no"), false);
    // Empty, not false: the words are matched with their case, and anything but yes or no has no
    // value.
    EXPECT_FALSE(uidriver::yesNo("Yes"));
    EXPECT_EQ(uidriver::integer("42"), 42);
    EXPECT_EQ(uidriver::integer("-7"), -7);
    // Too large for a signed 32-bit number, so the result must be wider; otherwise this exit code
    // would come out negative.
    EXPECT_EQ(uidriver::integer("0xC0000139"), 0xC0000139LL);
    // A prefix or a sign without digits is no number, and letters after the digits spoil the whole
    // word instead of being cut off.
    EXPECT_FALSE(uidriver::integer("0x"));
    EXPECT_FALSE(uidriver::integer("12a"));
    EXPECT_FALSE(uidriver::integer(""));
    EXPECT_FALSE(uidriver::integer("-"));
}

TEST(Values, KeysByNameOrNumber) {
    // The values are Windows virtual-key codes. A number is taken as the code itself, within 1 to
    // 254.
    EXPECT_EQ(uidriver::keyCode("RETURN"), 0x0Du);
    EXPECT_EQ(uidriver::keyCode("ESCAPE"), 0x1Bu);
    EXPECT_EQ(uidriver::keyCode("TAB"), 0x09u);
    EXPECT_EQ(uidriver::keyCode("SPACE"), 0x20u);
    EXPECT_EQ(uidriver::keyCode("65"), 65u);
    EXPECT_FALSE(uidriver::keyCode("0"));
    EXPECT_FALSE(uidriver::keyCode("255"));
    EXPECT_FALSE(uidriver::keyCode("return"));
}

TEST(Values, ChordsAreAKeyWithTheModifiersHeldAroundIt) {
    struct Case {
        const char* word;
        unsigned key;
        bool shift, ctrl, alt;
    };
    // Modifiers may stand in either order before the key, and those not named must stay false. A
    // letter's code is that of its capital, 0x46 for F, and a number works behind a modifier too.
    const Case cases[] = {
        {"TAB", 0x09, false, false, false},        {"shift+TAB", 0x09, true, false, false},
        {"alt+F", 0x46, false, false, true},       {"ctrl+shift+END", 0x23, true, true, false},
        {"alt+ctrl+HOME", 0x24, false, true, true}, {"shift+65", 65, true, false, false},
    };
    for (const Case& c : cases) {
        const auto chord = uidriver::chord(c.word);
        ASSERT_TRUE(chord) << c.word;
        EXPECT_EQ(chord->key, c.key) << c.word;
        EXPECT_EQ(chord->shift, c.shift) << c.word;
        EXPECT_EQ(chord->ctrl, c.ctrl) << c.word;
        EXPECT_EQ(chord->alt, c.alt) << c.word;
    }
    // Refused are a modifier without a key, an empty part on either side of the plus, a modifier
    // given twice, wrong case, an unknown modifier and a key of two letters.
    for (const char* bad : {"shift", "shift+", "+TAB", "shift+shift+TAB", "Shift+TAB", "alt+f", "win+TAB", "alt+AB"})
        EXPECT_FALSE(uidriver::chord(bad)) << bad;
    EXPECT_EQ(uidriver::keyCode("Z"), 0x5Au);
}

TEST(Values, RolesByTheirConstantsNames) {
    struct Case {
        const char* name;
        long role;
    };
    const Case cases[] = {{"client", 0x0A},    {"pane", 0x10},        {"dialog", 0x12},      {"grouping", 0x14},
                          {"list", 0x21},      {"listitem", 0x22},    {"graphic", 0x28},     {"statictext", 0x29},
                          {"text", 0x2A},      {"pushbutton", 0x2B},  {"checkbutton", 0x2C}, {"radiobutton", 0x2D},
                          {"combobox", 0x2E},  {"progressbar", 0x30}};
    for (const Case& c : cases) {
        // Each pair is checked in both directions, so a name and its number cannot drift apart.
        EXPECT_EQ(uidriver::roleCode(c.name), c.role) << c.name;
        EXPECT_EQ(uidriver::roleName(c.role), c.name) << c.name;
    }
    EXPECT_FALSE(uidriver::roleCode("PushButton"));
    EXPECT_FALSE(uidriver::roleCode("push button"));
    EXPECT_EQ(uidriver::roleName(0), "role 0");
    // A role without a name is shown by its decimal number: 0x99 is 153.
    EXPECT_EQ(uidriver::roleName(0x99), "role 153");
}

TEST(Values, StyleFlagsSharingBitsDifferInScope) {
    const auto* tabStop = uidriver::styleFlag("WS_TABSTOP");
    const auto* maximize = uidriver::styleFlag("WS_MAXIMIZEBOX");
    ASSERT_TRUE(tabStop && maximize);
    // Windows gives both flags the same bit, and its meaning depends on the window. The mask alone
    // cannot tell them apart, so users of the table have to look at scope.
    EXPECT_EQ(tabStop->mask, maximize->mask);
    EXPECT_NE(tabStop->scope, maximize->scope);
}

TEST(Values, DefaultPushButtonIsAButtonTypeNotABit) {
    const auto* def = uidriver::styleFlag("BS_DEFPUSHBUTTON");
    ASSERT_TRUE(def);
    // The button type is a number in the low bits, so the masked style is compared with the whole
    // value. Testing for a common bit would take type 3 for type 1, as 3 & 1 is not zero.
    const auto isSet = [&](std::uint32_t style) { return (style & def->mask) == def->value; };
    EXPECT_TRUE(isSet(0x50010001));   // visible child tab-stop default push button
    EXPECT_FALSE(isSet(0x50010003));  // an auto check box has the low bit too
    EXPECT_FALSE(isSet(0x50010000));
    EXPECT_EQ(def->windowClass, "Button");
}

TEST(Lines, EditTextSplitsOnCrLf) {
    // Splits at the pair of carriage return and line feed only; a lone line feed stays inside its
    // line, as in "a\nb".
    EXPECT_EQ(uidriver::splitLines("one\r\ntwo"), (Strings{"one", "two"}));
    // A closing line end leaves an empty last line, and an empty text is one empty line, so the
    // result has one entry more than there are line ends.
    EXPECT_EQ(uidriver::splitLines("one\r\n"), (Strings{"one", ""}));
    EXPECT_EQ(uidriver::splitLines(""), (Strings{""}));
    EXPECT_EQ(uidriver::splitLines("a\nb\r\n\r\nc"), (Strings{"a\nb", "", "c"}));
}

TEST(Shown, MakesInvisibleCharactersVisible) {
    // The result has quotes around it, and quotes and backslashes inside are escaped as well, so a
    // real line break cannot be mistaken for a backslash followed by n.
    EXPECT_EQ(uidriver::shown("a\r\nb\t\"c\"\\"), R"("a\r\nb\t\"c\"\\")");
    EXPECT_EQ(uidriver::shown(""), "\"\"");
}

