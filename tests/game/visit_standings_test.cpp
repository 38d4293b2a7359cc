// The top players on screen when a caller leaves.
#include "game/standings_screen.h"
#include "game/visit_fixture.h"
#include "records/hall_of_fame.h"
#include "records/player_record.h"

namespace {

// Scores fall from 999 by one a player, so the entries are already in order and none is zero,
// which would end the list early.
Standings players(int count) {
    Standings standings;
    for (int i = 1; i <= count; ++i) {
        standings.entries.push_back(
            {padRight("PLAYER " + std::to_string(i), 30), 1000.0 - i, "03-14-26"});
    }
    return standings;
}

// Answers must be scripted with say before this call, because the list runs to its end inside
// harnessRun.
int showList(VisitRun& v, const Standings& standings) {
    return harnessRun(v.h, [&](Door&) { return showTopPlayers(*v.game, standings); });
}

const char* const kHeader = "L E X I D I E      TOP         PLAYERS";

// Admitted in February, the set ends after another node closed the month: its score goes
// into March's file; a caller never admitted this visit is not entered.
TEST(VisitStandings, ASetAdmittedBeforeTheCloseKeepsItsScore) {
    for (const bool admitted : {true, false}) {
        VisitRun v;
        v.start({.start = LocalTime{2026, 3, 1, 0, 2, 0, 0}});
        // February is marked closed on disk, while playerFileMonth below still holds the month of
        // admission. The clock stands at 00:02 on 1 March.
        writeTestFile("LEXIDIE.LCK", "2026-02\n");
        // Record number 0 stands for a caller who was not admitted.
        v.game->playerRecordNumber = admitted ? 4 : 0;
        v.game->playerFileMonth = "02";
        v.game->state.hiScore = 700;
        const Standings standings = refreshVisitStandings(*v.game);
        ASSERT_EQ(standings.entries.size(), admitted ? 1u : 0u);
        // Without an entry there is no record to decode, so the refused case stops here.
        if (!admitted) continue;
        const PlayerRecord record = decodePlayerRecord(readTestFile("LEXIDIE.USR"));
        EXPECT_EQ(record.name, padRight("JOHN DOE", 30));
        EXPECT_EQ(record.month, "03");
        EXPECT_EQ(record.bestScore, 700);
        EXPECT_EQ(record.lastPlayDate, "03-01-26");
    }
}

TEST(TopPlayers, HeaderAndLines) {
    VisitRun v;
    v.start();
    v.say("Press (ENTER) to Continue", "\r");
    Standings standings;
    // Two scores and a zero: OWL must stay off the screen although it is in the standings.
    standings.entries = {{padRight("BLUE JAY", 30), 700, "03-02-26"},
                         {padRight("RED FOX", 30), 523, "03-01-26"},
                         {padRight("OWL", 30), 0, "03-01-26"}};
    EXPECT_EQ(showList(v, standings), -1);
    const Screen* list = v.waitedAt(kHeader);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(v.row(*list, 1), std::string(19, ' ') + kHeader);
    EXPECT_EQ(v.row(*list, 2), std::string(19, ' ') + std::string(39, '='));
    EXPECT_EQ(v.row(*list, 3), std::string(12, ' ') + "Player's Name" + std::string(21, ' ') +
                                   "Score     Last  Play");
    EXPECT_EQ(v.row(*list, 4), std::string(12, ' ') + std::string(54, '_'));
    // The score is right-aligned: 12 + 8 + 28 puts "700" in columns 48 to 50, ending under the
    // last letter of "Score".
    EXPECT_EQ(v.row(*list, 7),
              std::string(12, ' ') + "BLUE JAY" + std::string(28, ' ') + "700      03-02-26");
    EXPECT_EQ(v.row(*list, 8).substr(12, 7), "RED FOX");
    EXPECT_EQ(v.row(*list, 9), "");  // the zero score ends the list
}

TEST(TopPlayers, TwentyPlayersPageAfterThirteen) {
    VisitRun v;
    v.start();
    // Answers are used in order: the pause between pages first, then the one that closes the list.
    v.say("or (E) to Exit", "\r");
    v.say("Press (ENTER) to Continue", "\r");
    EXPECT_EQ(showList(v, players(20)), -1);
    const Screen* first = v.waitedAt("or (E) to Exit");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(v.row(*first, 7).substr(12, 8), "PLAYER 1");
    // Rows 7 to 19 hold thirteen players, which fills the first page.
    EXPECT_EQ(v.row(*first, 19).substr(12, 9), "PLAYER 13");
    // The excluded text keeps the first page's pause from matching, so this is the screen of the
    // second page.
    const Screen* second = v.waitedAt("Press (ENTER) to Continue", "or (E) to Exit");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(v.row(*second, 1).substr(19), kHeader);
    // The second page starts one row higher, so players 14 to 20 take rows 6 to 12.
    EXPECT_EQ(v.row(*second, 6).substr(12, 9), "PLAYER 14");
    EXPECT_EQ(v.row(*second, 12).substr(12, 9), "PLAYER 20");
}

TEST(TopPlayers, EAtThePauseGoesStraightToTheHallOfFame) {
    VisitRun v;
    v.start();
    writeTestFile(kHallOfFameAnsi, "\x1b[2J\r\nHALL OF FAME ANSI\r\n");
    // A lower-case letter without Enter is enough at this pause.
    v.say("or (E) to Exit", "e");
    v.say("HALL OF FAME ANSI", "\r");
    EXPECT_EQ(showList(v, players(20)), -1);
    // Player 14 would be the first name on the second page, so its absence shows that page was
    // skipped.
    EXPECT_EQ(v.waitedAt("PLAYER 14"), nullptr);
    EXPECT_EQ(v.waitedAt(kHeader, "or (E) to Exit"), nullptr);  // no pause after the list
    EXPECT_NE(v.waitedAt("HALL OF FAME ANSI"), nullptr);
}

TEST(TopPlayers, TheHallOfFameFileFollowsTheCallersColour) {
    struct Case {
        bool colour;
        const char* shown;
        const char* notShown;
    };
    // Both files exist in each case, so only the caller's colour setting can decide which is sent.
    for (Case c : {Case{true, "ANSI HALL", "PLAIN HALL"}, Case{false, "PLAIN HALL", "ANSI HALL"}}) {
        VisitRun v;
        v.start(HarnessOptions{.colour = c.colour});
        writeTestFile(kHallOfFameAnsi, "ANSI HALL\r\n");
        writeTestFile(kHallOfFameText, "PLAIN HALL\r\n");
        v.say("Press (ENTER) to Continue", "\r");
        v.say(c.shown, "\r");
        EXPECT_EQ(showList(v, Standings{}), -1);
        // Counted over all bytes sent rather than on a screen, so a file shown and then cleared
        // would still be found.
        EXPECT_EQ(v.timesSent(c.shown), 1u) << c.shown;
        EXPECT_EQ(v.timesSent(c.notShown), 0u) << c.shown;
    }
}

TEST(TopPlayers, NoHallOfFameFileShowsNothing) {
    VisitRun v;
    v.start();
    // Only the list's own pause is answered; with no file there must be no second one.
    v.say("Press (ENTER) to Continue", "\r");
    EXPECT_EQ(showList(v, Standings{}), -1);
    EXPECT_EQ(v.timesSent("File not found!"), 0u);
}

}  // namespace
