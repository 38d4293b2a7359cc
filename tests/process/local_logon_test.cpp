// The built door with a DOOR.SYS that marks the call local (COM0): the terminal the door runs
// in is the caller's line, as with "/FD" (a BBS writes COM0 for such doors too), played from
// the title to the exit. The BBS finds its DOOR.SYS as it wrote it, the local marker too, but
// for the minutes left.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include "process/line_process.h"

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

    // 60 minutes at the start; the run takes seconds, so at most a minute boundary passed.
    // Everything else is as the BBS wrote it, the empty logon time of line 44 too.
    EXPECT_TRUE(doorSysBackAfterSeconds(localDoorSys, dir.read("DOOR.SYS")))
        << dir.read("DOOR.SYS");
    EXPECT_EQ(dir.read("TRELIS.ERR"), "");
}
