// The shape of the two licence agreements as stored in installer/licence: line count, header,
// the eleven clauses with their indentation and clause 4's list, line widths, characters.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cp1250.hpp"

namespace {

// Holds two stored texts to a table of expected measurements, one AgreementShape for each
// language. Every parameterised test reads its file afresh through parse, so the tests share no
// state and can run in any order. Text is decoded from UTF-8 to code points first, which makes
// indents and widths counts of characters, not bytes. parse also fixes where the title part ends
// and the clauses begin, and the tests index lines from there. The last test skips parse and
// compares the two files' lists with each other.
struct AgreementShape {
    const char* file;
    // Counted after readLines has dropped the empty piece behind a final newline.
    std::size_t lines;
    bool blankFirstLine;  // a first line of 71 blanks before the title
    std::size_t titleIndent;
    std::size_t listIndent, listFurtherIndent;
    std::size_t maxWidth;
    // Checked both ways: true needs at least one Polish letter in the clauses, false needs pure
    // ASCII there. It also picks the test's name.
    bool polishLetters;
};

constexpr std::size_t kClauseIndent = 3;
constexpr std::size_t kClauses = 11;
constexpr std::size_t kListClause = 4;

void PrintTo(const AgreementShape& shape, std::ostream* out) { *out << shape.file; }

const AgreementShape kPolish{"LicencjaPl.txt", 86, true, 23, 3, 6, 69, true};
const AgreementShape kEnglish{"LicencjaEn.txt", 81, false, 18, 4, 7, 64, false};

using Line = std::u32string;

// EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns a value.
// An unreadable file therefore goes on as an empty text and yields no lines.
std::vector<Line> readLines(const std::string& file) {
    std::ifstream in(std::string(LICENCE_DIR) + "/" + file, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << file;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    std::vector<Line> lines(1);
    // The loop has no step of its own: it relies on decodeUtf8 moving i past each character.
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = cp1250::decodeUtf8(text.data(), i);
        EXPECT_NE(cp, 0xFFFFFFFF) << file << ": not UTF-8 near byte " << i;
        if (cp == U'\n') lines.emplace_back();
        else if (cp != U'\r') lines.back() += cp;
    }
    // Just one empty line is dropped: "a\r\nb\n" gives "a" and "b", but "a\n\n" keeps an empty
    // second line, which the tests then reject.
    if (lines.back().empty()) lines.pop_back();  // the end of the last line
    return lines;
}

// A line of blanks alone counts as all indent, so an indent smaller than the line's size proves
// that it holds some text.
std::size_t indentOf(const Line& line) {
    const std::size_t first = line.find_first_not_of(U' ');
    return first == Line::npos ? line.size() : first;
}

// One ASCII character for each code point, so columns in a failure message still match the file's.
std::string shown(const Line& line) {
    std::string out;
    for (char32_t c : line) out += c < 0x80 ? char(c) : '?';
    return out;
}

// "N)" at the left margin: the clause number, else 0.
std::size_t clauseNumber(const Line& line) {
    std::size_t n = 0, i = 0;
    while (i < line.size() && line[i] >= U'0' && line[i] <= U'9') n = n * 10 + (line[i++] - U'0');
    // "11) x" gives 11, while "11 x" and ") x" give 0. Clause numbers start at 1, so 0 fails the
    // numbering check.
    return i > 0 && i < line.size() && line[i] == U')' ? n : 0;
}

// A list item's first line: a letter and ")" after the indent.
bool startsItem(const Line& line, std::size_t indent) {
    // The size is tested before the characters are indexed, so a short line is refused without
    // reading past its end.
    return indentOf(line) == indent && line.size() > indent + 2 && line[indent] >= U'a' && line[indent] <= U'z' &&
           line[indent + 1] == U')' && line[indent + 2] == U' ';
}

bool isLowercaseLetter(char32_t c) {
    if (c >= U'a' && c <= U'z') return true;
    const std::u32string lower = U"ąćęłńóśźż";
    return lower.find(c) != std::u32string::npos;
}

struct Parsed {
    std::vector<Line> lines;
    std::size_t bodyStart = 0;  // the first clause line
    std::size_t listItems = 0;
};

Parsed parse(const AgreementShape& shape) {
    Parsed p{readLines(shape.file)};
    // An index from 0: 3 for the Polish text with its extra first line, 2 for the English.
    p.bodyStart = (shape.blankFirstLine ? 1 : 0) + 2;  // the title and the line of one blank
    return p;
}

class AgreementText : public ::testing::TestWithParam<AgreementShape> {};

TEST_P(AgreementText, HasItsLineCount) {
    EXPECT_EQ(parse(GetParam()).lines.size(), GetParam().lines);
}

TEST_P(AgreementText, OpensWithTheTitleInCapitalsAndABlankLine) {
    const AgreementShape& shape = GetParam();
    const Parsed p = parse(shape);
    // Fatal, because the lines before bodyStart are indexed below without any further check.
    ASSERT_GT(p.lines.size(), p.bodyStart);
    std::size_t at = 0;
    if (shape.blankFirstLine) {
        EXPECT_EQ(p.lines[at++], Line(71, U' '));
    }
    const Line& title = p.lines[at++];
    EXPECT_EQ(indentOf(title), shape.titleIndent) << shown(title);
    EXPECT_LT(indentOf(title), title.size());
    for (char32_t c : title) EXPECT_FALSE(isLowercaseLetter(c)) << "title not in capitals: " << shown(title);
    EXPECT_EQ(p.lines[at], U" ");
}

TEST_P(AgreementText, HasElevenClausesWithTheirIndentsAndClauseFoursList) {
    const AgreementShape& shape = GetParam();
    const Parsed p = parse(shape);
    std::size_t clause = 0, items = 0;
    bool inList = false;
    for (std::size_t i = p.bodyStart; i < p.lines.size(); ++i) {
        const Line& line = p.lines[i];
        const std::size_t indent = indentOf(line);
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + shown(line));
        // An empty line lands here too; its clause number is 0, so it stops the test just as
        // unnumbered text at the margin does.
        if (indent == 0) {
            ASSERT_EQ(clauseNumber(line), clause + 1) << "clauses numbered 1) to 11) in order";
            ++clause;
            inList = false;
            continue;
        }
        ASSERT_GT(clause, 0u) << "text before the first clause";
        // In the Polish text list items and ordinary clause lines both have an indent of 3, so
        // only the letter and ")" tell them apart. This must come before the inList branch, or a
        // second item would be taken for a further line of the first.
        if (clause == kListClause && startsItem(line, shape.listIndent)) {
            inList = true;
            ++items;
        } else if (inList) {
            // Once the list has begun it runs to the next clause: any line that starts no item
            // needs the deeper indent, 6 in Polish and 7 in English.
            EXPECT_EQ(indent, shape.listFurtherIndent) << "further lines of a list item";
        } else {
            EXPECT_EQ(indent, kClauseIndent) << "further lines of a clause";
            EXPECT_FALSE(startsItem(line, shape.listIndent)) << "a list outside clause 4";
        }
    }
    EXPECT_EQ(clause, kClauses);
    EXPECT_GE(items, 2u) << "clause 4 holds a list";
}

