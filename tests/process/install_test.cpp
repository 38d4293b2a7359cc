// `make install` into a DESTDIR: the door folder holds the program, the dictionary tool, the
// data files, the sample configuration and the manual page, and nothing a run makes; a LOCAL
// visit started from the installed tree plays and makes the player file there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "support/pty_process.h"
#include "support/temp_directory.h"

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

TEST(Install, TheDoorFolderUnderTheDestdirPlaysALocalVisit) {
    TempDirectory destdir("lexidie-destdir");
    // DESTDIR goes in front of the prefix: /opt/lexidie becomes opt/lexidie inside the temporary
    // directory, and the real /opt is not touched.
    const std::string command = "DESTDIR='" + destdir.path + "' cmake --install '" +
                                LEXIDIE_BUILD_DIR + "' --prefix /opt/lexidie >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const fs::path folder = fs::path(destdir.path) / "opt/lexidie";
    const std::set<std::string> installed = {"lexidie",
                                             "lexidie-dict",
                                             "LEXIDIE.DIC",
                                             "LEXIDIE.DIX",
                                             "LEXIDIE.INS",
                                             "COPYING.SCOWL",
                                             "lexidie.cfg.sample",
                                             "DOOR.SYS.sample",
                                             "share/man/man6/lexidie.6"};
    // Equality works both ways, so a file too many fails as a missing one does. This has to come
    // before the visit, which adds LEXIDIE.USR to the same folder.
    EXPECT_EQ(filesUnder(destdir.path), [&] {
        std::set<std::string> expected;
        for (const std::string& name : installed) expected.insert("opt/lexidie/" + name);
        return expected;
    }());

    PtyProcess door;
    PtyOptions options;
    // The installed copy is run, not the one in the build tree, with its own folder as the working
    // directory.
    options.path = (folder / "lexidie").string();
    options.args = {"LOCAL"};
    options.workingDirectory = folder.string();
    ASSERT_TRUE(ptyStart(door, options)) << door.errors;
    ASSERT_TRUE(ptyWaitForScreen(door, "Want Instructions?", kWaitMs)) << door.output;
    ptyWrite(door, "n");
    ASSERT_TRUE(ptyWaitForScreen(door, "How Many Games (1-3):", kWaitMs)) << door.output;
    ptyWrite(door, "1\r");
    ASSERT_TRUE(ptyWaitForScreen(door, "Change Which Dice:", kWaitMs)) << door.output;
    ptyWrite(door, "Q\r");
    std::optional<int> code;
    // Return is sent after each half second without an exit, at most 20 times (about 10 seconds),
    // to get past prompts that follow Q. The test is whether code holds a value, so exit status 0
    // ends the loop too.
    for (int i = 0; i < 20 && !(code = ptyWaitExit(door, 500)); ++i) ptyWrite(door, "\r");
    EXPECT_EQ(code, std::optional<int>(0));
    EXPECT_TRUE(screenContains(door.screen, "Returning you to DOS")) << door.output;
    EXPECT_TRUE(fs::exists(folder / "LEXIDIE.USR"));
    EXPECT_FALSE(fs::exists(folder / "TRELIS.ERR"));
}
