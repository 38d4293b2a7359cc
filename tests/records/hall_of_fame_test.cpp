/*
 * Checks how the best score of a finished month reaches the hall of fame, first as single lines
 * compared byte for byte, then through whole maintenance runs on files in a temporary directory. A
 * maintenance test writes a player file, runs maintainPlayerFile with a chosen clock time and
 * reads back what is left. The expected files are put together with the same header and entry
 * functions that the line tests pin down. Runs hand state to each other through files, the month
 * lock file among them, so loops that close the same month again remove that file first.
 */
#include "records/hall_of_fame.h"

#include <sys/stat.h>

#include <vector>

#include "records/maintenance.h"
#include "records/month_lock.h"
#include "records/records_fixture.h"
#include "records/running_month.h"
#include "support/file_faults.h"

namespace {

// Goes into each maintenance and restore call; the tests' own reads and writes use the fixture's
// streams instead.
FileOperations& disk = testFileOperations();

}  // namespace

using namespace std::string_literals;

namespace {

int month(int year, int monthOfYear) {
    return monthNumber(LocalTime{year, monthOfYear});
}

TEST(HallOfFameLines, HeadersAndEntriesByteForByte) {
    Champion fox{month(2026, 2), padRight("RED FOX", 30), 523};
    // 46 characters: 17 blanks either way.
    EXPECT_EQ(plainHallOfFameEntry(fox),
              std::string(17, ' ') + "02/26  RED FOX....................... " + "     523\r\n");
    // The colour codes take up no columns, so they are left out of the centring and the indent is
    // still 17.
    EXPECT_EQ(ansiHallOfFameEntry(fox),
              std::string(17, ' ') + "\x1b[1;33m02/26  \x1b[1;36mRED FOX......................." +
                  " \x1b[1;37m     523\r\n");
    // 49 characters (a name past 30 is not cut): 15.5 rounds to 16 for the plain file, down
    // to 15 for the ANSI one.
    Champion longName{month(2004, 12), "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFG", 7};
    EXPECT_EQ(plainHallOfFameEntry(longName),
              std::string(16, ' ') + "12/04  ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFG " + "       7\r\n");
    // With 15 blanks the sixteenth character must already be the first colour code, so this fails
    // for an indent of 14 or 16 alike.
    EXPECT_EQ(ansiHallOfFameEntry(longName).substr(0, 16), std::string(15, ' ') + "\x1b");

    // "MY BBS" (6): 37 blanks; the title (29): 25.5 goes to 26.
    EXPECT_EQ(plainHallOfFameHeader("MY BBS"), std::string(37, ' ') + "MY BBS\r\n" +
                                                   std::string(26, ' ') +
                                                   "L E X I D I E    Hall of Fame\r\n \r\n");
    // The name's 36.5 goes down to 36 while the title's 25.5 goes up to 26: in the headers a half
    // goes to the even number.
    EXPECT_EQ(ansiHallOfFameHeader("THE BBS"),  // 73 / 2 = 36.5 goes to 36
              "\x1b[2J\r\n\x1b[1;34m" + std::string(36, ' ') + "THE BBS\r\n\x1b[1;31m" +
                  std::string(26, ' ') + "L E X I D I E    Hall of Fame\r\n \r\n");
    // A name wider than the 80 columns would give a negative indent; it must start at the first
    // column instead.
    EXPECT_EQ(plainHallOfFameHeader(std::string(90, 'X')).substr(0, 1), "X");
}

// A damaged record's control bytes are blanked, as on the screen list and in the bulletins.
TEST(HallOfFameLines, ControlBytesOfADamagedRecordAreBlanked) {
    // The escape and the bell inside the name each become one blank. The DEL and the carriage
    // return at its end become blanks too, then count as padding and turn into dots: 11 characters
    // of name and 19 dots fill the 30.
    Champion damaged{month(2026, 2), std::string("RED\x1b[2J\aFOX\x7f\r\n", 13), 523};
    const std::string plain = plainHallOfFameEntry(damaged);
    const std::string ansi = ansiHallOfFameEntry(damaged);
    EXPECT_EQ(plain,
              std::string(17, ' ') + "02/26  RED [2J FOX................... " + "     523\r\n");
    // Escape and carriage return are not searched for, because the entry's own colours and line
    // end contain them. The name's escape is covered by the next check.
    EXPECT_EQ(ansi.find_first_of("\a\x7f\n"), ansi.size() - 1);  // only the line end
    EXPECT_NE(ansi.find("02/26  \x1b[1;36mRED [2J FOX..."), std::string::npos);
}

class Maintenance : public RecordsTest {};

// Both copy paths lie in a directory that a test must create itself if it wants the copies.
// copyFailed stays unset, so a test that counts failures has to set it.
MaintenanceRequest requestAt(const LocalTime& now) {
    MaintenanceRequest request;
    request.now = now;
    request.bbsName = "MY BBS";
    request.textCopyPath = "copy/HALL.ASC";
    request.ansiCopyPath = "copy/HALL.ANS";
    return request;
}

TEST_F(Maintenance, FirstMaintenanceCreatesBothFilesThenOnlyAppends) {
    std::filesystem::create_directory("copy");
    // The better score is second in the file, so taking the first record as champion would fail
    // here.
    writePlayers({makeRecord("OWL", 300, 1, "02-01-26", 1, "02"),
                  makeRecord("red fox", 523, 1, "02-02-26", 1, "02")});
    EXPECT_EQ(maintainPlayerFile(disk, requestAt(day(2026, 3, 1))), MaintenanceOutcome::Performed);
    EXPECT_FALSE(std::filesystem::exists(kPlayerFileName));
    // The name is not padded here, yet must give the same line as the 30-character name from the
    // record.
    Champion fox{month(2026, 2), "red fox", 523};
    std::string plain = plainHallOfFameHeader("MY BBS") + plainHallOfFameEntry(fox);
    std::string ansi = ansiHallOfFameHeader("MY BBS") + ansiHallOfFameEntry(fox);
    EXPECT_EQ(readFile(kHallOfFameText), plain);
    EXPECT_EQ(readFile(kHallOfFameAnsi), ansi);
    EXPECT_EQ(readFile("copy/HALL.ASC"), plain);
    EXPECT_EQ(readFile("copy/HALL.ANS"), ansi);

    // A new month needs no clearing of the lock file: February is marked there, and these scores
    // are from March. The header must not be written a second time, in the copies either.
    writePlayers({makeRecord("OWL", 900, 1, "03-01-26", 1, "03")});
    maintainPlayerFile(disk, requestAt(day(2026, 4, 1)));
    Champion owl{month(2026, 3), "OWL", 900};
    EXPECT_EQ(readFile(kHallOfFameText), plain + plainHallOfFameEntry(owl));
    EXPECT_EQ(readFile("copy/HALL.ANS"), ansi + ansiHallOfFameEntry(owl));
}

// The entry is labelled with the month the scores are from, however late the maintenance
// runs, and in whatever century.
TEST_F(Maintenance, ALateMaintenanceLabelsTheMonthOfTheScores) {
    struct Case {
        const char* fileMonth;
        const char* lastPlayDate;
        LocalTime now;
        const char* label;
    };
    // The file's month has no year, so the year must come from the last play date. A file of 02
    // with 02-20-26, closed on 10 February 2027, would pass for the current month by its month
    // alone, yet it must be labelled 02/26.
    const Case cases[] = {
        {"12", "12-05-26", day(2027, 1, 2), "12/26"},
        {"12", "12-05-26", day(2027, 2, 10), "12/26"},
        {"12", "12-05-26", day(2028, 3, 1), "12/26"},
        {"02", "02-20-26", day(2027, 1, 4), "02/26"},
        {"02", "02-20-26", day(2027, 2, 10), "02/26"},
        {"02", "02-20-26", day(2028, 3, 5), "02/26"},
        {"12", "12-20-94", day(1995, 1, 2), "12/94"},
        {"12", "12-31-99", day(2000, 1, 2), "12/99"},
        {"12", "12-20-04", day(2005, 1, 3), "12/04"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lastPlayDate) + " closed on " + clockDateText(c.now));
        // The first three rows all close December 2026. An entry or a mark left by one row would
        // make the next see that month as entered already, and no new line would be written.
        std::filesystem::remove(kHallOfFameText);
        std::filesystem::remove(kHallOfFameAnsi);
        std::filesystem::remove(kMonthLockFileName);
        writePlayers({makeRecord("OWL", 300, 4, c.lastPlayDate, 1, c.fileMonth)});
        EXPECT_EQ(maintainPlayerFile(disk, requestAt(c.now)), MaintenanceOutcome::Performed);
        const std::vector<std::string> lines = splitLines(readFile(kHallOfFameText));
        // Stops the test here on a wrong count, since lines[3] is read next.
        ASSERT_EQ(lines.size(), 4u);  // the header's three, one entry
        // Ten characters are the label (5), two blanks and OWL (3); the indent before them is
        // skipped.
        EXPECT_EQ(lines[3].substr(lines[3].find_first_not_of(' '), 10), c.label + "  OWL"s);
        EXPECT_NE(readFile(kHallOfFameAnsi).find(std::string("\x1b[1;33m") + c.label + "  "),
                  std::string::npos);
    }
}

