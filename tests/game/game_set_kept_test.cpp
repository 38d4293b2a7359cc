// A game set under way is kept however the visit ends for time, inactivity, a dropped
// line or the sysop sending the caller back, and a set the caller chose not to save stays unsaved.
// The whole program runs in-process on a DOOR.SYS call, so the door's own exits meet the game's
// save.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/main_sequence.h"
#include "platform/files.h"
#include "support/harness.h"

namespace {

std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The door lines, then G1-G27 with the given prompt limit (G2), play minutes (G6) and
// bulletin paths (G8, G9).
std::string doorConfig(const std::string& promptMinutes, const std::string& playMinutes,
                       const std::string& textBulletin = "NONE",
                       const std::string& ansiBulletin = "NONE") {
    std::vector<std::string> lines = {
        "DOOR.SYS",   "TEST BBS", "Jane", "Sysop",     "0", promptMinutes,
        "3",          "0",        "Y",    playMinutes, "0", textBulletin,
        ansiBulletin, "",         "",     "N"};
    for (int i = 0; i < 10; ++i) lines.push_back("000=00/00");
    for (int i = 0; i < 5; ++i) lines.push_back("XXXX/YYYY");
    return crlf(lines);
}

// A remote caller with `minutesLeft` minutes of BBS time (line 19).
std::string doorSys(int minutesLeft) {
    std::vector<std::string> lines = {
        "COM1:", "38400", "8",        "1",           "38400",    "Y",        "N",
        "N",     "N",     "JOHN DOE", "SPRINGFIELD", "555-1212", "555-1212", "SECRET",
        "10",    "5",     "03/14/26", "3600",        "",         "GR",       "24",
        "N",     "1",     "1",        "12/31/99",    "5",        "Z",        "0",
        "0",     "0",     "9999",     "01/01/80"};
    lines[18] = std::to_string(minutesLeft);
    return crlf(lines);
}

const char* const kSavedGame = "JOHNZDOE.001";

// The DOOR.SYS call on the harness, the caller's terminal answering the ANSI question.
void startDoorSysCall(Harness& h, const std::string& config, int minutesLeft) {
    harnessInit(h);
    h.door.caller = CallerData{};
    h.door.commandLine = "door.cfg";
    writeTestFile("door.cfg", config);
    writeTestFile("DOOR.SYS", doorSys(minutesLeft));
    auto screenFeed = h.caller.onSend;
    h.caller.onSend = [screenFeed](Line& line, std::string_view bytes) {
        screenFeed(line, bytes);
        if (bytes.find("\x1b[6n") != std::string_view::npos) lineQueueInput(line, "\x1b[1;1R");
    };
}

struct EndingCase {
    const char* name;
    std::string promptMinutes;  // G2
    std::string playMinutes;    // G6
    int minutesLeft;            // DOOR.SYS line 19
    bool quitWithoutSaving;     // "Q" and "N" after the placement
    bool dropLineAtStandings;   // the line drops while the top players are shown
    bool sysopSendsBack;        // F8 at the dice prompt after the placement
    const char* endText;        // shown as the visit ends
    bool saved;
};

TEST(GameSetKept, HoweverTheVisitEnds) {
    const std::vector<EndingCase> cases = {
        {"the door's inactivity limit, no prompt limit", "0", "0", 60, false, false, false,
         "Keyboard timeout after 5.0 minutes", true},
        {"the door's inactivity limit before a 5-minute prompt limit", "5", "0", 60, false, false,
         false, "Keyboard timeout after 5.0 minutes", true},
        {"the caller's BBS time runs out before the play minutes", "0", "0", 3, false, false, false,
         "Sorry, but your time has expired!", true},
        {"quit without saving, then the line drops", "0", "0", 60, true, true, false, nullptr,
         false},
        {"the sysop sends the caller back", "0", "0", 60, false, false, true, "Thank you for using",
         true},
    };
    for (const EndingCase& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        startDoorSysCall(h, doorConfig(c.promptMinutes, c.playMinutes), c.minutesLeft);
        expectCaller(h, "Want Instructions?", "N");
        expectCaller(h, "How Many Games", "1\r");
        expectCaller(h, "Change Which Dice:", "0\r");
        expectCaller(h, "Enter Category", "2\r");
        expectCaller(h, "Enter Game Number", "1\r");
        if (c.quitWithoutSaving) {
            expectCaller(h, "Change Which Dice:", "Q\r");
            expectCaller(h, "Save This Game?", "N");
        }
        if (c.dropLineAtStandings) {
            auto script = h.caller.onIdle;
            h.caller.onIdle = [&h, script](Line& line) {
                if (screenContains(h.callerScreen, "Player's Name")) line.carrierGone = true;
                script(line);
            };
        }

        if (c.sysopSendsBack) {
            auto script = h.caller.onIdle;
            h.caller.onIdle = [&h, script](Line& line) {
                const bool placed = h.callerNext == h.callerScript.size();
                if (placed && h.keyboard.keys.empty()) h.keyboard.keys.push_back(kKeyF8);
                script(line);
            };
        }

        EXPECT_EQ(runLexidie(h.door, seededRandom(7)), 0);

        if (c.endText != nullptr) {
            EXPECT_TRUE(screenContains(h.callerScreen, c.endText));
        }
        EXPECT_EQ(fileExists(kSavedGame), c.saved);
        if (c.saved && fileExists(kSavedGame)) {
            const std::vector<std::string> lines = splitLines(readTestFile(kSavedGame));
            EXPECT_EQ(lines.size(), 99u);
            if (lines.size() == 99u) {
                EXPECT_EQ(lines[97], " 1 ");  // one placement made
            }
        }
        EXPECT_FALSE(fileExists("TRELIS.ERR")) << readTestFile("TRELIS.ERR");
    }
}

// The caller hangs up as a notice goes up: the notice's pause ends at once, no pause or wait
// comes after it, and the visit ends as for any hang-up, the game set saved.
TEST(GameSetKept, AHangUpInAPauseEndsTheVisitAtOnce) {
    Harness h;
    startDoorSysCall(h, doorConfig("0", "0"), 60);
    expectCaller(h, "Want Instructions?", "N");
    expectCaller(h, "How Many Games", "1\r");
    expectCaller(h, "Change Which Dice:", "0\r");
    expectCaller(h, "Enter Category", "2\r");
    expectCaller(h, "Enter Game Number", "1\r");
    expectCaller(h, "Change Which Dice:", "+\r");
    expectCaller(h, "Enter Word(s)", "99\r");
    int64_t hungUpAt = -1;
    auto screenFeed = h.caller.onSend;
    h.caller.onSend = [&h, &hungUpAt, screenFeed](Line& line, std::string_view bytes) {
        screenFeed(line, bytes);
        if (hungUpAt < 0 && bytes.find("Invalid Character") != std::string_view::npos) {
            line.carrierGone = true;
            hungUpAt = h.clock.monotonicMs();
        }
    };

    EXPECT_EQ(runLexidie(h.door, seededRandom(7)), 0);

    ASSERT_GE(hungUpAt, 0) << "the notice never went up";
    EXPECT_EQ(h.clock.monotonicMs(), hungUpAt);
    EXPECT_TRUE(fileExists(kSavedGame));
    EXPECT_FALSE(fileExists("TRELIS.ERR")) << readTestFile("TRELIS.ERR");
}

// A bulletin that cannot be written is left out with one line in TRELIS.ERR; the other is
// written and the caller goes back to the BBS with the drop file written back.
TEST(VisitEnd, AnUnwritableBulletinPathIsLoggedAndTheVisitEndsInOrder) {
    struct Case {
        const char* name;
        const char* textBulletin;
        const char* ansiBulletin;
        const char* written;
    } cases[] = {
        {"a missing folder", "TOP.TXT", "no-such-folder/TOP.ANS", "TOP.TXT"},
        {"an empty line", "", "TOP.ANS", "TOP.ANS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        startDoorSysCall(h, doorConfig("0", "0", c.textBulletin, c.ansiBulletin), 60);
        expectCaller(h, "Want Instructions?", "N");
        expectCaller(h, "How Many Games", "1\r");
        expectCaller(h, "Change Which Dice:", "Q\r");
        expectCaller(h, "Press (ENTER) to Continue", "\r");

        EXPECT_EQ(runLexidie(h.door, seededRandom(7)), 0);

        EXPECT_TRUE(fileExists(c.written));
        const std::vector<std::string> log = splitLines(readTestFile("TRELIS.ERR"));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_NE(log[0].find(" in Line 330 "), std::string::npos) << log[0];
        EXPECT_TRUE(screenContains(h.callerScreen, "Thank you for using"))
            << "the visit did not end through the door's exit";
    }
}

}  // namespace
