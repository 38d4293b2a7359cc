// `make install` into a DESTDIR, laid out as a Debian game: the programs in games/, the data
// setup copies in share/games/lexidie, the manual page compressed without a name or a time,
// the word lists' licence as the copyright file; nothing a run makes. The installed program
// sets up a door folder from the installed data, and a LOCAL visit plays there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/files.h"
#include "process/short_visit.h"
#include "support/file_faults.h"
#include "support/pty_process.h"
#include "support/temp_directory.h"

namespace {

FileOperations& disk = testFileOperations();

}  // namespace

namespace fs = std::filesystem;

namespace {

constexpr int kWaitMs = 8000;

// Paths are relative to the root and held in a set, so the order in which the directory walk finds
// them does not matter. Directories are skipped, so an empty one goes unnoticed.
std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory()) names.insert(fs::relative(entry.path(), root).string());
    return names;
}

}  // namespace

TEST(Install, TheDebianLayoutUnderTheDestdirSetsUpAFolderThatPlays) {
    TempDirectory destdir("lexidie-destdir");
    const std::string command =
        "DESTDIR='" + destdir.path + "' cmake --install '" + LEXIDIE_BUILD_DIR + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string prefix = std::string(LEXIDIE_INSTALL_PREFIX).substr(1);
    const fs::path root = fs::path(destdir.path) / prefix;
    const std::set<std::string> installed = {"games/lexidie",
                                             "games/lexidie-dict",
                                             "share/games/lexidie/LEXIDIE.DIC",
                                             "share/games/lexidie/LEXIDIE.DIX",
                                             "share/games/lexidie/LEXIDIE.INS",
                                             "share/games/lexidie/lexidie.cfg.sample",
                                             "share/games/lexidie/DOOR.SYS.sample",
                                             "share/man/man6/lexidie.6.gz",
                                             "share/doc/lexidie/copyright"};
    EXPECT_EQ(filesUnder(destdir.path), [&] {
        std::set<std::string> expected;
        for (const std::string& name : installed) expected.insert(prefix + "/" + name);
        return expected;
    }());
    // gzip's header: no file name (flag 8) and no time, so one page gives one file.
    const std::string page =
        readWholeFile(disk, (root / "share/man/man6/lexidie.6.gz").string(), 0);
    ASSERT_GE(page.size(), 10u);
    EXPECT_EQ(page.substr(0, 3), "\x1f\x8b\x08");
    EXPECT_EQ(page[3] & 0x08, 0);
    EXPECT_EQ(page.substr(4, 4), std::string(4, '\0'));

    PtyProcess setup;
    PtyOptions options;
    options.path = (root / "games/lexidie").string();
    options.args = {"setup", destdir.file("door")};
    options.environment.push_back({"LEXIDIE_DATA", (root / "share/games/lexidie").string()});
    options.stdio = ChildStdio::Pipes;
    ASSERT_TRUE(ptyStart(setup, options)) << setup.errors;
    ASSERT_EQ(ptyWaitExit(setup, kWaitMs), std::optional<int>(0)) << setup.errors;

    PtyProcess door;
    PtyOptions local;
    local.path = (root / "games/lexidie").string();
    local.args = {"node1.cfg", "LOCAL"};
    local.workingDirectory = destdir.file("door");
    ASSERT_TRUE(ptyStart(door, local)) << door.errors;
    EXPECT_EQ(playShortVisit(door), std::optional<int>(0));
    EXPECT_TRUE(screenContains(door.screen, "Returning you to DOS")) << door.output;
    EXPECT_TRUE(fs::exists(destdir.file("door/LEXIDIE.USR")));
    EXPECT_FALSE(fs::exists(destdir.file("door/TRELIS.ERR")));
}
