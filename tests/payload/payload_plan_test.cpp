#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "payload_plan.hpp"

namespace fs = std::filesystem;

namespace {

class PayloadPlan : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("payload-plan-" + std::to_string(::getpid()));
    fs::path delivered = root / "delivered", standins = root / "standins";
    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(delivered);
        fs::create_directories(standins);
        touch(root / "Halvery.cz");
        touch(root / "file.lst");
    }
    void TearDown() override { fs::remove_all(root); }
    static void touch(const fs::path& p) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << p.filename().string();
    }
    payload::Plan plan(const std::string& list) {
        return payload::makePlan(list, (root / "file.lst").string(), delivered.string(), standins.string(),
                                 {{"Halvery.cz", (root / "Halvery.cz").string()}});
    }
    static std::string allErrors(const payload::Plan& p) {
        std::string all;
        for (const auto& e : p.errors) all += e + "\n";
        return all;
    }
};

const std::string kList = "Halvery.cz\r\nfile.lst\r\nQ51_server.exe\r\nhelp\\Holmar.hlp\r\nHolmar.exe\r\n1.05.000\r\n";

TEST_F(PayloadPlan, DeliveredFilesBecomeResourcesNamedFromTheList) {
    for (const char* f : {"Q51_server.exe", "help/Holmar.hlp", "Holmar.exe"}) touch(delivered / f);
    const payload::Plan p = plan(kList);
    ASSERT_TRUE(p.errors.empty()) << allErrors(p);
    EXPECT_FALSE(p.usesFallback);
    std::vector<std::string> names, sources;
    for (const auto& item : p.items) {
        names.push_back(item.resourceName);
        sources.push_back(fs::path(item.sourcePath).lexically_relative(root).generic_string());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"HALVERY_CZ", "FILE_LST", "Q51_SERVER_EXE", "HELP_HOLMAR_HLP", "HOLMAR_EXE"}));
    EXPECT_EQ(sources, (std::vector<std::string>{"Halvery.cz", "file.lst", "delivered/Q51_server.exe",
                                                 "delivered/help/Holmar.hlp", "delivered/Holmar.exe"}));
    const std::string rc = payload::resourceScript(p);
    EXPECT_NE(rc.find("LANGUAGE 0x15, 0x01"), std::string::npos);
    EXPECT_NE(rc.find("\"HELP_HOLMAR_HLP\" RCDATA \""), std::string::npos);
}

TEST_F(PayloadPlan, WithoutDeliveredFilesTheStandInsAreUsed) {
    for (const char* f : {"Q51_server.exe", "help/Holmar.hlp", "Holmar.exe"}) touch(standins / f);
    const payload::Plan p = plan(kList);
    ASSERT_TRUE(p.errors.empty()) << allErrors(p);
    EXPECT_TRUE(p.usesFallback);
    EXPECT_EQ(fs::path(p.items.back().sourcePath), standins / "Holmar.exe");
}

TEST_F(PayloadPlan, APartialDeliveryNamesEveryMissingFile) {
    touch(delivered / "Holmar.exe");
    for (const char* f : {"Q51_server.exe", "help/Holmar.hlp", "Holmar.exe"}) touch(standins / f);
    const payload::Plan p = plan(kList);
    ASSERT_EQ(p.errors.size(), 1u);
    EXPECT_NE(p.errors[0].find("2 payload file(s) missing"), std::string::npos);
    EXPECT_NE(p.errors[0].find("Q51_server.exe"), std::string::npos);
    EXPECT_NE(p.errors[0].find("help\\Holmar.hlp"), std::string::npos);
    EXPECT_EQ(p.errors[0].find("Holmar.exe ("), std::string::npos);
}

// A part longer than the system's limit for a name cannot even be looked up: the build names it
// as a missing file rather than stopping at the system's error.
TEST_F(PayloadPlan, ANameTooLongToLookUpIsAMissingFile) {
    const std::string name = std::string(300, 'x') + ".txt";
    payload::Plan p;
    ASSERT_NO_THROW(p = plan(name + "\r\n1.0"));
    ASSERT_EQ(p.errors.size(), 1u) << allErrors(p);
    EXPECT_EQ(p.errors[0].rfind("1 payload file(s) missing:\n    " + name + " (looked for ", 0), 0u) << p.errors[0];
}

