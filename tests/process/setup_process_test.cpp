// `lexidie setup` run for real: the folder it makes plays a LOCAL visit (LOCAL before or after
// the configuration) and a BBS's caller through its wrapper with nothing in TRELIS.ERR; run
// again, it adds what is missing and leaves the sysop's changes; bad words and missing data
// are refused in one line and exit code 1.
#include <gtest/gtest.h>

#include <filesystem>

#include "process/short_visit.h"
#include "support/pty_process.h"
#include "support/temp_directory.h"

namespace fs = std::filesystem;

namespace {

// Upper limit in milliseconds for a setup run to exit; a run that passes it is reported with code
// -1.
constexpr int kWaitMs = 8000;

// The installed data as the package lays it out.
void installData(const TempDirectory& root) {
    fs::create_directory(root.file("data"));
    // copy_file throws when the target exists, so this runs once for each root folder.
    for (const char* name : {"LEXIDIE.DIC", "LEXIDIE.DIX", "LEXIDIE.INS", "DOOR.SYS.sample"})
        fs::copy_file(fs::path(LEXIDIE_DATA_DIR) / name, root.file("data") + "/" + name);
    // The configuration changes its name on the way: lexidie.cfg in the source data becomes
    // lexidie.cfg.sample in the installed folder.
    fs::copy_file(fs::path(LEXIDIE_DATA_DIR) / "lexidie.cfg", root.file("data/lexidie.cfg.sample"));
}

// What one setup run left behind. The defaults are also what a run that could not start gives: -1
// matches neither the 0 nor the 1 the tests expect.
struct SetupRun {
    int code = -1;
    std::string output;
    std::string errors;
};

// Runs `lexidie setup` with the given words after it and waits for its end. LEXIDIE_DATA points it
// at the test's own copy of the data, so a test can also name a folder with nothing in it.
SetupRun runSetup(const std::vector<std::string>& words, const std::string& dataFolder) {
    PtyProcess setup;
    PtyOptions options;
    options.path = LEXIDIE_BINARY;
    options.args = {"setup"};
    options.args.insert(options.args.end(), words.begin(), words.end());
    options.environment.push_back({"LEXIDIE_DATA", dataFolder});
    // The tests compare standard output and standard error separately and look for plain "\n" line
    // ends, which a terminal would normally turn into "\r\n".
    options.stdio = ChildStdio::Pipes;
    if (!ptyStart(setup, options)) return {};
    // No exit in time gives an empty optional, which becomes -1 beside whatever was printed until
    // then.
    const std::optional<int> code = ptyWaitExit(setup, kWaitMs);
    return {code.value_or(-1), setup.output, setup.errors};
}

// Plays the short visit with `program` started in `folder`. A start that fails and a script that
// stalls both give nullopt, so comparing with optional 0 catches either.
std::optional<int> visit(const std::string& program, const std::vector<std::string>& args,
                         const std::string& folder) {
    PtyProcess door;
    PtyOptions options;
    options.path = program;
    options.args = args;
    options.workingDirectory = folder;
    if (!ptyStart(door, options)) return std::nullopt;
    return playShortVisit(door);
}

TEST(SetupProcess, TheFolderPlaysLocallyAndThroughTheBbsWrapper) {
    TempDirectory root("lexidie-setup");
    installData(root);
    const std::string door = root.file("door"), envy = root.file("envy");
    // Two nodes are asked for, so that node1.cfg and node2.cfg both exist for the visits below.
    const SetupRun made =
        runSetup({door, "--bbs", "envy", "--bbs-folder", envy, "--nodes", "2"}, root.file("data"));
    ASSERT_EQ(made.code, 0) << made.errors;
    EXPECT_EQ(made.errors, "");
    // The node number goes into the drop file's path: node 2 reads tmp/2/door.sys under the BBS
    // folder.
    EXPECT_NE(made.output.find("made node2.cfg (drop file " + envy + "/tmp/2/door.sys)\n"),
              std::string::npos)
        << made.output;
    EXPECT_NE(made.output.find("script = \"" + door + "/run-lexidie\""), std::string::npos);

    // Both orders of LOCAL and the configuration, and LOCAL alone.
    const std::vector<std::vector<std::string>> locals = {
        {"LOCAL"}, {"node1.cfg", "LOCAL"}, {"LOCAL", "node2.cfg"}};
    // The visits share one door folder, so the second and third run over the files the earlier
    // ones left.
    for (const std::vector<std::string>& args : locals) {
        SCOPED_TRACE(::testing::PrintToString(args));
        EXPECT_EQ(visit(LEXIDIE_BINARY, args, door), std::optional<int>(0));
        EXPECT_TRUE(fs::exists(door + "/LEXIDIE.USR"));
        EXPECT_FALSE(fs::exists(door + "/TRELIS.ERR"));
    }

    // Envy starts the wrapper in its own folder with the node number; the drop file is where
    // node 1's configuration says.
    fs::create_directories(envy + "/tmp/1");
    // The same path pattern as node 2's above, with 1 for the node. The folder has to exist before
    // the copy.
    fs::copy_file(root.file("data/DOOR.SYS.sample"), envy + "/tmp/1/door.sys");
    // The working directory is envy's while the logs are looked for in the door folder, so this
    // covers the wrapper being called from elsewhere.
    EXPECT_EQ(visit(door + "/run-lexidie", {"1"}, envy), std::optional<int>(0));
    EXPECT_FALSE(fs::exists(door + "/TRELIS.ERR"));
    EXPECT_FALSE(fs::exists(door + "/LEXIDIE.LOG"));
}

TEST(SetupProcess, RunAgainItAddsWhatIsMissingAndLeavesTheSysopsChanges) {
    TempDirectory root("lexidie-setup");
    installData(root);
    const std::string door = root.file("door");
    const std::vector<std::string> words = {door, "--bbs", "wwiv", "--bbs-folder", "/wwiv"};
    // Without --nodes this makes no node2.cfg; the second run reports that file as made.
    ASSERT_EQ(runSetup(words, root.file("data")).code, 0);
    // Sets up the cases the second run must tell apart: node1.cfg edited, LEXIDIE.INS gone,
    // LEXIDIE.DIC untouched and node2.cfg not there yet.
    root.write("door/node1.cfg", "/wwiv/e/1/temp/chain.txt\nthe sysop's own\n");
    fs::remove(door + "/LEXIDIE.INS");

    std::vector<std::string> more = words;
    more.insert(more.end(), {"--nodes", "2"});
    const SetupRun again = runSetup(more, root.file("data"));
    ASSERT_EQ(again.code, 0) << again.errors;
    for (const char* line : {"  kept LEXIDIE.DIC: as setup writes it\n", "  made LEXIDIE.INS\n",
                             "  left node1.cfg as it is: it differs from what setup writes\n",
                             "  made node2.cfg (drop file /wwiv/e/2/temp/door.sys)\n"})
        EXPECT_NE(again.output.find(line), std::string::npos) << line << again.output;
    // The report alone would not prove it: the edited file must still hold the sysop's text, and
    // the restored one must equal the installed data.
    EXPECT_EQ(root.read("door/node1.cfg"), "/wwiv/e/1/temp/chain.txt\nthe sysop's own\n");
    EXPECT_EQ(root.read("door/LEXIDIE.INS"), root.read("data/LEXIDIE.INS"));
}

TEST(SetupProcess, BadWordsAndMissingDataAreRefusedInOneLine) {
    TempDirectory root("lexidie-setup");
    installData(root);
    fs::create_directory(root.file("empty"));
    const std::string data = root.file("data");
    struct Case {
        std::vector<std::string> words;
        std::string dataFolder;
        std::string error;
    };
    // The expected errors are whole texts, compared exactly. The last case names a folder whose
    // parent is missing too: setup does not make the parents, it refuses.
    const Case cases[] = {
        {{},
         data,
         "lexidie setup: name the door folder to make\n"
         "usage: lexidie setup FOLDER "
         "[--bbs NAME --bbs-folder DIR] [--nodes N]\n"},
        {{root.file("door"), "--bbs", "mystic", "--bbs-folder", "/m"},
         data,
         "lexidie setup: no BBS named \"mystic\": synchronet, wwiv, enigma or envy\n"},
        {{root.file("door"), "--bbs", "envy"},
         data,
         "lexidie setup: --bbs envy needs --bbs-folder, the folder Envy runs in\n"},
        {{root.file("my door")},
         data,
         "lexidie setup: the path " + root.file("my door") +
             " holds ' ', which a BBS's door command line may not pass on as it is: use "
             "letters, digits and / . _ - + , : =\n"},
        {{root.file("door")},
         root.file("empty"),
         "lexidie setup: cannot open " + root.file("empty") +
             "/LEXIDIE.DIC: No such file or directory (the installed data; LEXIDIE_DATA names "
             "another folder)\n"},
        {{root.file("no/such")},
         data,
         "lexidie setup: cannot make " + root.file("no/such") + ": No such file or directory\n"},
    };
    // Each case must print its error on standard error only, with standard output left empty.
    for (const Case& c : cases) {
        const SetupRun run = runSetup(c.words, c.dataFolder);
        EXPECT_EQ(run.code, 1) << c.error;
        EXPECT_EQ(run.errors, c.error);
        EXPECT_EQ(run.output, "");
    }
    // Checked after all the cases: even the one with good words but no data must fail before the
    // door folder is made.
    EXPECT_FALSE(fs::exists(root.file("door")));
}

}  // namespace
