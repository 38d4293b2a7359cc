// The file layer under a failing disk: every numbered operation of each whole-file operation
// failed in turn (ENOSPC, EIO, or half written), and the file afterwards is its old version or
// its new one, never a mixture; and the stale temporary files a killed run leaves.
#include "support/file_faults.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/temporary_files.h"
#include "support/temp_directory.h"

namespace {

FileOperations& disk = testFileOperations();

namespace fs = std::filesystem;
constexpr int kWhere = 4242;

struct Fault {
    const char* name;
    FileFault fault;
    int error;
    int16_t number;  // the error number it is reported as
};
const Fault kFaults[] = {
    {"disk full", FileFault::Fail, ENOSPC, kErrDiskFull},
    {"I/O error", FileFault::Fail, EIO, kErrDeviceIoError},
    {"half written, then disk full", FileFault::HalfWrite, ENOSPC, kErrDiskFull},
};

class FileFaultsTest : public ::testing::Test {
  protected:
    TempDirectory temp{"lexidie-faults"};
    std::string dir = temp.path + "/";
    void TearDown() override { fileFaultPlan = FileFaultPlan{}; }

    std::vector<std::string> names() const { return temp.names(); }

    // How many numbered operations `operation` makes.
    static int64_t operationsOf(const std::function<void()>& operation) {
        fileFaultPlan = FileFaultPlan{};
        operation();
        return fileFaultPlan.operations;
    }

    // Runs `operation` with `fault` at operation `at`; the error number thrown, or 0.
    static int runWithFault(const std::function<void()>& operation, const Fault& fault,
                            int64_t at) {
        fileFaultPlan = FileFaultPlan{.at = at, .fault = fault.fault, .error = fault.error};
        int number = 0;
        try {
            operation();
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.location, kWhere);
            number = error.number;
        }
        fileFaultPlan = FileFaultPlan{};
        return number;
    }
};

// Each whole-file operation, from the same old file to its new version.
TEST_F(FileFaultsTest, EveryFailedOperationLeavesTheOldFileOrTheNew) {
    const std::string path = dir + "HONROL.ASC";
    const std::string old = "12/26  ALICE.........................   321.5\r\n";
    const std::string entry = "01/27  BOB...........................   123.0\r\n";
    struct Operation {
        const char* name;
        bool fileBefore;  // `old` is there before, else no file
        std::function<void()> run;
        std::string after;
        int64_t finalSteps;  // the last operations, done once the new file is in place
    };
    const std::vector<Operation> operations = {
        // written, synced; the close's failure comes once the entry is there
        {"append", true, [&] { appendToFile(disk, path, entry, kWhere); }, old + entry, 1},
        // temporary file created, written, synced, closed, linked as the file, removed; folder
        // synced
        {"first append", false, [&] { appendToFile(disk, path, entry, kWhere); }, entry, 2},
        // the rename's folder synced
        {"replace", true, [&] { replaceFile(disk, path, entry, kWhere); }, entry, 1},
        {"record written in place and past the end", true,
         [&] {
             OpenFile file = openFile(disk, path, OpenMode::ReadWrite, kWhere);
             writeAt(file, 40, entry, kWhere);
         },
         old.substr(0, 40) + entry, 0},
    };
    auto setUp = [&](const Operation& operation) {
        for (const std::string& name : names()) fs::remove(dir + name);
        if (operation.fileBefore) temp.write("HONROL.ASC", old);
    };
    for (const Operation& operation : operations) {
        setUp(operation);
        const int64_t count = operationsOf(operation.run);
        ASSERT_GT(count, 0) << operation.name;
        for (const Fault& fault : kFaults) {
            for (int64_t at = 1; at <= count; ++at) {
                SCOPED_TRACE(std::string(operation.name) + ", " + fault.name + " at operation " +
                             std::to_string(at));
                setUp(operation);
                const int number = runWithFault(operation.run, fault, at);
                const bool done = at > count - operation.finalSteps;
                EXPECT_EQ(number, fault.number);  // every failure reported
                if (done) {
                    EXPECT_EQ(temp.read("HONROL.ASC"), operation.after);
                } else if (operation.fileBefore) {
                    EXPECT_EQ(temp.read("HONROL.ASC"), old);
                } else {
                    EXPECT_FALSE(fileExists(path));
                }
                // Only a temporary file that could not be removed stays, for the next start-up.
                const size_t files = fileExists(path) ? 1 : 0;
                const bool unlinkFailed = operation.finalSteps == 2 && at == count - 1;
                EXPECT_EQ(names().size(), files + (unlinkFailed ? 1 : 0));
            }
        }
    }
}

// A run killed before its rename leaves its temporary file beside the old one: the next
// start-up takes it away.
TEST_F(FileFaultsTest, ATemporaryFileLeftBehindIsRemovedAtTheNextStartUp) {
    const std::string path = dir + "DOOR.SYS";
    temp.write("DOOR.SYS", "old\r\n");
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // create, write, fsync, close, then the rename: killed there
        fileFaultPlan = FileFaultPlan{.at = 5, .fault = FileFault::Kill};
        replaceFile(disk, path, "new\r\n", kWhere);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(names().size(), 2u);
    EXPECT_EQ(names()[1].rfind("DOOR.SYS.lexidie-tmp." + std::to_string(writer) + ".", 0), 0u)
        << names()[1];
    removeStaleTemporaryFiles(disk, {path});
    EXPECT_EQ(names(), std::vector<std::string>{"DOOR.SYS"});
}

pid_t goneProcess() {
    const pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return pid;
}

std::string hostOfTemporaryFiles() {
    const std::string name = temporaryFileTemplate("X");
    const size_t pidEnd = name.find('.', std::string("X.lexidie-tmp.").size());
    return name.substr(pidEnd + 1, name.rfind('.') - pidEnd - 1);
}

