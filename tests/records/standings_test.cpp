/*
 * Checks the ranking of players, the two bulletin texts made from it, and the number text. The
 * tests that use the player file seed it through the fixture, call refreshStandings, and then look
 * at the returned Standings or the file itself, because one call both ranks and stores. The
 * bulletin tests build Standings by hand, so the expected bytes depend on the entries alone. Those
 * pinned texts in turn let the writeBulletins tests compare files with plainBulletin and
 * ansiBulletin.
 */
#include "records/standings.h"

#include "platform/number_text.h"
#include "platform/text.h"
#include "records/bulletins.h"
#include "records/records_fixture.h"
#include "support/file_faults.h"

namespace {

FileOperations& disk = testFileOperations();

class StandingsTest : public RecordsTest {};

// Trailing spaces are cut so that expected lists can use short names whether or not the entries
// are padded.
std::vector<std::string> namesOf(const Standings& standings) {
    std::vector<std::string> names;
    for (const StandingEntry& entry : standings.entries) {
        names.emplace_back(trimTrailingSpaces(entry.name));
    }
    return names;
}

// A and C tie at 500 and must stay in file order, so an unstable sort could fail here.
TEST_F(StandingsTest, HighestFirstAndEqualScoresKeepFileOrder) {
    writePlayers({makeRecord("A", 500, 1, "03-01-26", 1), makeRecord("B", 700, 1, "03-02-26", 1),
                  makeRecord("C", 500, 1, "03-03-26", 1), makeRecord("D", 0, 1, "03-04-26", 1),
                  makeRecord("E", 900, 1, "03-05-26", 1)});
    Standings standings = refreshStandings(disk, std::nullopt);
    EXPECT_EQ(namesOf(standings), (std::vector<std::string>{"E", "B", "A", "C", "D"}));
    // Entry 1 is B after sorting, so its date must have moved along with its score.
    EXPECT_EQ(standings.entries[1].date, "03-02-26");
    // D is ranked with its score of 0 but not counted as listed: five entries, four listed.
    EXPECT_EQ(listedEntries(standings), 4u);
}

TEST_F(StandingsTest, TheCallersBestScoreIsStoredOnlyWhenHigherAndNeverNegative) {
    struct Case {
        double onFile;
        double hiScore;
        double stored;
    };
    // The stored score is the highest of the score on file, the caller's score and 0: 100 and 250
    // give 250, 300 and 250 keep 300, -40 and -10 give 0.
    const Case cases[] = {{100, 250, 250}, {300, 250, 300}, {-40, 0, 0}, {-40, -10, 0}};
    for (const Case& c : cases) {
        writePlayers({makeRecord("ALICE", 50, 1, "03-01-26", 1),
                      makeRecord("BOB", c.onFile, 4, "03-02-26", 2)});
        // The update says "bob" while the record says "BOB", so the match must ignore case.
        Standings standings =
            refreshStandings(disk, BestScoreUpdate{"bob", c.hiScore, day(2026, 3, 14), false});
        std::vector<PlayerRecord> records = readPlayers();
        EXPECT_EQ(records[1].bestScore, c.stored) << c.onFile << " " << c.hiScore;
        EXPECT_EQ(records[1].monthPlays, 4);
        EXPECT_EQ(records[0].bestScore, 50);
        // Starting from false makes a missing BOB fail just as a wrong score does. The rfind at
        // position 0 is a prefix test, which tolerates padding after the name.
        bool listed = false;
        for (const StandingEntry& entry : standings.entries) {
            if (entry.name.rfind("BOB", 0) == 0) listed = entry.score == c.stored;
        }
        EXPECT_TRUE(listed);
    }
}

// Without an update even a negative score stays: the -40 that becomes 0 when BOB's own update is
// passed is left on file here.
TEST_F(StandingsTest, MaintenanceModeChangesNothing) {
    writePlayers({makeRecord("BOB", -40, 4, "03-02-26", 2)});
    std::string before = readFile(kPlayerFileName);
    refreshStandings(disk, std::nullopt);
    EXPECT_EQ(readFile(kPlayerFileName), before);
}

TEST_F(StandingsTest, ListingStopsAtDotDotOrZero) {
    Standings standings;
    // Counting ends at the first ".." name, so A is not counted although its score is 500.
    standings.entries = {{"B", 700, ""}, {"..HIDDEN", 600, ""}, {"A", 500, ""}};
    EXPECT_EQ(listedEntries(standings), 1u);
    standings.entries = {{"B", 700, ""}, {"A", 0, ""}, {"C", 0, ""}};
    EXPECT_EQ(listedEntries(standings), 1u);
    // One dot does not end the list, and neither does a negative score; only ".." or exactly 0
    // does.
    standings.entries = {{". A", 700, ""}, {"B", -5, ""}};
    EXPECT_EQ(listedEntries(standings), 2u);
}

TEST(NumberText, LeadingBlankForNonNegative) {
    EXPECT_EQ(numberText(523), " 523");
    EXPECT_EQ(numberText(0), " 0");
    EXPECT_EQ(numberText(-5), "-5");
    EXPECT_EQ(numberText(12.5), " 12.5");
    // The blank for the sign counts towards the width: " 523" is four characters, so three more
    // blanks fill seven.
    EXPECT_EQ(padLeft(numberText(523), 7), "    523");
    // Text already wider than the field is kept whole, not cut: nine characters stay nine.
    EXPECT_EQ(padLeft(numberText(12345678), 7), " 12345678");
}

TEST(NumberText, RoundsHalvesToEven) {
    EXPECT_EQ(roundHalfEven(25.5), 26);
    EXPECT_EQ(roundHalfEven(24.5), 24);
    EXPECT_EQ(roundHalfEven(17.0), 17);
    // Ties go to the even neighbour below zero too: -0.5 gives 0 and -1.5 gives -2.
    EXPECT_EQ(roundHalfEven(-0.5), 0);
    EXPECT_EQ(roundHalfEven(-1.5), -2);
    EXPECT_EQ(roundHalfEven(2.6), 3);
}

TEST(TopPlayerLine, NameScoreAndDate) {
    EXPECT_EQ(topPlayerLine({padRight("RED FOX", 30), 523, "03-07-94"}),
              "RED FOX                             523      03-07-94");
    // The escape byte comes out as a blank, so a clear-screen sequence in a name shows as ordinary
    // characters.
    EXPECT_EQ(topPlayerLine({padRight("A\x1b[2J", 30), 1, "03-07-94"}).substr(0, 5), "A [2J");
}

// The "..SYSOP" entry ends the listing, so the bulletins show BLUE JAY and RED FOX; OWL stands
// behind it to prove that nothing after the stop comes back.
Standings threePlayers() {
    Standings standings;
    standings.entries = {{padRight("BLUE JAY", 30), 700, "03-02-26"},
                         {padRight("RED FOX", 30), 523, "03-01-26"},
                         {padRight("..SYSOP", 30), 400, "03-01-26"},
                         {padRight("OWL", 30), 300, "03-01-26"}};
    return standings;
}

const std::string kPlainHeader =
    "                L E X I D I E       TOP          PLAYERS\r\n"
    "                =======================================\r\n"
    "                Player's Name                     Score\r\n"
    "                _______________________________________\r\n"
    " \r\n";

TEST(Bulletins, PlainBulletinByteForByte) {
    EXPECT_EQ(plainBulletin(threePlayers()),
              kPlainHeader +
                  "                BLUE JAY                            700\r\n"
                  "                RED FOX                             523\r\n");
    EXPECT_EQ(plainBulletin(Standings{}), kPlainHeader);
}

// Besides the colours, the title has one blank fewer before TOP than the plain one, so neither
// header can be derived from the other.
TEST(Bulletins, AnsiBulletinByteForByte) {
    const std::string header =
        "\x1b[2J\r\n"
        "                \x1b[1;32;40mL E X I D I E      TOP          PLAYERS\r\n"
        "                \x1b[1;37;40m=======================================\r\n"
        "                \x1b[1;31;40mPlayer's Name                     Score\r\n"
        "                \x1b[1;37;40m_______________________________________\r\n"
        " \r\n";
    EXPECT_EQ(ansiBulletin(threePlayers()),
              header +
                  "                \x1b[1;36;40mBLUE JAY                            700\r\n"
                  "                \x1b[1;36;40mRED FOX                             523\r\n");
    EXPECT_EQ(ansiBulletin(Standings{}), header);
}

TEST_F(StandingsTest, WritesBothBulletinsAndSkipsNone) {
    writeBulletins(disk, threePlayers(), "TOP.ASC", "none");
    EXPECT_EQ(readFile("TOP.ASC"), plainBulletin(threePlayers()));
    EXPECT_FALSE(std::filesystem::exists("none"));
    // The word that turns a bulletin off is matched in any case, and a skipped bulletin leaves the
    // file of the earlier call untouched, as the last check shows.
    writeBulletins(disk, Standings{}, "NoNe", "TOP.ANS");
    EXPECT_EQ(readFile("TOP.ANS"), ansiBulletin(Standings{}));
    EXPECT_EQ(readFile("TOP.ASC"), plainBulletin(threePlayers()));
}

// A failure on the first path must not stop the second: the error is returned and TOP.ANS is still
// written.
TEST_F(StandingsTest, ABulletinPathThatCannotBeWrittenIsLeftOutAndReturned) {
    const std::vector<RuntimeError> failures =
        writeBulletins(disk, threePlayers(), "no-such-directory/TOP.ASC", "TOP.ANS");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].location, 330);
    EXPECT_EQ(readFile("TOP.ANS"), ansiBulletin(threePlayers()));
}

}  // namespace
