// The files-in-use check over the fake file system.
#include <gtest/gtest.h>

#include "fakes.hpp"
#include "files_in_use.hpp"

namespace {

using Names = std::vector<std::string>;

// What the Czech variant writes, deletes and renames, as the run names them.
const Names kTouched{"Halvery.cz", "file.lst",   "Q51_server.exe", "Holmar.cnt", "Holmar.cz",  "Holmar.exe",
                     "HOLMAR.HLP", "211.XXX",    "Holmar.dll",     "Halvery.dll"};

struct Folder {
    fakes::FileSystem fs;
    Folder() {
        for (const char* name : {"Holmar.exe", "Holmar.dll", "Halvery.dll", "HOLMAR.HLP", "notes.txt"})
            fs.files[std::string("C:\\target\\") + name] = fakes::bytes(name);
    }
    void hold(const std::string& name) { fs.inUse.insert("C:\\target\\" + name); }
};

TEST(FilesInUse, NamesTheHeldFilesAmongThoseTheRunTouchesInTheirOrder) {
    Folder f;
    f.hold("Holmar.dll");
    f.hold("Holmar.exe");
    f.hold("notes.txt");  // held, but not the installation's
    EXPECT_EQ(installer::filesInUse(f.fs, "C:\\target", kTouched), (Names{"Holmar.exe", "Holmar.dll"}));
}

TEST(FilesInUse, NothingHeldNamesNothing) {
    Folder f;
    EXPECT_TRUE(installer::filesInUse(f.fs, "C:\\target", kTouched).empty());
}

// A name the fake still lists as held but whose file is gone is no file in use.
TEST(FilesInUse, AMissingFileIsNotInUse) {
    Folder f;
    f.hold("Q51_server.exe");
    f.hold("211.XXX");
    EXPECT_TRUE(installer::filesInUse(f.fs, "C:\\target", kTouched).empty());
}

// The system finds "Holmar.hlp" as "HOLMAR.HLP": one file, named once.
TEST(FilesInUse, ANameGivenTwiceInAnyCaseIsNamedOnce) {
    Folder f;
    f.hold("HOLMAR.HLP");
    EXPECT_EQ(installer::filesInUse(f.fs, "C:\\target", Names{"HOLMAR.HLP", "Holmar.hlp", "holmar.hlp"}),
              (Names{"HOLMAR.HLP"}));
}

TEST(FilesInUse, FilesOfADriveRootAreFound) {
    fakes::FileSystem fs;
    fs.files["D:\\Holmar.exe"] = fakes::bytes("x");
    fs.inUse.insert("D:\\Holmar.exe");
    EXPECT_EQ(installer::filesInUse(fs, "D:\\", Names{"Holmar.exe"}), (Names{"Holmar.exe"}));
}

}  // namespace
