// The sysop's status rows and the call clock.
#include "display/status_line.h"

#include <gtest/gtest.h>

#include "display/call_time.h"
#include "door/door.h"
#include "door/sysop_keys.h"
#include "support/harness.h"

namespace {

std::string row(const Door& door, int r) {
    return screenRowText(door.console.screen, r);
}

// An 80-column row with texts at 1-based columns.
std::string rowOf(std::initializer_list<std::pair<int, std::string>> texts) {
    std::string r(80, ' ');
    // Columns count from 1 and string positions from 0. Each text overwrites as many blanks as it
    // has characters, so the row stays 80 wide as long as the text ends by column 80.
    for (const auto& [column, text] : texts) r.replace(column - 1, text.size(), text);
    return r;
}

class StatusLineTest : public ::testing::Test {
  protected:
    Harness h;
    CallerData& c() { return h.door.caller; }
    // Each test calls this first: it sets the simulated clock and a caller who logged on at 23:40,
    // minute 1420. Tests then change single fields before statusClock draws the rows.
    void start(const LocalTime& when) {
        HarnessOptions options;
        options.start = when;
        harnessInit(h, options);
        h.door.state.versionText = " 1.0";
        c().userName = "JOHN DOE";
        c().node = 7;
        c().baudText = "38400";
        c().errorCorrected = 1;
        c().logonTime = "23:40";
        c().logonMinute = 23 * 60 + 40;
        c().lastDateOn = "03-14-26";
        c().securityLevel = 20;
        c().timesOn = 1234;
        c().uploads = 3;
        c().downloads = 12;
    }
};

TEST_F(StatusLineTest, SampleCallerRows) {
    start({2026, 3, 14, 23, 55, 0, 0});
    h.door.state.doorStartMinute = 23 * 60 + 50;
    c().minutesLeft = 30;
    statusClock(h.door);
    // Used time runs from logon, 23:40 to 23:55, which is 15. Remaining time runs from the door's
    // start at 23:50: 30 minutes left less 5 in the door is 25.
    EXPECT_EQ(c().minutesUsed, 15);
    EXPECT_EQ(c().minutesRemaining, 25);
    EXPECT_EQ(row(h.door, 24),
              rowOf({{1, "7 (38400E) JOHN DOE"}, {34, "LEXIDIE 1.0"}, {71, " 15"}, {75, "23:40"}}));
    EXPECT_EQ(row(h.door, 25), rowOf({{1, "G"},
                                      {3, "(03-14-26)  "},
                                      {15, "Sec(0)=20"},
                                      {27, "Times On=1,234  Up:Dn=3:12"},
                                      {60, "HOME=Help"},
                                      {71, " 25"},
                                      {75, "23:55"}}));
    // The node number and the bracket after it have different attributes, so the row is not drawn
    // in one colour.
    EXPECT_EQ(screenCell(h.door.console.screen, 24, 1).attr, 0x4E);
    EXPECT_EQ(screenCell(h.door.console.screen, 24, 3).attr, 0x70);
    EXPECT_FALSE(h.door.display.helpLineShown);
}

TEST_F(StatusLineTest, MidnightCrossingAndAdjustment) {
    start({2026, 3, 15, 0, 10, 0, 0});
    h.door.state.doorStartMinute = 1430;
    h.door.caller.timeAdjustment = -5;
    c().minutesLeft = 30;
    statusClock(h.door);
    // Ten past midnight is minute 10, before the door's start at 1430, so a day is added: 10 +
    // 1440 = 1450. That gives 20 minutes in the door and 1450 - 1420 = 30 used.
    EXPECT_EQ(c().clockMinute, 1450);
    EXPECT_EQ(callMinutesAt(h.door.clock->now(), c(), 1430).minutesInDoor, 20);
    EXPECT_EQ(c().minutesUsed, 30);
    // The adjustment is subtracted, so a negative one gives time: 30 - 20 + 5 = 15. With 10
    // minutes left the same sum is -5, and the result stops at 0.
    EXPECT_EQ(c().minutesRemaining, 15);
    c().minutesLeft = 10;
    statusClock(h.door);
    EXPECT_EQ(c().minutesRemaining, 0);
}

TEST_F(StatusLineTest, WideNumbersNodeAndPcboardFlag) {
    start({2026, 3, 14, 12, 0, 0, 0});
    h.door.state.doorStartMinute = 12 * 60;
    c().node = 12;
    c().minutesLeft = 1500;
    c().logonMinute = 0;  // on since midnight: 720 minutes used
    // A one-digit count is padded to two places, while the 1,234 of the sample caller widens the
    // field and moves the text after it.
    c().timesOn = 7;
    c().dropFileKind = kDropPcboardSys;
    c().sysopFlagChar = "X";
    statusClock(h.door);
    std::string r24 = row(h.door, 24), r25 = row(h.door, 25);
    EXPECT_EQ(r24.substr(0, 3), "12(");
    EXPECT_EQ(r24.substr(70, 3), "720");
    // The flag character sits in column 74, between the three places of the minutes used and the
    // clock at column 75, with an attribute of its own.
    EXPECT_EQ(r24.substr(73, 1), "X");
    EXPECT_EQ(screenCell(h.door.console.screen, 24, 74).attr, 0xF0);
    EXPECT_EQ(r25.substr(69, 4), "1500");
    EXPECT_EQ(r25.substr(26, 15), "Times On= 7   U");
}

// WWIV's DOOR32.SYS gives seconds where the minutes belong: the field keeps its four places.
TEST_F(StatusLineTest, MinutesFromTenThousandOnInHoursBesideTheClock) {
    struct Case {
        int minutesLeft;
        const char* field;
    } cases[] = {{999, " 999"}, {9999, "9999"}, {10000, "166h"}, {15180, "253h"}, {32767, "546h"}};
    // The door starts at the current minute, so nothing is deducted and the field shows
    // minutesLeft itself. Hours are rounded down: 10000 / 60 gives 166h and 32767 / 60 gives 546h.
    // The loop variable c hides the fixture's c(), hence this->c().
    for (const Case& c : cases) {
        start({2026, 3, 14, 12, 0, 0, 0});
        h.door.state.doorStartMinute = 12 * 60;
        this->c().minutesLeft = static_cast<int16_t>(c.minutesLeft);
        statusClock(h.door);
        EXPECT_EQ(row(h.door, 25).substr(59, 20), "HOME=Help " + std::string(c.field) + " 12:00")
            << c.minutesLeft;
    }
}

TEST_F(StatusLineTest, LongNamePushesTheTitle) {
    start({2026, 3, 14, 12, 0, 0, 0});
    // The 11 characters of "7 (38400E) " and 40 of the name make 51, past column 34 where the
    // title stands for a short name.
    c().userName = std::string(40, 'N');
    statusClock(h.door);
    std::string r24 = row(h.door, 24);
    // Node, speed and name fill columns 1-51; the title starts two columns after them.
    EXPECT_EQ(r24.substr(53, 7), "LEXIDIE");
}

TEST_F(StatusLineTest, DisplayOffUpdatesTheClockOnly) {
    start({2026, 3, 14, 12, 0, 0, 0});
    c().screenDisplay = 0;
    c().minutesLeft = 45;
    h.door.state.doorStartMinute = 11 * 60 + 50;
    // The minutes are still counted, 45 less the 10 since 11:50, while row 24 keeps the blanks it
    // had before the call.
    statusClock(h.door);
    EXPECT_EQ(c().minutesRemaining, 35);
    EXPECT_EQ(row(h.door, 24), std::string(80, ' '));
}

TEST_F(StatusLineTest, HelpLegendShowsTheTogglesAndGoesAway) {
    start({2026, 3, 14, 12, 0, 0, 0});
    c().printerOn = true;
    c().callerAlarm = true;
    // Home works as a switch: the first press draws the legend over both rows, the second brings
    // the normal rows back. The third, after the drop file kind has changed, shows a different row
    // 24.
    handleSysopKey(h.door, pcKeyCode(PcKey::Home));
    EXPECT_TRUE(h.door.display.helpLineShown);
    EXPECT_EQ(row(h.door, 25),
              "  F3=Print[Y]  F4=Page[N]  F5=Shell  F7=Alarm[Y]  F8=Dump  F9=Display  F10=Chat ");
    EXPECT_EQ(row(h.door, 24).substr(0, 20), std::string("7  \x18 = Add Time     "));
    handleSysopKey(h.door, pcKeyCode(PcKey::Home));
    EXPECT_FALSE(h.door.display.helpLineShown);
    EXPECT_EQ(row(h.door, 25).substr(59, 9), "HOME=Help");
    c().dropFileKind = kDropUsersSys;
    handleSysopKey(h.door, pcKeyCode(PcKey::Home));
    EXPECT_EQ(row(h.door, 24).substr(2, 12), "ALT-N = NEXT");
}

// At an attached console (`lexidie --console`) F5 is refused, so its legend leaves F5 out.
TEST_F(StatusLineTest, TheAttachedConsolesLegendHasNoShell) {
    start({2026, 3, 14, 12, 0, 0, 0});
    h.door.console.keyFromAttached = true;
    handleSysopKey(h.door, pcKeyCode(PcKey::Home));
    EXPECT_EQ(row(h.door, 25), rowOf({{1,
                                       "  F3=Print[N]  F4=Page[N]  F7=Alarm[N]  F8=Dump  "
                                       "F9=Display  F10=Chat"}}));
    // A toggle pressed while the legend is up redraws it at once, so F3 goes from N to Y without
    // another Home.
    handleSysopKey(h.door, pcKeyCode(PcKey::F3));
    EXPECT_EQ(row(h.door, 25).substr(0, 27), "  F3=Print[Y]  F4=Page[N]  ");
}

}  // namespace