TEST_F(Maintenance, NoScoresNoEntryButTheFileIsDeleted) {
    // A champion needs a score above zero. With 0 and -3 there is none, so not even a file with
    // just the header is made, but the month still counts as closed.
    writePlayers({makeRecord("OWL", 0, 1, "02-01-26", 1, "02"),
                  makeRecord("FOX", -3, 1, "02-01-26", 1, "02")});
    EXPECT_EQ(maintainPlayerFile(disk, requestAt(day(2026, 3, 1))), MaintenanceOutcome::Performed);
    EXPECT_FALSE(std::filesystem::exists(kPlayerFileName));
    EXPECT_FALSE(std::filesystem::exists(kHallOfFameText));
}

TEST_F(Maintenance, UnusableCopyPlacesAreSkipped) {
    for (const char* textCopy : {"", "no-such-directory/HALL.ASC"}) {
        std::filesystem::remove(kMonthLockFileName);  // February anew
        writePlayers({makeRecord("OWL", 300, 1, "02-01-26", 1, "02")});
        MaintenanceRequest request = requestAt(day(2026, 3, 1));
        request.textCopyPath = textCopy;
        request.ansiCopyPath = "HALL.ANS";
        // Declared anew in each pass and captured by reference, so it holds the failures of this
        // pass alone and outlives the call that fills it.
        std::vector<int> failedAt;
        request.copyFailed = [&failedAt](const RuntimeError& e) { failedAt.push_back(e.location); };
        // A copy that fails does not fail the maintenance: the main files are written and the
        // player file goes all the same.
        EXPECT_EQ(maintainPlayerFile(disk, request), MaintenanceOutcome::Performed);
        // Only the unwritable place is a failure; an empty one means no copy.
        EXPECT_EQ(failedAt, std::vector<int>(*textCopy ? 1 : 0, 340)) << textCopy;
        EXPECT_FALSE(std::filesystem::exists(kPlayerFileName));
        // The ANSI copy is made even when the text copy before it could not be.
        EXPECT_EQ(readFile("HALL.ANS"), readFile(kHallOfFameAnsi));
    }
}

