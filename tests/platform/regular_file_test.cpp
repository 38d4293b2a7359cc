// What another local user may plant in the door folder in a file's place (a link, live or
// dangling, a FIFO, a folder) is never written through, never waited on and never taken for
// the file: every operation of the file layer is one error naming the file. Each runs in a
// child with an alarm, so a FIFO that stops it fails the case instead of hanging the suite.
#include "platform/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/user_name.h"
#include "support/file_faults.h"
#include "support/temp_directory.h"

namespace {

FileOperations& disk = testFileOperations();

namespace fs = std::filesystem;
constexpr int kWhere = 4242;
constexpr unsigned kSecondsAllowed = 5;
constexpr const char* kTargetText = "the BBS's file\r\n";

// The door folder the test stands in, with a file of the BBS's user ("target") in it.
class PlantedFilesTest : public ::testing::Test {
  protected:
    TempDirectory temp{"lexidie-planted"};
    fs::path before = fs::current_path();
    void SetUp() override {
        fs::current_path(temp.path);
        temp.write("target", kTargetText);
    }
    void TearDown() override { fs::current_path(before); }
};

struct Outcome {
    bool ended = false;  // within the time allowed
    std::string result;  // "<number> <detail>" of the error thrown, or "done: <what it read>"
};

// Runs `call` in a child that the alarm ends after kSecondsAllowed.
Outcome inChild(const std::function<std::string()>& call) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        alarm(kSecondsAllowed);
        std::string result;
        try {
            result = "done: " + call();
        } catch (const RuntimeError& error) {
            result = std::to_string(error.number) + " " + error.detail;
        }
        [[maybe_unused]] const ssize_t written = write(pipeFds[1], result.data(), result.size());
        _exit(0);
    }
    close(pipeFds[1]);
    Outcome outcome;
    char buffer[512];
    for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        outcome.result.append(buffer, static_cast<size_t>(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    outcome.ended = WIFEXITED(status);
    return outcome;
}

struct Operation {
    const char* name;
    const char* action;  // how its error begins
    std::function<std::string(const std::string&)> run;
};

const Operation kOperations[] = {
    {"read whole", "cannot open",
     [](const std::string& path) { return readWholeFile(disk, path, kWhere); }},
    {"open to read", "cannot open",
     [](const std::string& path) {
         OpenFile file = openFile(disk, path, OpenMode::Read, kWhere);
         return readAt(file, 0, openFileSize(file), kWhere);
     }},
    {"open to write", "cannot open",
     [](const std::string& path) {
         OpenFile file = openFile(disk, path, OpenMode::ReadWrite, kWhere);
         writeAt(file, 0, "record", kWhere);
         return std::string();
     }},
    {"open or create", "cannot open",
     [](const std::string& path) {
         OpenFile file = openFile(disk, path, OpenMode::ReadWriteCreate, kWhere);
         writeAt(file, 0, "record", kWhere);
         return std::string();
     }},
    {"append", "cannot write",
     [](const std::string& path) {
         appendToFile(disk, path, "a line\r\n", kWhere);
         return std::string();
     }},
    {"replace", "cannot write",
     [](const std::string& path) {
         replaceFile(disk, path, "new\r\n", kWhere);
         return std::string();
     }},
};

struct Plant {
    const char* name;
    std::function<void(const std::string&)> make;
    fs::file_type type;  // what stays in the file's place
    int number;
    const char* why;
};

const Plant kPlants[] = {
    {"live link", [](const std::string& at) { ASSERT_EQ(symlink("target", at.c_str()), 0); },
     fs::file_type::symlink, kErrPathNotFound,
     "it is a symbolic link, and the door follows none in its folder"},
    {"dangling link", [](const std::string& at) { ASSERT_EQ(symlink("missing", at.c_str()), 0); },
     fs::file_type::symlink, kErrPathNotFound,
     "it is a symbolic link, and the door follows none in its folder"},
    {"FIFO", [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
     fs::file_type::fifo, kErrPathFileAccess, "it is a FIFO, not a file"},
    {"folder", [](const std::string& at) { fs::create_directory(at); }, fs::file_type::directory,
     kErrPathFileAccess, "it is a folder, not a file"},
};

TEST_F(PlantedFilesTest, EachOperationRefusesWhatIsPlantedInTheFilesPlace) {
    const std::string name = "LEXIDIE.USR";
    for (const Plant& plant : kPlants) {
        for (const Operation& operation : kOperations) {
            SCOPED_TRACE(std::string(plant.name) + ", " + operation.name);
            fs::remove_all(name);
            plant.make(name);
            const Outcome outcome = inChild([&] { return operation.run(name); });
            EXPECT_TRUE(outcome.ended) << "still waiting after " << kSecondsAllowed << " s";
            EXPECT_EQ(outcome.result, std::to_string(plant.number) + " " + operation.action + " " +
                                          name + ": " + plant.why);
            EXPECT_EQ(temp.read("target"), kTargetText);
            EXPECT_EQ(fs::symlink_status(name).type(), plant.type);
            EXPECT_EQ(temp.names(), (std::vector<std::string>{name, "target"}))
                << "nothing made beside it";
        }
    }
}

// In another folder (the BBS's, named by the configuration) a link is followed as the
// kernel's protected_symlinks rule would: when it is the door's own user's or root's. The
// dictionary and its fellows may be links of that kind in the door folder too.
TEST_F(PlantedFilesTest, ALinkIsFollowedOnlyWhereItsOwnerIsTrusted) {
    fs::create_directory("bbs");
    constexpr uid_t kOtherUser = 65534;
    struct Case {
        const char* name;
        std::string path;
        uid_t owner;
        Links links;
        bool followed;
    } cases[] = {
        {"the door's own link in the BBS's folder", "bbs/TOP.ANS", geteuid(),
         Links::NoneInDoorFolder, true},
        {"another user's link in the BBS's folder", "bbs/TOP.ANS", kOtherUser,
         Links::NoneInDoorFolder, false},
        {"an installed file linked into the door folder", "LEXIDIE.DIC", geteuid(), Links::Trusted,
         true},
        {"another user's link in place of an installed file", "LEXIDIE.DIC", kOtherUser,
         Links::Trusted, false},
    };
    const std::string otherUser = userName(kOtherUser);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        fs::remove(test.path);
        ASSERT_EQ(symlink(fs::absolute("target").c_str(), test.path.c_str()), 0);
        // Only root gives a link to another user; without it those rows are left out.
        if (test.owner != geteuid() && lchown(test.path.c_str(), test.owner, test.owner) != 0)
            continue;
        const Outcome read =
            inChild([&] { return readWholeFile(disk, test.path, kWhere, test.links); });
        EXPECT_TRUE(read.ended);
        if (test.followed) {
            EXPECT_EQ(read.result, std::string("done: ") + kTargetText);
        } else {
            EXPECT_EQ(read.result, std::to_string(kErrPathNotFound) + " cannot open " + test.path +
                                       ": it is a symbolic link of user " + otherUser +
                                       ", and the door follows only its own user's and root's");
        }
        if (test.links == Links::Trusted) continue;  // installed files are only read
        const Outcome replaced = inChild([&] {
            replaceFile(disk, test.path, "new\r\n", kWhere);
            return std::string();
        });
        EXPECT_EQ(temp.read("target"), test.followed ? "new\r\n" : kTargetText);
        EXPECT_TRUE(fs::is_symlink(test.path)) << "the link stays a link";
        temp.write("target", kTargetText);
        EXPECT_EQ(replaced.result.rfind(test.followed ? "done" : "76", 0), 0u) << replaced.result;
    }
}

}  // namespace