// Only what the door could have made goes: a regular file of its own user, named after a
// file it writes in that folder (saved games by their form, in the current folder).
TEST_F(FileFaultsTest, OnlyStaleTemporaryFilesAreRemovedAtStartUp) {
    const std::string host = hostOfTemporaryFiles();
    const std::string live = std::to_string(getppid());
    const std::string gone = std::to_string(goneProcess());
    const std::string stale = "." + gone + "." + host + ".a1B2c3";
    enum class Kind { File, Link, OtherUsers };
    struct Case {
        std::string name;
        bool old;  // last written two days ago
        bool removed;
        Kind kind = Kind::File;
    } cases[] = {
        {"DOOR.SYS.lexidie-tmp" + stale, false, true},
        {"door.sys.lexidie-tmp." + gone + "." + host + ".q1W2e3", false, true},
        {"TOP.TXT.lexidie-tmp." + live + "." + host + ".a1B2c3", false, false},
        {"TOP.TXT.lexidie-tmp." + live + "." + host + ".z9Y8x7", true, true},
        {"TOP.TXT.lexidie-tmp." + gone + ".othernode.a1B2c3", false, false},
        {"TOP.TXT.lexidie-tmp." + gone + ".othernode.z9Y8x7", true, true},
        {"TOP.TXT.lexidie-tmp." + gone + "." + host + ".short", false, false},
        {"TOP.TXT.lexidie-tmp.x" + gone + "." + host + ".a1B2c3", true, false},
        {"TOP.TXT.hTyU6w", true, false},
        {"TOP.TXT", true, false},
        // Named like one of the door's, but not after a file it writes there.
        {"PASSWD.lexidie-tmp" + stale, true, false},
        {"JOHNZDOE.001.lexidie-tmp" + stale, true, false},
        {"TOP.TXT.lexidie-tmp.1" + stale, true, false, Kind::Link},
        {"TOP.TXT.lexidie-tmp.2" + stale, true, false, Kind::OtherUsers},
    };
    temp.write("elsewhere", "x");
    for (const Case& c : cases) {
        if (c.kind == Kind::Link) {
            ASSERT_EQ(symlink("elsewhere", temp.file(c.name).c_str()), 0);
            continue;
        }
        temp.write(c.name, "x");
        if (c.kind == Kind::OtherUsers && chown(temp.file(c.name).c_str(), 65534, 65534) != 0)
            fs::remove(temp.file(c.name));  // without root: no file of another user to make
        if (c.old) {
            const time_t twoDaysAgo = time(nullptr) - 2 * 24 * 3600;
            const struct utimbuf times = {twoDaysAgo, twoDaysAgo};
            utime(temp.file(c.name).c_str(), &times);
        }
    }
    fs::create_directory(dir + "sub");
    temp.write("sub/B.ANS.lexidie-tmp" + stale, "x");
    removeStaleTemporaryFiles(disk, {dir + "DOOR.SYS", dir + "sub/B.ANS", "", dir + "TOP.TXT"});
    const std::vector<std::string> left = names();
    for (const Case& c : cases) {
        const bool made = fs::symlink_status(temp.file(c.name)).type() != fs::file_type::not_found;
        if (c.kind == Kind::OtherUsers && !made && geteuid() != 0) continue;
        EXPECT_EQ(std::find(left.begin(), left.end(), c.name) == left.end(), c.removed) << c.name;
    }
    EXPECT_TRUE(fs::is_empty(dir + "sub"));
    EXPECT_EQ(readWholeFile(disk, temp.file("elsewhere"), kWhere), "x");
}

// In the current folder the saved games are the door's by their form of name.
TEST_F(FileFaultsTest, SavedGamesTemporaryFilesAreTheDoorsInItsFolder) {
    const std::string stale =
        ".lexidie-tmp." + std::to_string(goneProcess()) + "." + hostOfTemporaryFiles() + ".a1B2c3";
    temp.write("JOHNZDOE.001" + stale, "x");
    temp.write("NOTES.TXT" + stale, "x");
    const fs::path before = fs::current_path();
    fs::current_path(temp.path);
    removeStaleTemporaryFiles(disk, {"TRELIS.ERR"}, [](std::string_view name) {
        return name.size() == 12 && name.substr(8, 1) == ".";
    });
    fs::current_path(before);
    EXPECT_EQ(names(), std::vector<std::string>{"NOTES.TXT" + stale});
}

}  // namespace

namespace {

// The Nth lock request refused (ENOLCK: a lock manager with none left, a network file system
// without one) is the lock's error at its location, for a waiting lock and a tried one alike.
TEST_F(FileFaultsTest, ALockThatCannotBeHadIsAnErrorAtItsLocation) {
    const std::string path = dir + "LOCKED.DAT";
    const int fd = open(path.c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(fd, 0);
    struct Case {
        const char* name;
        std::function<void()> lock;
    };
    const Case cases[] = {
        {"waiting", [&] { lockWithWait(disk, fd, F_WRLCK, 0, 1, kWhere, path); }},
        {"tried", [&] { tryLock(disk, fd, F_WRLCK, 0, 1, kWhere); }},
    };
    for (const Case& c : cases) {
        fileFaultPlan = FileFaultPlan{.lockAt = 1};
        int number = 0;
        try {
            c.lock();
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.location, kWhere) << c.name;
            number = error.number;
        }
        EXPECT_EQ(number, kErrPermissionDenied) << c.name;
        fileFaultPlan = FileFaultPlan{};
        c.lock();  // the next request is granted
        unlockQuietly(disk, fd, 0, 1);
        EXPECT_EQ(fileFaultPlan.locks, 1) << c.name << ": unlocking is not counted";
    }
    close(fd);
}

}  // namespace
