// Appends never follow links. A symbolic link in place of the hall of fame or the error log,
// live or dangling, in a door folder others can write: the door appends nothing through it,
// never loops on it (a dangling one used to hang the month change with every node waiting),
// and the visit logs one error and ends as for any failed write.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "support/fault_visits.h"
#include "support/temp_directory.h"

namespace {

constexpr const char* kTargetText = "a file of the BBS's user\r\n";

struct LinkCase {
    const char* name;
    const char* hallOfFame;  // what HONROL.ASC links to
    const char* errorLog;    // what TRELIS.ERR links to ("" for a plain error log)
    size_t linesLogged;
};

TEST(AppendLinks, NoAppendThroughALinkAndOneErrorForTheVisit) {
    const LinkCase cases[] = {
        {"HONROL.ASC a live link", "target.txt", "", 1},
        {"HONROL.ASC a dangling link", "missing.txt", "", 1},
        {"HONROL.ASC and TRELIS.ERR dangling links", "missing.txt", "missing.log", 0},
        {"HONROL.ASC and TRELIS.ERR live links", "target.txt", "target.txt", 0},
    };
    const VisitCase& visit = faultVisits().front();  // LOCAL, with the month's maintenance
    for (const LinkCase& test : cases) {
        SCOPED_TRACE(test.name);
        TempDirectory folder("lexidie-links");
        Files seed = visit.seed(HarnessOptions{}.start);
        seed.erase("HONROL.ASC");
        seed["target.txt"] = kTargetText;
        writeFilesInto(folder.path, seed);
        ASSERT_EQ(symlink(test.hallOfFame, folder.file("HONROL.ASC").c_str()), 0);
        if (*test.errorLog) {
            ASSERT_EQ(symlink(test.errorLog, folder.file("TRELIS.ERR").c_str()), 0);
        }

        const VisitOutcome outcome = runFaultVisit(visit, {}, FileFaultPlan{}, folder.path);

        EXPECT_EQ(outcome.code, 0);
        EXPECT_EQ(folder.read("target.txt"), kTargetText);
        EXPECT_FALSE(std::filesystem::exists(folder.file("missing.txt")));
        EXPECT_FALSE(std::filesystem::exists(folder.file("missing.log")));
        EXPECT_TRUE(std::filesystem::is_symlink(folder.file("HONROL.ASC")));
        if (*test.errorLog) {
            EXPECT_TRUE(outcome.logUnwritable);
            EXPECT_TRUE(std::filesystem::is_symlink(folder.file("TRELIS.ERR")));
        } else {
            const std::vector<std::string> logged = splitLines(folder.read("TRELIS.ERR"));
            EXPECT_EQ(logged.size(), test.linesLogged);
            for (const std::string& line : logged)
                EXPECT_NE(line.find("ERROR #  76"), std::string::npos) << line;
        }
    }
}

}  // namespace
