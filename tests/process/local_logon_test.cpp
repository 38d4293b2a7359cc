// The built door with a DOOR.SYS that marks the call local (COM0): the terminal the door runs
// in is the caller's line, as with "/FD" (a BBS writes COM0 for such doors too), played from
// the title to the exit. The BBS finds its DOOR.SYS written back with the minutes left and
// the local marker as it wrote it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include "process/line_process.h"

namespace {

std::vector<std::string> splitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

}  // namespace

TEST(LocalLogon, PlayedToTheExitWritesDoorSysBack) {
    VisitDirectory dir;
    dir.write("lexidie.cfg", doorConfiguration("door.sys"));
    std::string localDoorSys = doorSys();
    localDoorSys.replace(0, 5, "COM0");  // line 1: the local marker
    dir.write("DOOR.SYS", localDoorSys);

    int master = -1, slave = -1;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    DoorProcess door = startDoor(dir, {"lexidie.cfg"}, {{0, slave}, {1, slave}});
    close(slave);
    CallerEnd sysop(master, false);

    ASSERT_TRUE(sysop.waitFor("Want Instructions?")) << dir.read("door.err");
    sysop.send("N");
    ASSERT_TRUE(sysop.waitFor("How Many Games (1-3):"));
    sysop.send("1\r");
    ASSERT_TRUE(sysop.waitFor("Change Which Dice:"));
    sysop.send("Q\r");
    // The standings on the way out wait for Enter.
    for (int i = 0; i < 20 && !waitForExit(door, 500); ++i) sysop.send("\r");
    ASSERT_TRUE(waitForExit(door, 2000));
    EXPECT_EQ(door.exitCode, std::optional<int>(0));

    const std::vector<std::string> before = splitCrLf(localDoorSys);
    const std::vector<std::string> after = splitCrLf(dir.read("DOOR.SYS"));
    ASSERT_EQ(after.size(), before.size());
    // 60 minutes at the start; the run takes seconds, so at most a minute boundary passed.
    EXPECT_TRUE(after[18] == "60" || after[18] == "59") << after[18];
    EXPECT_EQ(after[17], std::to_string(std::stoi(after[18]) * 60)) << "seconds left";
    for (size_t i = 0; i < before.size(); ++i) {
        // Seconds and minutes left; the logon time, "now" when empty.
        if (i == 17 || i == 18 || i == 43) continue;
        EXPECT_EQ(after[i], before[i]) << "line " << i + 1;
    }
    EXPECT_EQ(after[43].size(), 5u);
    EXPECT_EQ(dir.read("TRELIS.ERR"), "");
}
