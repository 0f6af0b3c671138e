/*
 * Answers one event lookup, or prints a catalogue of listed event codes, as a table, CSV or JSON.
 * run deals with a request for help first, then parse turns the arguments into a Request, and the
 * presence of a code decides between printAnswer and printCatalogue. Positional arguments have a
 * fixed order, so a code always comes with a class and a direction, which printAnswer relies on.
 * Bad input leaves parse as a thrown BadArgument, which run turns into a message, the usage text
 * and status 2.
 */
#include "cli.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iomanip>
#include <optional>
#include <sstream>

#include "eventtext.hpp"
#include "source_kinds.hpp"

namespace eventinfo {
namespace {

using eventtext::Direction;

// Printed to the output on request and to the error stream after a bad argument. The ranges are
// repeated in parse's messages, so both have to change together.
constexpr const char* kUsage =
    "usage: eventinfo [--format table|csv|json] [CLASS [DIRECTION [CODE]]]\n"
    "  CLASS      event class 0..7 (class 1 is answered like class 0)\n"
    "  DIRECTION  new | restore\n"
    "  CODE       event code 0..65535\n"
    "With a code, prints that lookup's answer: SourceKind and text.\n"
    "Without one, prints the catalogue: every listed code in both directions,\n"
    "of the given class or of every class.\n";

enum class Format { Table, Csv, Json };

// An unset field means no restriction for the catalogue. parse sets them from left to right, so
// direction implies eventClass, and code implies both.
struct Request {
    Format format = Format::Table;
    std::optional<int> eventClass;
    std::optional<Direction> direction;
    std::optional<std::uint32_t> code;
};

// Not derived from std::exception, so a handler has to name it, as run does. run adds the
// program's name and the line end to the message.
struct BadArgument {
    std::string message;
};

// Accepts a leading minus but no plus and no blanks, and the whole string has to be used: "12x"
// stops at the x and gives nullopt. So does a number too large for long.
std::optional<long> parseNumber(const std::string& s) {
    long value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return value;
}

Request parse(const std::vector<std::string>& args) {
    Request r;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // rfind with position 0 tests for a prefix. When the option is repeated, the last format
        // wins.
        if (a == "--format" || a.rfind("--format=", 0) == 0) {
            std::string value;
            if (a == "--format") {
                if (i + 1 == args.size()) throw BadArgument{"--format needs a value: table, csv or json"};
                // Advances the loop's index too, so the value is not taken for a positional
                // argument.
                value = args[++i];
            } else {
                // 9 is the length of "--format=". With nothing after it the value is empty and is
                // refused below as an unknown format.
                value = a.substr(9);
            }
            if (value == "table") r.format = Format::Table;
            else if (value == "csv") r.format = Format::Csv;
            else if (value == "json") r.format = Format::Json;
            else throw BadArgument{"unknown format '" + value + "': use table, csv or json"};
        } else if (a.size() > 1 && a[0] == '-' && !parseNumber(a)) {
            // "-5" parses as a number, so it goes on as a positional argument and gets the message
            // about its range instead of this one.
            throw BadArgument{"unknown option '" + a + "'"};
        } else {
            positional.push_back(a);
        }
    }
    if (positional.size() > 3) throw BadArgument{"too many arguments"};
    if (positional.size() >= 1) {
        const auto c = parseNumber(positional[0]);
        if (!c) throw BadArgument{"class '" + positional[0] + "' is not a number: use 0..7"};
        // The second test catches what the cast loses where long is wider than int: 4294967296
        // becomes 0, a valid class, but no longer equals the number given.
        if (!eventtext::isValidClass(static_cast<int>(*c)) || *c != static_cast<int>(*c))
            throw BadArgument{"class " + positional[0] + " does not exist: use 0..7"};
        r.eventClass = static_cast<int>(*c);
    }
    if (positional.size() >= 2) {
        const std::string& d = positional[1];
        if (d == "new" || d == "n") r.direction = Direction::NewEvent;
        else if (d == "restore" || d == "r") r.direction = Direction::Restore;
        else throw BadArgument{"direction '" + d + "' is neither 'new' nor 'restore'"};
    }
    if (positional.size() == 3) {
        const auto code = parseNumber(positional[2]);
        if (!code) throw BadArgument{"code '" + positional[2] + "' is not a number: use 0..65535"};
        // Tested before the cast to unsigned, which would turn -1 into 4294967295.
        if (*code < 0 || *code > 0xFFFF) throw BadArgument{"code " + positional[2] + " is out of range: use 0..65535"};
        r.code = static_cast<std::uint32_t>(*code);
    }
    return r;
}

// For "ab  " the last non-blank is at 1, so erasing starts at 2. In a text of blanks alone the
// search gives npos, and npos + 1 wraps to 0, which erases everything.
std::string trimmed(const eventtext::Answer& a) {
    std::string s = a.utf8();
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Quotes a field only when it holds a comma, a quote or a line feed, and doubles the quotes
// inside: a"b becomes "a""b".
std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// Puts a backslash before each quote and backslash. Letters outside ASCII pass unchanged, as no
// byte of a multibyte UTF-8 sequence equals either character.
std::string jsonString(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

// Needs class, direction and code to be set, as it dereferences all three. The text is not trimmed
// here, unlike in the catalogue, so trailing blanks show between the quotes.
void printAnswer(const Request& r, std::ostream& out) {
    const eventtext::LookupInfo& info = eventtext::lookupFor(*r.eventClass, *r.direction);
    const eventtext::Answer a = eventtext::lookup(*r.eventClass, *r.direction, *r.code);
    const std::string text = a.utf8();
    switch (r.format) {
        case Format::Table:
            out << "class " << *r.eventClass << ", " << eventtext::directionName(*r.direction) << ", code "
                << *r.code << "  (" << info.exportName << ")\n"
                << "SourceKind: " << a.sourceKind << "  " << (a.known() ? sourceKindMeaning(a.sourceKind) : "unknown event")
                << "\nText:       \"" << text << "\"  (length " << int(a.image[0]) << ")\n";
            break;
        case Format::Csv:
            out << "class,direction,code,export,source_kind,text\n"
                << *r.eventClass << ',' << eventtext::directionName(*r.direction) << ',' << *r.code << ','
                << info.exportName << ',' << a.sourceKind << ',' << csvField(text) << '\n';
            break;
        case Format::Json:
            // The kind and text are written for an unknown event too; "known" tells the two cases
            // apart.
            out << "{\"class\": " << *r.eventClass << ", \"direction\": \"" << eventtext::directionName(*r.direction)
                << "\", \"code\": " << *r.code << ", \"export\": \"" << info.exportName
                << "\", \"known\": " << (a.known() ? "true" : "false") << ", \"sourceKind\": " << a.sourceKind
                << ", \"text\": " << jsonString(text) << "}\n";
            break;
    }
}

// One catalogue line: a class's code with its answer in each direction.
struct Entry {
    int eventClass;
    std::uint16_t code;
    // Both are looked up even when the request names one direction.
    eventtext::Answer onNew, onRestore;
};

std::vector<Entry> catalogue(const Request& r) {
    std::vector<Entry> entries;
    for (int c = 0; c < eventtext::kClassCount; ++c) {
        // Class 1 is answered like class 0, so it gets no rows of its own, and a request for class
        // 1 lists the rows of class 0, labelled 0.
        if (c == 1 || (r.eventClass && *r.eventClass != c && !(*r.eventClass == 1 && c == 0))) continue;
        std::vector<std::uint16_t> codes;
        // The direction asked for selects which lists of codes are gathered, not which answers an
        // entry shows.
        for (Direction d : {Direction::NewEvent, Direction::Restore})
            if (!r.direction || *r.direction == d)
                for (std::uint16_t code : eventtext::listedCodes(eventtext::lookupFor(c, d))) codes.push_back(code);
        // unique drops only neighbouring duplicates, so the sort has to come first: 7, 3, 7
        // becomes 3, 7, 7 and then 3, 7.
        std::sort(codes.begin(), codes.end());
        codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
        for (std::uint16_t code : codes)
            entries.push_back({c, code, eventtext::lookup(c, Direction::NewEvent, code),
                               eventtext::lookup(c, Direction::Restore, code)});
    }
    return entries;
}

void printCatalogue(const Request& r, std::ostream& out) {
    const std::vector<Entry> entries = catalogue(r);
    // An unknown answer gives an empty field here and in textOf, so each CSV row keeps its six
    // columns.
    auto kindOf = [](const eventtext::Answer& a) { return a.known() ? std::to_string(a.sourceKind) : std::string(); };
    auto textOf = [](const eventtext::Answer& a) { return a.known() ? trimmed(a) : std::string(); };
    switch (r.format) {
        case Format::Table: {
            // Pads by characters, where setw would count bytes. UTF-8 continuation bytes, 10xxxxxx
            // in binary, are skipped, so "ří" counts as 2 though it takes 4 bytes. Text longer
            // than the width is left whole.
            auto pad = [](const std::string& s, std::size_t width) {
                std::size_t chars = 0;
                for (unsigned char b : s) chars += (b & 0xC0) != 0x80;
                return s + std::string(chars < width ? width - chars : 0, ' ');
            };
            out << "class  code  kind  new event                                       kind  restore\n";
            for (const Entry& e : entries)
                out << std::setw(5) << e.eventClass << std::setw(6) << e.code << "  " << std::setw(4)
                    << kindOf(e.onNew) << "  " << pad(e.onNew.known() ? trimmed(e.onNew) : "-", 46) << "  "
                    << std::setw(4) << kindOf(e.onRestore) << "  " << (e.onRestore.known() ? trimmed(e.onRestore) : "-")
                    << '\n';
            out << entries.size() << " codes\n";
            break;
        }
        case Format::Csv:
            out << "class,code,new_kind,new_text,restore_kind,restore_text\n";
            for (const Entry& e : entries)
                out << e.eventClass << ',' << e.code << ',' << kindOf(e.onNew) << ',' << csvField(textOf(e.onNew)) << ','
                    << kindOf(e.onRestore) << ',' << csvField(textOf(e.onRestore)) << '\n';
            break;
        case Format::Json: {
            // A direction without a known answer becomes null rather than an object with empty
            // fields.
            auto side = [&](const eventtext::Answer& a) {
                return a.known() ? "{\"sourceKind\": " + std::to_string(a.sourceKind) + ", \"text\": " + jsonString(trimmed(a)) + "}"
                                 : std::string("null");
            };
            out << "[\n";
            // Counts by index so that the last entry gets no comma. With no entries the output is
            // still a valid, empty array.
            for (std::size_t i = 0; i < entries.size(); ++i) {
                const Entry& e = entries[i];
                out << "  {\"class\": " << e.eventClass << ", \"code\": " << e.code << ", \"new\": " << side(e.onNew)
                    << ", \"restore\": " << side(e.onRestore) << '}' << (i + 1 < entries.size() ? ",\n" : "\n");
            }
            out << "]\n";
            break;
        }
    }
}

}  // namespace

// Help is looked for before parsing, so it wins over bad arguments beside it. An event that turns
// out to be unknown is still an answer and returns 0.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            out << kUsage;
            return 0;
        }
    Request r;
    try {
        r = parse(args);
    } catch (const BadArgument& bad) {
        // parse finishes before anything is printed, so a bad argument leaves the normal output
        // empty.
        err << "eventinfo: " << bad.message << '\n' << kUsage;
        return 2;
    }
    if (r.code) printAnswer(r, out);
    else printCatalogue(r, out);
    return 0;
}

}  // namespace eventinfo
