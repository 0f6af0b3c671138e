/*
 * Runs the command line tool in process and checks its exit code, standard output and error
 * output. The helper run() hands eventinfo::run two string streams and returns what was written to
 * them together with the result. The tests go from single answers through the catalogue of a class
 * and the whole catalogue to arguments that must be refused.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli.hpp"

namespace {

struct Outcome {
    int exitCode;
    std::string out, err;
};

Outcome run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int rc = eventinfo::run(args, out, err);
    return {rc, out.str(), err.str()};
}

TEST(EventInfo, PrintsOneAnswerWithKindAndText) {
    const Outcome r = run({"0", "new", "130"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.out.find("ZdarzK000"), std::string::npos);
    EXPECT_NE(r.out.find("SourceKind: 1"), std::string::npos);
    // The text is printed with its padding: "Poplach vloupání" has 16 characters, and 30 spaces
    // bring it to 46.
    EXPECT_NE(r.out.find("\"Poplach vloupání" + std::string(30, ' ') + "\""), std::string::npos) << r.out;
}

TEST(EventInfo, UnknownCodeShowsTheQuestionMarks) {
    const Outcome r = run({"--format", "json", "7", "restore", "611"});
    // An unlisted code is still a valid question, so it exits with 0, not with the 2 of bad
    // arguments.
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "{\"class\": 7, \"direction\": \"restore\", \"code\": 611, \"export\": \"ZdaRe111\", "
              "\"known\": false, \"sourceKind\": 0, \"text\": \"??????????\"}\n");
}

TEST(EventInfo, CsvCatalogueOfAClassHasEveryCodeOnceWithBothDirections) {
    const Outcome r = run({"--format=csv", "3"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              "class,code,new_kind,new_text,restore_kind,restore_text\n"
              "3,570,1,Odpojení zóny,1,Zrušení odpojení zón\n"
              "3,571,1,Odpojení požární zóny,1,Zrušení odpojení požárních zón\n"
              "3,572,1,Odpojení zóny 24h,1,Zrušení odpojení 24h zón\n"
              "3,573,1,Odpojení zóny vloupání,1,Zrušení odpojení zóny vloupání\n"
              "3,574,1,Odpojení skupiny zón,1,Zrušení odpojení skupiny zón\n");
}

TEST(EventInfo, CsvQuotesTextsWithCommasAndQuotes) {
    const Outcome r = run({"--format=csv", "6"});
    // A quoted field doubles its inner quotes. The two commas at the end enclose an empty
    // restore_kind, because code 67 has no restore answer.
    EXPECT_NE(r.out.find("6,67,4,\"Zapnutí v režimu \"\"Zůstat\"\", zpoždění=0\",,"), std::string::npos) << r.out;
}

TEST(EventInfo, WholeCatalogueListsAll209Codes) {
    const Outcome table = run({});
    EXPECT_EQ(table.exitCode, 0);
    EXPECT_NE(table.out.find("\n209 codes\n"), std::string::npos);
    const Outcome json = run({"--format", "json"});
    std::size_t objects = 0;
    // Counts objects by their opening key; searching on from p + 1 keeps the same match from being
    // found again.
    for (std::size_t p = json.out.find("{\"class\""); p != std::string::npos; p = json.out.find("{\"class\"", p + 1))
        ++objects;
    EXPECT_EQ(objects, 209u);
    EXPECT_NE(json.out.find("\"restore\": null"), std::string::npos);
}

struct BadArgs {
    std::vector<std::string> args;
    const char* message;
};

TEST(EventInfo, BadArgumentsGiveAClearErrorAndExitCode2) {
    // "-1" has to be read as a class number although it starts with a dash, while "--verbose" is
    // refused as an option.
    const BadArgs cases[] = {
        {{"8"}, "class 8 does not exist"},
        {{"-1"}, "class -1 does not exist"},
        {{"x"}, "class 'x' is not a number"},
        {{"0", "new", "70000"}, "code 70000 is out of range"},
        {{"0", "new", "12a"}, "code '12a' is not a number"},
        {{"0", "sideways", "1"}, "direction 'sideways'"},
        {{"--format", "xml"}, "unknown format 'xml'"},
        {{"--format"}, "--format needs a value"},
        {{"0", "new", "1", "2"}, "too many arguments"},
        {{"--verbose"}, "unknown option '--verbose'"},
    };
    for (const BadArgs& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