TEST_F(PayloadPlan, NamesThatLeaveTheTargetFolderAreRejected) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Windows\\evil.dll", "names a drive"}, {"\\Windows\\evil.dll", "is absolute"},
        {"/etc/passwd", "is absolute"},            {"..\\evil.dll", "climbs out"},
        {"help\\..\\..\\evil.dll", "climbs out"},    {"help/../../evil.dll", "climbs out"},
        {"", "is empty"},
    };
    for (const auto& [name, why] : cases) {
        const payload::Plan p = plan(std::string(name) + "\r\n1.0\r\n");
        ASSERT_FALSE(p.errors.empty()) << name;
        EXPECT_NE(p.errors[0].find(why), std::string::npos) << p.errors[0];
    }
    touch(delivered / "..x" / "ok.txt");
    EXPECT_TRUE(plan("..x\\ok.txt\r\n1.0").errors.empty()) << "a name merely starting with two dots stays inside";
}

// Names the resource compiler would take for numbers or syntax stay names: each is quoted, and
// each resource has its own LANGUAGE line so that no two quoted strings stand side by side.
TEST_F(PayloadPlan, AllDigitNamesAndPunctuationBecomeQuotedResourceNames) {
    const char* names[] = {"123", "a(b,c).txt", "q'#;{}&%=+[]!@$^~`.txt"};
    std::string list;
    for (const char* n : names) {
        touch(delivered / n);
        list += std::string(n) + "\r\n";
    }
    const payload::Plan p = plan(list + "1.0");
    ASSERT_TRUE(p.errors.empty()) << allErrors(p);
    const std::string rc = payload::resourceScript(p);
    for (const char* expected : {"\nLANGUAGE 0x15, 0x01\n\"123\" RCDATA \"",
                                 "\nLANGUAGE 0x15, 0x01\n\"A(B,C)_TXT\" RCDATA \"",
                                 "\nLANGUAGE 0x15, 0x01\n\"Q'#;{}&%=+[]!@$^~`_TXT\" RCDATA \""})
        EXPECT_NE(rc.find(expected), std::string::npos) << expected << " in\n" << rc;
}

// The rule at its edges too: DEL and the first byte past ASCII, and each character no Windows
// file name may hold.
TEST_F(PayloadPlan, NamesNoResourceLookupWouldFindAreRefusedByLine) {
    const std::pair<std::string, const char*> cases[] = {
        {"a\"b.txt", "line 2 \"a\"b.txt\" holds '\"', which no Windows file name may hold"},
        {"Zabezpečení.txt", "line 2 \"Zabezpečení.txt\" holds a character outside ASCII"},
        {"#12", "line 2 \"#12\" begins with '#'"},
        {"tab\there.txt", "holds a control character (byte 9)"},
        {"what?.txt", "holds '?'"},
        {"help/x.txt", "line 2 \"help/x.txt\" separates folders with '/'"},
        {"a\x7F.txt", "line 2 \"a\x7F.txt\" holds a control character (byte 127)"},
        {"a\x80.txt", "line 2 \"a\x80.txt\" holds a character outside ASCII"},
        {"a*.txt", "line 2 \"a*.txt\" holds '*', which no Windows file name may hold"},
        {"a<.txt", "line 2 \"a<.txt\" holds '<', which no Windows file name may hold"},
        {"a>.txt", "line 2 \"a>.txt\" holds '>', which no Windows file name may hold"},
        {"a|.txt", "line 2 \"a|.txt\" holds '|', which no Windows file name may hold"},
        {"a:.txt", "line 2 \"a:.txt\" names a drive or stream (':')"},
    };
    for (const auto& [name, message] : cases) {
        touch(delivered / "ok.txt");
        const payload::Plan p = plan("ok.txt\r\n" + name + "\r\n1.0");
        ASSERT_EQ(p.errors.size(), 1u) << name << ": " << allErrors(p);
        EXPECT_NE(p.errors[0].find(message), std::string::npos) << p.errors[0];
    }
    // Blank and tilde, the first and the last printable character, make names like any other.
    touch(delivered / "a ~.txt");
    const payload::Plan p = plan("a ~.txt\r\n1.0");
    ASSERT_TRUE(p.errors.empty()) << allErrors(p);
    EXPECT_EQ(p.items.back().resourceName, "A_~_TXT");
}

