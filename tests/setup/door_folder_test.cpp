// Setup on disk: a file is written only where nothing is; whatever is there already (the
// sysop's changed file, a link, a FIFO, a folder) is left exactly as it is, never followed
// nor opened in a way that waits, and the report says why.
#include "setup/door_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "support/file_faults.h"
#include "support/temp_directory.h"

namespace {

FileOperations& disk = testFileOperations();

}  // namespace

namespace fs = std::filesystem;

namespace {

// The note appears in parentheses in the "made" and "kept" lines of the report; the "left" lines
// omit it.
const PlannedFile kConfig = {.name = "node1.cfg", .content = "setup's\n", .note = "drop file x"};
const PlannedFile kWrapper = {.name = "run-lexidie", .content = "#!/bin/sh\n", .executable = true};

// Uses lstat so that a link's own mode would be reported, not its target's. The zeroed struct
// makes a missing file give 0, and the mask drops the file type bits.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    lstat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// Each case prepares a fresh folder, calls fillDoorFile once, and checks the outcome, the report
// line and what is then on disk.
TEST(DoorFolder, AFileIsWrittenOnlyWhereNothingIs) {
    struct Case {
        const char* name;
        std::function<void(const TempDirectory&)> before;
        FileOutcome outcome;
        std::string line;
    };
    const Case cases[] = {
        {"nothing there", [](const TempDirectory&) {}, FileOutcome::Made,
         "made node1.cfg (drop file x)"},
        {"the same bytes", [](const TempDirectory& dir) { dir.write("node1.cfg", "setup's\n"); },
         FileOutcome::Kept, "kept node1.cfg (drop file x): as setup writes it"},
        {"the sysop's change",
         [](const TempDirectory& dir) { dir.write("node1.cfg", "the sysop's\n"); },
         FileOutcome::Left, "left node1.cfg as it is: it differs from what setup writes"},
        {"a link to the same bytes",
         [](const TempDirectory& dir) {
             // The target holds exactly what setup would write, so a comparison made through the
             // link would answer Kept. Left proves that the link itself is noticed first.
             dir.write("elsewhere", "setup's\n");
             fs::create_symlink(dir.file("elsewhere"), dir.file("node1.cfg"));
         },
         FileOutcome::Left, "left node1.cfg as it is: it is a symbolic link"},
        {"a dangling link",
         [](const TempDirectory& dir) {
             // Creating the file through this link would bring "missing" into being, which the
             // loop checks for below.
             fs::create_symlink(dir.file("missing"), dir.file("node1.cfg"));
         },
         FileOutcome::Left, "left node1.cfg as it is: it is a symbolic link"},
        {"a FIFO nobody writes",
         [](const TempDirectory& dir) { mkfifo(dir.file("node1.cfg").c_str(), 0600); },
         FileOutcome::Left, "left node1.cfg as it is: it is not a plain file"},
        {"a folder", [](const TempDirectory& dir) { fs::create_directory(dir.file("node1.cfg")); },
         FileOutcome::Left, "left node1.cfg as it is: it is not a plain file"},
    };
    for (const Case& c : cases) {
        TempDirectory dir("lexidie-setup");
        c.before(dir);
        // Both snapshots are taken after the case's preparation and before the call, so any later
        // difference comes from fillDoorFile alone.
        const std::vector<std::string> before = dir.names();
        const std::string elsewhere = dir.read("elsewhere");
        // Opening a FIFO for reading normally waits for a writer, so in that case a careless open
        // would hang the test here instead of failing it.
        const FileReport report = fillDoorFile(disk, dir.path, kConfig);
        EXPECT_EQ(report.outcome, c.outcome) << c.name;
        EXPECT_EQ(reportLine(report), c.line) << c.name;
        if (c.outcome == FileOutcome::Made) {
            EXPECT_EQ(dir.read("node1.cfg"), "setup's\n");
        } else {
            // Comparing the whole listing also catches a stray extra file, such as a partly
            // written one left beside the target.
            EXPECT_EQ(dir.names(), before) << c.name;
            EXPECT_EQ(dir.read("elsewhere"), elsewhere) << c.name;
            EXPECT_FALSE(fs::exists(dir.file("missing"))) << c.name;
        }
    }
    // The sysop's change stays byte for byte.
    TempDirectory dir("lexidie-setup");
    // The table compares names only for this case, so the content of the changed file is checked
    // separately.
    dir.write("node1.cfg", "the sysop's\n");
    fillDoorFile(disk, dir.path, kConfig);
    EXPECT_EQ(dir.read("node1.cfg"), "the sysop's\n");
}

TEST(DoorFolder, AWrapperIsExecutableAndAFileFollowsTheUmask) {
    TempDirectory dir("lexidie-setup");
    // The umask belongs to the whole process, so it is fixed for the two writes and put back
    // before any check. Under 022, full permissions 0777 become 0755 and 0666 becomes 0644.
    const mode_t before = umask(022);
    fillDoorFile(disk, dir.path, kWrapper);
    fillDoorFile(disk, dir.path, kConfig);
    umask(before);
    EXPECT_EQ(modeOf(dir.file("run-lexidie")), 0755u);
    EXPECT_EQ(modeOf(dir.file("node1.cfg")), 0644u);
}

// prepareFolder returns nothing when the folder can be used, otherwise the sentence that explains
// the refusal.
TEST(DoorFolder, TheFolderIsMadeOrUsedButNeverALinkOrAFile) {
    TempDirectory dir("lexidie-setup");
    fs::create_directory(dir.file("there"));
    dir.write("a-file", "");
    // The link leads to a real folder, so code that followed it would accept it; the refusal must
    // come from looking at the link itself.
    fs::create_directory_symlink(dir.file("there"), dir.file("a-link"));
    struct Case {
        std::string folder;
        std::optional<std::string> why;
    };
    // In the last case the parent is missing too: only the final folder of a path is made, and the
    // system's own error text ends the message.
    const Case cases[] = {
        {dir.file("new"), std::nullopt},
        {dir.file("there"), std::nullopt},
        {dir.file("a-link"),
         dir.file("a-link") + " is a symbolic link: name the folder it points to"},
        {dir.file("a-file"), dir.file("a-file") + " is not a folder"},
        {dir.file("no/such"), "cannot make " + dir.file("no/such") + ": No such file or directory"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prepareFolder(c.folder), c.why) << c.folder;
        if (!c.why) {
            // symlink_status does not follow links, so this holds only for a real folder at that
            // very path.
            EXPECT_TRUE(fs::is_directory(fs::symlink_status(c.folder))) << c.folder;
        }
    }
}

}  // namespace