// A maintenance killed part-way leaves the old player file; the next one finishes the work
// with the month's entry in each file once.
TEST_F(Maintenance, RunAgainAfterAnInterruptionEachEntryIsThereOnce) {
    const LocalTime now = day(2026, 3, 1);
    const Champion owl{month(2026, 2), "OWL", 300};
    const std::string plain = plainHallOfFameHeader("MY BBS") + plainHallOfFameEntry(owl);
    const std::string ansi = ansiHallOfFameHeader("MY BBS") + ansiHallOfFameEntry(owl);
    // An entry with no header above it: a file that already exists is taken as it stands and gets
    // no header added.
    const std::string earlier = plainHallOfFameEntry({month(2026, 1), "FOX", 50});
    struct Case {
        const char* name;
        std::string plainBefore;  // absent when empty
        std::string ansiBefore;
    } cases[] = {
        {"killed after the plain entry", plain, ""},
        {"killed after both entries", plain, ansi},
        {"killed after both, an earlier month before", earlier + plain, ansi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(kHallOfFameText);
        std::filesystem::remove(kHallOfFameAnsi);
        // Without a mark, the entries in the files are all that tells the maintenance how far the
        // earlier run came.
        std::filesystem::remove(kMonthLockFileName);
        writePlayers({makeRecord("OWL", 300, 1, "02-01-26", 1, "02")});
        if (!c.plainBefore.empty()) writeFile(kHallOfFameText, c.plainBefore);
        if (!c.ansiBefore.empty()) writeFile(kHallOfFameAnsi, c.ansiBefore);
        EXPECT_EQ(maintainPlayerFile(disk, requestAt(now)), MaintenanceOutcome::Performed);
        // The plain file must come through unchanged, as February is in it in all three cases. The
        // ANSI file is judged by itself: in the first case it is absent and must be created with
        // header and entry.
        EXPECT_EQ(readFile(kHallOfFameText), c.plainBefore);
        EXPECT_EQ(readFile(kHallOfFameAnsi), ansi);
        EXPECT_FALSE(std::filesystem::exists(kPlayerFileName));
        // The player file is gone and February is marked, so a further run on the same day finds
        // nothing to close.
        EXPECT_EQ(maintainPlayerFile(disk, requestAt(now)), MaintenanceOutcome::AlreadyDone);
    }
}

// Cut short after the plain entry, then a better score stored in the old file before the next
// run: the month still has one entry.
TEST_F(Maintenance, AMonthIsEnteredOnceEvenWhenItsBestChangedMeanwhile) {
    const LocalTime now = day(2026, 3, 1);
    const std::string plain =
        plainHallOfFameHeader("MY BBS") + plainHallOfFameEntry({month(2026, 2), "OWL", 300});
    writeFile(kHallOfFameText, plain);
    // FOX now beats the 300 already entered. Comparing whole entry lines would miss the old one
    // and add a second for February, so the month must decide.
    writePlayers({makeRecord("OWL", 300, 1, "02-01-26", 1, "02"),
                  makeRecord("FOX", 900, 1, "02-02-26", 1, "02")});
    EXPECT_EQ(maintainPlayerFile(disk, requestAt(now)), MaintenanceOutcome::Performed);
    EXPECT_EQ(readFile(kHallOfFameText), plain);
}

// A copy place that could not be written at the maintenance, or a copy deleted since, is
// written again when a visit ends; a copy that is right is left as it is.
TEST_F(Maintenance, AMissingCopyIsMadeAgainAtTheNextVisit) {
    writePlayers({makeRecord("OWL", 300, 1, "02-01-26", 1, "02")});
    MaintenanceRequest request = requestAt(day(2026, 3, 1));
    // This directory does not exist until the test creates it further down, so the first two
    // attempts at the text copy fail.
    request.textCopyPath = "later/HALL.ASC";
    request.ansiCopyPath = "HALL.ANS";
    int failures = 0;
    request.copyFailed = [&failures](const RuntimeError&) { ++failures; };
    maintainPlayerFile(disk, request);
    EXPECT_EQ(failures, 1);
    // Remembers the inode of the good copy. A new file renamed over it would have another number,
    // even with the same bytes.
    struct stat before {};
    ASSERT_EQ(stat("HALL.ANS", &before), 0);

    // The list has one error for the place that cannot be written; the ANSI copy, being right,
    // adds none.
    EXPECT_EQ(restoreHallOfFameCopies(disk, "later/HALL.ASC", "HALL.ANS").size(), 1u);  // still not
    std::filesystem::create_directory("later");
    EXPECT_TRUE(restoreHallOfFameCopies(disk, "later/HALL.ASC", "HALL.ANS").empty());
    EXPECT_EQ(readFile("later/HALL.ASC"), readFile(kHallOfFameText));
    struct stat after {};
    ASSERT_EQ(stat("HALL.ANS", &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);

    std::filesystem::remove("HALL.ANS");
    // An empty path asks for no text copy and is no failure, so just the deleted ANSI copy is
    // made.
    EXPECT_TRUE(restoreHallOfFameCopies(disk, "", "HALL.ANS").empty());
    EXPECT_EQ(readFile("HALL.ANS"), readFile(kHallOfFameAnsi));
}

// The second call shows that the first changed nothing that would make a running month look due.
TEST_F(Maintenance, AFileOfThisMonthIsLeftAlone) {
    writePlayers({makeRecord("OWL", 300, 1, "03-01-26", 1, "03")});
    EXPECT_EQ(maintainPlayerFile(disk, requestAt(day(2026, 3, 2))),
              MaintenanceOutcome::AlreadyDone);
    EXPECT_TRUE(std::filesystem::exists(kPlayerFileName));
    EXPECT_EQ(maintainPlayerFile(disk, requestAt(day(2026, 3, 2))),
              MaintenanceOutcome::AlreadyDone);
}

}  // namespace