// The list is carried in FILE_LST whether it names itself or not: no other line may take that name.
TEST_F(PayloadPlan, ALineThatWouldTakeTheListsResourceIsRefused) {
    for (const char* name : {"FILE_LST", "file lst", "File-Lst"}) {
        touch(delivered / name);
        const payload::Plan p = plan(std::string(name) + "\r\n1.0");
        ASSERT_EQ(p.errors.size(), 1u) << name << ": " << allErrors(p);
        EXPECT_EQ(p.errors[0],
                  "line 1 \"" + std::string(name) + "\" maps to resource FILE_LST, which carries the file list");
    }
    // Named as itself, it is the list's own line.
    touch(delivered / "x.txt");
    EXPECT_TRUE(plan("file.lst\r\nx.txt\r\n1.0").errors.empty());
}

TEST_F(PayloadPlan, WithoutStandInsAllowedAnEmptyPayloadFolderStopsTheBuild) {
    for (const char* f : {"Q51_server.exe", "help/Holmar.hlp", "Holmar.exe"}) touch(standins / f);
    const payload::Plan p = payload::makePlan(kList, (root / "file.lst").string(), delivered.string(), "",
                                              {{"Halvery.cz", (root / "Halvery.cz").string()}});
    ASSERT_EQ(p.errors.size(), 1u) << allErrors(p);
    EXPECT_FALSE(p.usesFallback);
    EXPECT_NE(p.errors[0].find("holds none of the delivered files, and this build takes no stand-ins"),
              std::string::npos)
        << p.errors[0];
    EXPECT_NE(p.errors[0].find("3 payload file(s) missing"), std::string::npos) << p.errors[0];
}

TEST_F(PayloadPlan, TheBuildSaysLoudlyWhenItEmbedsTheStandIns) {
    for (const char* f : {"Q51_server.exe", "help/Holmar.hlp", "Holmar.exe"}) touch(standins / f);
    const std::string withStandIns = payload::sourceNote(plan(kList), delivered.string(), standins.string());
    EXPECT_NE(withStandIns.find("STAND-INS"), std::string::npos) << withStandIns;
    EXPECT_NE(withStandIns.find("-DHOLMAR_REQUIRE_PAYLOAD=ON"), std::string::npos) << withStandIns;
    EXPECT_NE(withStandIns.find(delivered.string()), std::string::npos) << withStandIns;

    for (const char* f : {"Q51_server.exe", "help/Holmar.hlp", "Holmar.exe"}) touch(delivered / f);
    const std::string delivery = payload::sourceNote(plan(kList), delivered.string(), standins.string());
    EXPECT_EQ(delivery.find("STAND-INS"), std::string::npos) << delivery;
    EXPECT_NE(delivery.find(delivered.string()), std::string::npos) << delivery;
}

// Names the resource-name rule makes one, and names that differ only in case: Windows finds
// resources, and files, without regard to case.
TEST_F(PayloadPlan, TwoNamesForOneResourceAreRejected) {
    const std::array<const char*, 3> cases[] = {
        {"a.b", "a_b", "line 2 \"a_b\" maps to resource A_B like an earlier line"},
        {"Holmar.exe", "HOLMAR.EXE", "line 2 \"HOLMAR.EXE\" maps to resource HOLMAR_EXE like an earlier line"},
    };
    for (const auto& [first, second, message] : cases) {
        touch(delivered / first);
        touch(delivered / second);
        const payload::Plan p = plan(std::string(first) + "\r\n" + second + "\r\n1.0");
        ASSERT_EQ(p.errors.size(), 1u) << allErrors(p);
        EXPECT_EQ(p.errors[0], message);
    }
}

TEST_F(PayloadPlan, TheListIsCarriedEvenWhenItDoesNotNameItselfAndAnEmptyListIsAnError) {
    touch(delivered / "x.txt");
    const payload::Plan p = plan("x.txt\r\n1.0");
    ASSERT_TRUE(p.errors.empty());
    EXPECT_EQ(p.items.front().resourceName, "FILE_LST");
    EXPECT_FALSE(plan("").errors.empty());
}

