/*
 * Exercises the file layer on real files in a temporary folder: splitting lines, the error number
 * for each kind of failure, replacing whole files, records in place, and locks between processes.
 * Failing calls mostly go through errorOf, which turns a thrown RuntimeError into its number and
 * checks the location it carries. Refused permissions are injected through the global
 * fileFaultPlan, which is reset after use. The lock tests fork a second process, because fcntl
 * record locks never conflict within one process; LockHolder returns from its constructor only
 * after the child has reported whether it holds the lock.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_errors.h"
#include "platform/runtime_error.h"
#include "platform/user_name.h"
#include "support/file_faults.h"
#include "support/temp_directory.h"

namespace {

FileOperations& disk = testFileOperations();

namespace fs = std::filesystem;
// Passed as the location to the calls under test, so that errorOf can check that it comes back
// unchanged in the error.
constexpr int16_t kWhere = 4242;

class FilesTest : public ::testing::Test {
  protected:
    TempDirectory temp{"lexidie-files"};
    // Ends in a slash, so a file name can be appended directly.
    std::string dir = temp.path + "/";
    std::vector<std::string> names() const { return temp.names(); }
};

// The error number a call throws, or 0.
template <typename F>
int errorOf(F&& call) {
    // Zero means that nothing was thrown, so a call that wrongly succeeds fails the caller's
    // comparison with an error number. Exceptions of other types are not caught and fail the test
    // themselves.
    try {
        call();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.location, kWhere);
        return e.number;
    }
    return 0;
}

TEST(SplitLines, LineEnds) {
    using Lines = std::vector<std::string>;
    // A line end closes its line and does not open another, so "one\r\ntwo\r\n" is two lines,
    // while an empty line between or at the end is kept: "a\n\nb\r\n\r\n" is four. A carriage
    // return without a line feed is ordinary text.
    const std::pair<std::string, Lines> cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"a\n\nb\r\n\r\n", {"a", "", "b", ""}},
        {"cr\ronly\n", {"cr\ronly"}},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(splitLines(text), lines) << text;
}

TEST_F(FilesTest, ReadingReportsWhatIsWrong) {
    replaceFile(disk, dir + "plain", "x", kWhere);
    fs::create_directory(dir + "sub");
    EXPECT_EQ(errorOf([&] { readWholeFile(disk, dir + "missing", kWhere); }), kErrFileNotFound);
    EXPECT_EQ(errorOf([&] { readWholeFile(disk, dir + "sub", kWhere); }), kErrPathFileAccess);
    // A plain file used as a folder in the path counts as a missing path, not as a missing file.
    EXPECT_EQ(errorOf([&] { readWholeFile(disk, dir + "plain/x", kWhere); }), kErrPathNotFound);
    EXPECT_EQ(errorOf([&] { deleteFile(disk, dir + "missing", kWhere); }), kErrFileNotFound);
    EXPECT_EQ(errorOf([&] { openFile(disk, dir + "missing", OpenMode::ReadWrite, kWhere); }),
              kErrFileNotFound);
    EXPECT_EQ(errorOf([&] { openFile(disk, dir + "sub", OpenMode::Read, kWhere); }),
              kErrPathFileAccess);
    // A device is no file of the door's, not even one that takes every byte.
    EXPECT_EQ(errorOf([] { appendToFile(disk, "/dev/null", "x\r\n", kWhere); }),
              kErrPathFileAccess);
    EXPECT_TRUE(fileExists(dir + "sub"));  // something is there: opening it says what
    EXPECT_EQ(fileSize(dir + "sub"), -1);
    EXPECT_EQ(fileSize(dir + "missing"), -1);
    EXPECT_EQ(fileSize(dir + "plain"), 1);
}

// A folder of the path that is not there is error 76, whatever the call; only a missing file
// in a folder that is there is 53.
TEST_F(FilesTest, AMissingFolderIsPathNotFound) {
    const std::string nowhere = dir + "no-folder/file";
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"read", [&] { readWholeFile(disk, nowhere, kWhere); }},
        {"delete", [&] { deleteFile(disk, nowhere, kWhere); }},
        {"open", [&] { openFile(disk, nowhere, OpenMode::ReadWrite, kWhere); }},
        {"create", [&] { openFile(disk, nowhere, OpenMode::ReadWriteCreate, kWhere); }},
        {"append", [&] { appendToFile(disk, nowhere, "x\r\n", kWhere); }},
        {"replace", [&] { replaceFile(disk, nowhere, "x", kWhere); }},
        {"deeper", [&] { readWholeFile(disk, dir + "a/b/c/file", kWhere); }},
    };
    for (const auto& [name, call] : calls) EXPECT_EQ(errorOf(call), kErrPathNotFound) << name;
    EXPECT_EQ(missingFileError(nowhere), kErrPathNotFound);
    EXPECT_EQ(missingFileError(dir + "missing"), kErrFileNotFound);
    // A name without a slash lies in the current folder, which exists, so only the file can be
    // missing.
    EXPECT_EQ(missingFileError("missing-here"), kErrFileNotFound);
}

// The folder a sysop must open up and the user the door runs as, whatever the call.
TEST_F(FilesTest, APermissionRefusedNamesTheFolderAndTheUser) {
    const std::string folder = fs::absolute(temp.path).lexically_normal().string();
    const std::string path = dir + "TRELIS.ERR";
    replaceFile(disk, dir + "OLD", "x", kWhere);
    const std::pair<std::string, std::function<void()>> calls[] = {
        {"cannot write " + path, [&] { appendToFile(disk, path, "x\r\n", kWhere); }},
        {"cannot write " + path, [&] { replaceFile(disk, path, "x", kWhere); }},
        {"cannot open " + path, [&] { openFile(disk, path, OpenMode::ReadWriteCreate, kWhere); }},
        {"cannot rename " + dir + "OLD", [&] { renameFile(disk, dir + "OLD", path, kWhere); }},
    };
    const std::string why = ": permission denied for user " + userName(geteuid());
    for (const auto& [action, call] : calls) {
        // The refusal is injected at the first numbered operation instead of set up with file
        // modes, which would not stop a test run as root.
        fileFaultPlan = FileFaultPlan{.at = 1, .fault = FileFault::Fail, .error = EACCES};
        try {
            call();
            // Without this, a call that succeeded would skip the catch block and its checks
            // unnoticed.
            ADD_FAILURE() << action << " did not fail";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.number, kErrPermissionDenied) << action;
            EXPECT_EQ(error.detail, action + " in " + folder + why);
        }
        fileFaultPlan = FileFaultPlan{};
    }
}

TEST_F(FilesTest, UserNamesComeFromThePasswdFile) {
    // Awkward lines to be passed over: one without fields, one with an empty name for uid 7, and
    // one whose uid "12a" must not be taken as 12. Ids without a usable line, or without a file to
    // read, come out as "uid N".
    replaceFile(disk, dir + "passwd",
                "root:x:0:0:root:/root:/bin/bash\n"
                "broken line\n"
                ":x:7:7::/:/bin/sh\n"
                "bbs:x:1001:1001:BBS,,,:/srv/bbs:/bin/sh\n"
                "odd:x:12a:1:::\n",
                kWhere);
    const std::pair<uid_t, std::string> cases[] = {
        {0, "root"}, {1001, "bbs"}, {7, "uid 7"}, {12, "uid 12"}, {4242, "uid 4242"}};
    for (const auto& [uid, name] : cases) EXPECT_EQ(userName(uid, dir + "passwd"), name) << uid;
    EXPECT_EQ(userName(1001, dir + "no-such-file"), "uid 1001");
}

TEST_F(FilesTest, ReplaceWritesTheWholeFileAndLeavesNoTemporary) {
    const std::string path = dir + "GAME.SAV";
    replaceFile(disk, path, "first version\r\n", kWhere);
    // A mode set by hand, to show that the new version of the file keeps the permissions of the
    // one it replaces.
    chmod(path.c_str(), 0640);
    replaceFile(disk, path, "second\r\n", kWhere);
    EXPECT_EQ(readWholeFile(disk, path, kWhere), "second\r\n");
    EXPECT_EQ(names(), std::vector<std::string>{"GAME.SAV"});
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640U);

    EXPECT_NE(errorOf([&] { replaceFile(disk, dir + "nodir/GAME.SAV", "x", kWhere); }), 0);
    EXPECT_EQ(names(), std::vector<std::string>{"GAME.SAV"});
    deleteFile(disk, path, kWhere);
    EXPECT_FALSE(fileExists(path));
}

TEST_F(FilesTest, FindsAFileInAnotherLetterCase) {
    replaceFile(disk, dir + "LEXIDIE.USR", "", kWhere);
    replaceFile(disk, dir + "a.txt", "", kWhere);
    replaceFile(disk, dir + "A.TXT", "", kWhere);
    fs::create_directory(dir + "door.sys");
    EXPECT_EQ(findFileAnyCase(dir + "LEXIDIE.USR"), dir + "LEXIDIE.USR");
    EXPECT_EQ(findFileAnyCase(dir + "lexidie.usr"), dir + "LEXIDIE.USR");
    // Neither file matches exactly. A.TXT is expected although a.txt was made first and differs in
    // a single letter, so neither age nor likeness decides; A.TXT is the one that sorts first by
    // byte value.
    EXPECT_EQ(findFileAnyCase(dir + "A.txt"), dir + "A.TXT");
    // A folder is found too, for the open to name it.
    EXPECT_EQ(findFileAnyCase(dir + "DOOR.SYS"), dir + "door.sys");
    EXPECT_EQ(findFileAnyCase(dir + "missing"), std::nullopt);
    EXPECT_EQ(findFileAnyCase(dir + "nodir/LEXIDIE.USR"), std::nullopt);
    EXPECT_EQ(findFileAnyCase(""), std::nullopt);
}

TEST_F(FilesTest, RecordsReadAndWrittenInPlace) {
    const std::string path = dir + "LEXIDIE.USR";
    OpenFile file = openFile(disk, path, OpenMode::ReadWriteCreate, kWhere);
    // Written beyond the end of an empty file, before the record in front of it exists. Once both
    // are there the size is 104, and the four bytes from 50 straddle the border: two of 'a', two
    // of 'b'.
    writeAt(file, 52, std::string(52, 'b'), kWhere);
    writeAt(file, 0, std::string(52, 'a'), kWhere);
    EXPECT_EQ(openFileSize(file), 104);
    EXPECT_EQ(readAt(file, 50, 4, kWhere), "aabb");
    // Bytes 100 to 104 are wanted and the last one is 103: a read that cannot be filled is an
    // error, not a short result.
    EXPECT_EQ(errorOf([&] { readAt(file, 100, 5, kWhere); }), kErrInputPastEnd);
    EXPECT_EQ(errorOf([&] { readAt(file, -1, 5, kWhere); }), kErrBadRecordNumber);
    truncateFile(file, 52, kWhere);
    EXPECT_EQ(openFileSize(file), 52);

    OpenFile moved = std::move(file);
    // The moved-from object must give up its descriptor, or its destructor would close the file
    // under the new owner.
    EXPECT_EQ(file.fd, -1);
    EXPECT_EQ(readAt(moved, 0, 1, kWhere), "a");
    const int fd = moved.fd;
    { OpenFile gone = std::move(moved); }
    EXPECT_EQ(fcntl(fd, F_GETFD), -1);  // closed by the destructor

    OpenFile readOnly = openFile(disk, path, OpenMode::Read, kWhere);
    EXPECT_EQ(errorOf([&] { writeAt(readOnly, 0, "x", kWhere); }), kErrBadFileNumber);
}

// A child process that holds a lock on `path` until it is told to go (or for holdMs).
struct LockHolder {
    // Stays or becomes -1 when the child could not be started or did not get the lock, so tests
    // check for a positive value before relying on it.
    pid_t pid = -1;
    int release = -1;
    // A length of 0 locks from start to the end of the file, however far it grows. With holdMs of
    // 0 the child holds on until the destructor runs; otherwise it leaves by itself after that
    // time.
    LockHolder(const std::string& path, short type, off_t start, off_t length, int holdMs) {
        int ready[2], go[2];
        if (pipe(ready) != 0 || pipe(go) != 0) return;
        pid = fork();
        if (pid == 0) {
            // The child must drop its own copy of the writing end, or its read below would never
            // see the end of file that tells it to go.
            close(go[1]);
            close(ready[0]);
            const int fd = open(path.c_str(), O_RDWR | O_CREAT, 0666);
            struct flock lock {};
            lock.l_type = type;
            lock.l_whence = SEEK_SET;
            lock.l_start = start;
            lock.l_len = length;
            const char ok = fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
            if (write(ready[1], &ok, 1) != 1) _exit(1);
            if (holdMs > 0) {
                usleep(static_cast<useconds_t>(holdMs) * 1000);
            } else {
                char byte;
                if (read(go[0], &byte, 1) < 0) _exit(1);
            }
            // Ending the process releases the lock. _exit skips the destructors and exit handlers
            // inherited from the test program.
            _exit(0);
        }
        // With this copy closed, the read below returns 0 if the child dies before answering,
        // instead of blocking forever.
        close(ready[1]);
        close(go[0]);
        release = go[1];
        char ok = 'n';
        if (read(ready[0], &ok, 1) != 1 || ok != 'y') pid = -1;
        close(ready[0]);
    }
    ~LockHolder() {
        // Has to come before waitpid: a child without a time limit is still reading this pipe, and
        // waiting for it first would never end.
        if (release >= 0) close(release);  // end of file tells the child to go
        if (pid > 0) waitpid(pid, nullptr, 0);
    }
};

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST_F(FilesTest, LockHeldByAnotherNodeIsWaitedForThenError70) {
    const std::string path = dir + "LEXIDIE.USR";
    OpenFile file = openFile(disk, path, OpenMode::ReadWriteCreate, kWhere);
    // Holds bytes 52 to 103, the second record of 52 bytes; the first record stays free and can be
    // locked at once.
    LockHolder holder(path, F_WRLCK, 52, 52, 0);
    ASSERT_GT(holder.pid, 0);

    // Other records and the file's other users are not held up.
    lockRange(file, 0, 52, true, kWhere);
    unlockRange(file, 0, 52);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(errorOf([&] { lockRange(file, 52, 52, true, kWhere); }), kErrPermissionDenied);
    // The refusal may come only after the full wait, with 0.1 s allowed for timing. The upper
    // bound leaves two seconds for a busy machine.
    EXPECT_GE(secondsSince(start), kLockWaitSeconds - 0.1);
    EXPECT_LT(secondsSince(start), kLockWaitSeconds + 2.0);
}

TEST_F(FilesTest, LockIsHadOnceTheOtherNodeLetsGo) {
    const std::string path = dir + "TRELIS.ERR";
    {
        // The child creates the file on opening it, which the ReadWrite open below depends on. The
        // block ends this reader before the next holder starts, because that one asks for an
        // exclusive lock without waiting and would be refused.
        LockHolder reader(path, F_RDLCK, 0, 0, 0);
        ASSERT_GT(reader.pid, 0);
        OpenFile file = openFile(disk, path, OpenMode::ReadWrite, kWhere);
        const auto start = std::chrono::steady_clock::now();
        lockRange(file, 0, 0, false, kWhere);  // shared with the other reader
        EXPECT_LT(secondsSince(start), 0.5);
    }
    LockHolder writer(path, F_WRLCK, 0, 0, 300);
    ASSERT_GT(writer.pid, 0);
    const auto start = std::chrono::steady_clock::now();
    appendToFile(disk, path, "after the lock\r\n", kWhere);
    // The lock is held for 300 ms, but part of that may have passed before the clock was started
    // here, hence the lower figure.
    EXPECT_GE(secondsSince(start), 0.2);
    EXPECT_LT(secondsSince(start), 2.0);
    EXPECT_EQ(readWholeFile(disk, path, kWhere), "after the lock\r\n");
}

TEST_F(FilesTest, TwoProcessesAppendingNeverMixTheirLines) {
    const std::string path = dir + "TRELIS.ERR";
    const int kLines = 200;
    auto lineOf = [](int node, int i) {
        // The node's digit is at index 5, just after "Node ", where the check below looks for it.
        // The long run of one letter per node makes a mixed line show.
        return "Node " + std::to_string(node) + " line " + std::to_string(i) + " " +
               std::string(60, static_cast<char>('a' + node)) + "\r\n";
    };
    std::vector<pid_t> children;
    for (int node = 1; node <= 2; ++node) {
        const pid_t pid = fork();
        if (pid == 0) {
            try {
                for (int i = 0; i < kLines; ++i) appendToFile(disk, path, lineOf(node, i), kWhere);
            } catch (const RuntimeError&) {
                _exit(1);
            }
            _exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::vector<std::string> lines = splitLines(readWholeFile(disk, path, kWhere));
    ASSERT_EQ(lines.size(), 2U * kLines);
    // Indexed directly by node 1 or 2, so entry 0 goes unused.
    std::vector<int> next(3, 0);
    for (const std::string& line : lines) {
        const int node = line[5] - '0';
        ASSERT_TRUE(node == 1 || node == 2) << line;
        // The two nodes' lines may alternate in any way, but each node's own must be whole and in
        // the order written. Together with the total of 400, this shows that none was lost,
        // doubled or torn.
        EXPECT_EQ(line + "\r\n", lineOf(node, next[static_cast<size_t>(node)]++));
    }
}

}  // namespace