TEST_P(AgreementText, NoLineIsWiderThanTheMemoShowsUnwrapped) {
    const AgreementShape& shape = GetParam();
    const Parsed p = parse(shape);
    // The blank first line is left out because its 71 characters exceed the Polish limit of 69.
    for (std::size_t i = shape.blankFirstLine ? 1 : 0; i < p.lines.size(); ++i)
        EXPECT_LE(p.lines[i].size(), shape.maxWidth) << "line " << i + 1 << ": " << shown(p.lines[i]);
}

TEST_P(AgreementText, TextLinesEndInTextAndUseCodePage1250) {
    const AgreementShape& shape = GetParam();
    const Parsed p = parse(shape);
    bool polish = false;
    for (std::size_t i = p.bodyStart; i < p.lines.size(); ++i) {
        const Line& line = p.lines[i];
        ASSERT_FALSE(line.empty()) << "line " << i + 1;
        EXPECT_NE(line.back(), U' ') << "line " << i + 1 << " ends in a blank: " << shown(line);
        for (char32_t c : line) {
            // Catches tabs, for example. A carriage return would go unnoticed, as readLines has
            // already removed it.
            EXPECT_GE(c, U' ') << "a control character in line " << i + 1;
            EXPECT_NE(cp1250::fromCodePoint(c), -1) << "line " << i + 1 << " has a character outside code page 1250";
            if (!shape.polishLetters) {
                EXPECT_LT(c, 0x80u) << "line " << i + 1 << " is not plain ASCII";
            }
            polish = polish || Line(U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ").find(c) != Line::npos;
        }
    }
    EXPECT_EQ(polish, shape.polishLetters);
}

// gtest needs test names that are unique and free of dots, so the file names won't do. A third
// shape would need a different rule, as the flag gives only two names.
INSTANTIATE_TEST_SUITE_P(Both, AgreementText, ::testing::Values(kPolish, kEnglish),
                         [](const auto& info) { return std::string(info.param.polishLetters ? "Polish" : "English"); });

// The same agreement in two languages: the same clause-4 list, item for item.
TEST(AgreementTexts, ListTheSameItemsInClauseFour) {
    // Scans the whole file, not just clause 4; the indent test above is what rejects items in
    // other clauses.
    const auto items = [](const AgreementShape& shape) {
        std::string letters;
        for (const Line& line : readLines(shape.file))
            if (startsItem(line, shape.listIndent)) letters += char(line[shape.listIndent]);
        return letters;
    };
    EXPECT_EQ(items(kPolish), items(kEnglish));
    // Equality alone would also hold for two empty lists; the literal pins the number of items and
    // their order.
    EXPECT_EQ(items(kPolish), "abcdef");
}

}  // namespace