TEST_F(PayloadPlan, TheDependencyRuleNamesEveryEmbeddedFile) {
    touch(delivered / "my file.txt");
    const payload::Plan p = plan("my file.txt\r\n1.0");
    const std::string rule = payload::dependencyRule(p, "out/payload.o");
    EXPECT_EQ(rule.rfind("out/payload.o:", 0), 0u);
    EXPECT_NE(rule.find("my\\ file.txt"), std::string::npos) << rule;
    EXPECT_NE(rule.find("file.lst"), std::string::npos);
}

// The digests come from the very files the scripts embed: each payload item under its listed
// name, then each checked resource under its own type with the name of its file.
TEST_F(PayloadPlan, DigestsCoverEveryPayloadFileAndEachCheckedResource) {
    for (const char* f : {"Q51_server.exe", "help/Holmar.hlp", "Holmar.exe"}) touch(delivered / f);
    touch(root / "licence" / "LicencjaPl.txt");
    const payload::Plan p = plan(kList);
    ASSERT_TRUE(p.errors.empty()) << allErrors(p);
    const auto agreement = payload::checkedResourceOf("agreement:Licencja_Pl=" + (root / "licence/LicencjaPl.txt").string());
    ASSERT_TRUE(agreement.has_value());
    std::vector<std::string> errors;
    const auto digests = payload::digestsOf(p, {*agreement}, errors);
    EXPECT_TRUE(errors.empty());
    std::vector<std::string> seen;
    const installer::Crc32 crc;
    for (const auto& d : digests) {
        seen.push_back(d.type + " " + d.name + " " + d.fileName);
        // touch writes each file's own name into it: the digest is of exactly those bytes.
        const std::string content = d.fileName.substr(d.fileName.find_last_of("\\/") + 1);
        EXPECT_EQ(d.size, content.size()) << d.name;
        EXPECT_EQ(d.crc, crc({reinterpret_cast<const std::uint8_t*>(content.data()), content.size()})) << d.name;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"RCDATA HALVERY_CZ Halvery.cz", "RCDATA FILE_LST file.lst",
                                              "RCDATA Q51_SERVER_EXE Q51_server.exe",
                                              "RCDATA HELP_HOLMAR_HLP help\\Holmar.hlp", "RCDATA HOLMAR_EXE Holmar.exe",
                                              "AGREEMENT LICENCJA_PL LicencjaPl.txt"}));
}

TEST_F(PayloadPlan, AnUnreadableFileStopsTheDigests) {
    touch(delivered / "x.txt");
    const payload::Plan p = plan("x.txt\r\n1.0");
    std::vector<std::string> errors;
    payload::digestsOf(p, {{"JPEG", "SIDE_PICTURE", (root / "no such.jpg").string()}}, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no such.jpg"), std::string::npos) << errors[0];
}

TEST_F(PayloadPlan, ACheckedResourceIsTypeColonNameEqualsPath) {
    const auto good = payload::checkedResourceOf("jpeg:side_picture=/b/side picture.jpg");
    ASSERT_TRUE(good.has_value());
    EXPECT_EQ(good->type, "JPEG");
    EXPECT_EQ(good->name, "SIDE_PICTURE");
    EXPECT_EQ(good->path, "/b/side picture.jpg");
    for (const char* bad : {"", "JPEG", "JPEG:NAME", ":NAME=/p", "JPEG:=/p", "JPEG:NAME=", "JPEG:SIDE PICTURE=/p",
                            "JPEG=/p:x"})
        EXPECT_FALSE(payload::checkedResourceOf(bad).has_value()) << bad;
}

// With a table, the script embeds it under its own type: the raw-data resources stay the payload.
TEST_F(PayloadPlan, TheScriptEmbedsTheDigestTableInATypeOfItsOwn) {
    touch(delivered / "x.txt");
    const payload::Plan p = plan("x.txt\r\n1.0");
    EXPECT_EQ(payload::resourceScript(p).find("DIGESTS"), std::string::npos);
    const std::string rc = payload::resourceScript(p, (root / "package.digests").string());
    const std::string line = "\"PACKAGE\" DIGESTS \"" + (root / "package.digests").string() + "\"\n";
    EXPECT_NE(rc.find(line), std::string::npos) << rc;
    EXPECT_EQ(rc.find("PACKAGE\" RCDATA"), std::string::npos) << rc;
}

}  // namespace
