// The league's top players in the door, after the board's own, where a league is configured.
#include "game/league_screen.h"

#include "game/visit_fixture.h"
#include "league/league_files.h"
#include "league/table_packet.h"

namespace {

const char* const kTitle = "L E X I D I E    L E A G U E    P L A Y E R S";

// Scores fall by one from 999, so the players are already in ranking order. The first two share a
// name but play on different boards, odd numbers on Alpha and even ones on Beta, which makes the
// board the one thing that tells them apart by identity.
void writeLeague(int players, bool leagueFile = true) {
    LeagueTable table;
    table.header = {"table", "Word Dice League", *parseFtnAddress("21:1/100"), {2026, 3}, 5};
    table.boards = {{*parseFtnAddress("21:1/101"), "Alpha BBS"},
                    {*parseFtnAddress("21:1/102"), "Beta BBS"}};
    for (int i = 1; i <= players; ++i) {
        TablePlayer entry;
        entry.player.name = i <= 2 ? "JOHN SMITH" : "PLAYER " + std::to_string(i);
        entry.player.score = 1000.0 - i;
        entry.player.gameSets = 3;
        entry.player.lastPlayDate = "03-14-26";
        entry.board = *parseFtnAddress(i % 2 ? "21:1/101" : "21:1/102");
        table.players.push_back(entry);
    }
    writeTestFile(kLeagueTableName,
                  encodeLeagueTable(table, {{table.boards[0].address, "any-key-at-all-0123"}}));
    // Can be left out so that a table lies in the folder while no league is configured.
    if (leagueFile) writeTestFile("LEAGUE.CFG", "league = Word Dice League\n");
}

// Runs the screen under the harness. Each test here expects -1, also where nothing is shown or the
// table is damaged, so a league problem does not end the visit.
int showLeague(VisitRun& v) {
    return harnessRun(v.h, [&](Door&) { return showLeagueTopPlayers(*v.game); });
}

TEST(LeagueScreen, TheLeaguesPlayersWithTheirBoards) {
    VisitRun v;
    v.start();
    writeLeague(3);
    // The answer has to be queued before the screen runs, because the screen waits at this prompt.
    v.say("Press (ENTER) to Continue", "\r");
    EXPECT_EQ(showLeague(v), -1);
    const Screen* screen = v.waitedAt(kTitle);
    // Stops here if the title was never on a screen the door waited at, since the rows below read
    // through the pointer.
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(v.row(*screen, 1), std::string(17, ' ') + kTitle);
    EXPECT_EQ(v.row(*screen, 2), std::string(17, ' ') + std::string(46, '='));
    EXPECT_EQ(v.row(*screen, 3),
              "  Player's Name                   Board                       Score  Last Play");
    // The month comes from the table's header, {2026, 3}, and the count from its list of boards.
    EXPECT_EQ(v.row(*screen, 5), "  Word Dice League - March 2026 - 2 boards");
    EXPECT_EQ(v.row(*screen, 7),
              "  JOHN SMITH                      Alpha BBS                     999  03-14-26");
    EXPECT_EQ(v.row(*screen, 8),
              "  JOHN SMITH                      Beta BBS                      998  03-14-26");
    EXPECT_EQ(v.row(*screen, 9).substr(2, 8), "PLAYER 3");
}

// Player 1 stands on row 7, so row 19 holds player 13, the last of the first page. Leaving with
// "E" there means that no wait ever shows player 14.
TEST(LeagueScreen, PagedAsTheTopPlayersAndLeftWithE) {
    VisitRun v;
    v.start();
    writeLeague(20);
    v.say("or (E) to Exit", "E");
    EXPECT_EQ(showLeague(v), -1);
    const Screen* first = v.waitedAt("or (E) to Exit");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(v.row(*first, 19).substr(2, 9), "PLAYER 13");
    EXPECT_EQ(v.waitedAt("PLAYER 14"), nullptr);
}

// Both the league file and the table are needed. With either one absent the screen is passed over
// without a word, as the empty transcript shows.
TEST(LeagueScreen, NoneWithoutALeagueFileOrATable) {
    struct Case {
        const char* what;
        bool leagueFile;
        bool table;
    };
    for (const Case c : {Case{"no league file", false, true}, Case{"no table yet", true, false}}) {
        SCOPED_TRACE(c.what);
        VisitRun v;
        v.start();
        if (c.table) writeLeague(3, c.leagueFile);
        if (!c.table) writeTestFile("LEAGUE.CFG", "league = L\n");
        EXPECT_EQ(showLeague(v), -1);
        EXPECT_EQ(v.transcript, "");
    }
}

// The table breaks off after its second line. The caller sees nothing of it and goes on; the sysop
// finds the error in TRELIS.ERR under location 410.
TEST(LeagueScreen, ADamagedTableIsLoggedAndSkipped) {
    VisitRun v;
    v.start();
    writeTestFile("LEAGUE.CFG", "league = L\n");
    writeTestFile(kLeagueTableName, "LEXIDIE LEAGUE 1\nkind table\n");
    EXPECT_EQ(showLeague(v), -1);
    EXPECT_EQ(v.transcript, "");
    EXPECT_NE(readTestFile("TRELIS.ERR").find("in Line 410"), std::string::npos)
        << readTestFile("TRELIS.ERR");
}

}  // namespace
