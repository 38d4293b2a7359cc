// A caller with a UTF-8 terminal ("/UTF8") plays a whole game set over a socket: every byte
// it receives is well-formed UTF-8, and decoded, its screen shows the door's own characters
// (the title's box, the card's frame of blocks) where a CP437 terminal shows them. A sysop
// attached to the door's console socket watches the set: at the title, at the dice prompt of
// a card partly filled in, at "Another Game?" and on the top players' page the caller's rows
// hold, character for character, what the console's rows hold.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/cp437.h"
#include "process/line_process.h"
#include "support/temp_directory.h"

namespace {

constexpr int kWaitMs = 8000;
constexpr uint8_t kFullBlock = 219;

// Where the bytes stop being well-formed UTF-8 (no overlong forms, no surrogates), or npos.
size_t firstBadUtf8(const std::string& bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        size_t more = 0;
        unsigned char low = 0x80, high = 0xBF;  // the second byte's range
        if (lead < 0x80) {
            more = 0;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            more = 2;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            more = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return i;
        }
        if (i + more >= bytes.size() && more > 0) return i;
        for (size_t k = 1; k <= more; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            const unsigned char from = k == 1 ? low : 0x80, to = k == 1 ? high : 0xBF;
            if (next < from || next > to) return i;
        }
        i += more + 1;
    }
    return std::string::npos;
}

bool atDicePrompt(const CallerEnd& caller) {
    return caller.shows("Change Which Dice:") && !caller.shows("Enter Category");
}

// The rows the caller shares with the console (below them are the sysop's status rows) where
// the two differ, with the first column that differs; empty when every character agrees.
std::string differingRows(const Screen& caller, const Screen& console) {
    constexpr int kSharedRows = 23;
    std::string report;
    for (int row = 1; row <= kSharedRows; ++row) {
        const std::string ours = screenRowText(caller, row);
        const std::string theirs = screenRowText(console, row);
        const auto [at, _] = std::mismatch(ours.begin(), ours.end(), theirs.begin());
        if (at == ours.end()) continue;
        const auto column = at - ours.begin();
        report += "row " + std::to_string(row) + " column " + std::to_string(column + 1) +
                  ": caller " + std::to_string(static_cast<uint8_t>(ours[column])) + ", console " +
                  std::to_string(static_cast<uint8_t>(theirs[column])) +
                  "\n  caller:  " + cp437TextToUtf8(ours) +
                  "\n  console: " + cp437TextToUtf8(theirs) + "\n";
    }
    return report;
}

// Reads what comes to the caller and to the console until their shared rows agree, up to
// `ms`; true when they do.
bool screensAgree(CallerEnd& caller, CallerEnd& console, int ms) {
    constexpr int kSliceMs = 100;
    const auto agree = [&](const CallerEnd&) {
        return differingRows(caller.screen, console.screen).empty();
    };
    for (int waited = 0; waited < ms; waited += 2 * kSliceMs) {
        if (caller.waitUntil(agree, kSliceMs) || console.waitUntil(agree, kSliceMs)) return true;
    }
    return false;
}

TEST(Utf8CallerProcess, WholeGameSetOverASocketIsWellFormedUtf8AndShowsTheConsolesCharacters) {
    VisitDirectory dir;
    TempDirectory runtime("lexidie-runtime");
    dir.write("LEXIDIE.CFG", doorConfiguration("DOOR.SYS"));
    dir.write("DOOR.SYS", doorSys());
    int sv[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv), 0);
    DoorProcess door = startDoor(dir, {"LEXIDIE.CFG", "/FD", "/utf8"}, {{0, sv[0]}, {1, sv[0]}},
                                 {{"XDG_RUNTIME_DIR", runtime.path}});
    close(sv[0]);
    CallerEnd caller(sv[1], true);
    caller.utf8 = true;

    ASSERT_TRUE(caller.waitFor("Want Instructions?", kWaitMs)) << dir.read("door.err");
    EXPECT_TRUE(caller.shows("L E X I D I E"));
    // The console's terminal bytes are UTF-8 too, read into a screen the same way.
    CallerEnd console(connectConsole(runtime.path + "/lexidie/node1.sock"), false);
    ASSERT_GE(console.fd, 0) << dir.read("door.err");
    console.utf8 = true;
    console.send("ATTACH watcher\n");
    ASSERT_TRUE(console.waitFor("Want Instructions?", kWaitMs)) << console.received;
    EXPECT_EQ(console.received.rfind("ATTACHED\n", 0), 0u) << console.received;
    const auto expectSameAsConsole = [&] {
        EXPECT_TRUE(screensAgree(caller, console, kWaitMs))
            << differingRows(caller.screen, console.screen);
    };
    expectSameAsConsole();
    caller.send("N");
    ASSERT_TRUE(caller.waitFor("How Many Games (1-3):", kWaitMs));
    caller.send("1\r");
    ASSERT_TRUE(caller.waitUntil(atDicePrompt, kWaitMs));
    EXPECT_EQ(screenCell(caller.screen, 1, 36).ch, kFullBlock) << "the card's frame";
    // Twelve placements, each a zeroed category, end the game set.
    for (char key : std::string("23456789ABCD")) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(caller.waitUntil(atDicePrompt, kWaitMs));
        if (key == '6') expectSameAsConsole();  // a card with a few categories filled in
        caller.send("0\r");
        ASSERT_TRUE(caller.waitFor("Enter Category", kWaitMs));
        caller.send(std::string(1, key) + "\r");
        ASSERT_TRUE(caller.waitFor("Enter Game Number (1-1):", kWaitMs));
        caller.send("1\r");
    }
    ASSERT_TRUE(caller.waitFor("Another Game?", kWaitMs));
    expectSameAsConsole();
    caller.send("n");
    ASSERT_TRUE(caller.waitFor("Press (ENTER) to Continue", kWaitMs));
    expectSameAsConsole();
    caller.send("\r");
    // The top players, and the hall of fame when there is one, each wait for Enter.
    for (int pages = 0; pages < 3 && !waitForExit(door, 4000); ++pages) caller.send("\r");
    EXPECT_EQ(door.exitCode, std::optional<int>(0));

    // Bytes from a CP437 screen would show up as malformed UTF-8.
    std::string got = caller.received;
    char rest[4096];
    for (ssize_t n; (n = read(caller.fd, rest, sizeof rest)) > 0;)
        got.append(rest, static_cast<size_t>(n));
    const size_t bad = firstBadUtf8(got);
    EXPECT_EQ(bad, std::string::npos) << "at byte " << bad;
    EXPECT_NE(got.find("\xe2\x96\x88"), std::string::npos) << "the full block as UTF-8";
    killDoor(door);
}

}  // namespace
