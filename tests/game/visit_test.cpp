// The visit as the caller lives it, on the scripted harness.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <regex>

#include "game/engine_fixture.h"
#include "game/main_sequence.h"
#include "game/saved_game.h"
#include "game/visit_fixture.h"
#include "platform/file_claim.h"
#include "records/bulletins.h"
#include "records/hall_of_fame.h"
#include "records/running_month.h"
#include "records/standings.h"
#include "support/caller_terminal.h"
#include "support/file_faults.h"

namespace {

// Used by the child process below to claim a saved game.
FileOperations& disk = testFileOperations();

// The script is queued whole before runVisitToEnd: each say pairs a text with the keys the caller
// sends once that text is on the screen, so the calls must stand in the order of the prompts. Q
// before any placement leaves without the save question, so none is scripted.
TEST(Visit, FirstGameSetShowsTheTitleThenAsksAndPlays) {
    VisitRun v;
    v.start({}, VisitSettings{.textBulletin = "TOP.ASC"});
    v.say("Want Instructions?", "N");
    v.say("How Many Games", "1\r");
    v.say("Change Which Dice:", "Q\r");
    v.say("Press (ENTER) to Continue", "\r");
    EXPECT_EQ(v.runVisitToEnd(), 0);

    const Screen* title = v.waitedAt("Want Instructions?");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(v.row(*title, 9).substr(32, 13), "L E X I D I E");  // column 33: (80 - 13) / 2
    EXPECT_EQ(v.row(*title, 16), std::string(23, ' ') + "Version:1.0      Date: " + kReleaseDate);
    ASSERT_NE(v.waitedAt("How Many Games (1-3):"), nullptr);
    EXPECT_EQ(v.row(*v.waitedAt("How Many Games (1-3):"), 11),
              "     LEXIDIE gives you the option of playing 1, 2 or 3 games at one time.");
    // The second argument asks for a screen without the games question, which shows that the card
    // replaced that page instead of being drawn around it.
    EXPECT_NE(v.waitedAt("Change Which Dice:", "How Many Games"), nullptr);

    std::vector<PlayerRecord> records = v.players();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].name, padRight("JOHN DOE", 30));
    // The set counts although the caller left before placing anything.
    EXPECT_EQ(records[0].monthPlays, 1);
    EXPECT_EQ(records[0].lastPlayDate, "03-14-26");
    EXPECT_EQ(v.game->playerRecordNumber, 1);
    // Leaving wrote the bulletin; a zero score is not listed.
    EXPECT_EQ(readTestFile("TOP.ASC"), plainBulletin(Standings{}));
}

// The replay goes straight to the dice, yet it is a set of its own for both counters, so they end
// at 2.
TEST(Visit, AnotherGameReplaysWithoutTitleInstructionsOrGamesQuestion) {
    VisitRun v;
    v.start();
    v.say("Want Instructions?", "N");
    v.say("How Many Games", "1\r");
    v.zeroWholeCard();
    v.say("Another Game?", "y");
    v.say("Change Which Dice:", "Q\r");
    v.say("Press (ENTER) to Continue", "\r");
    EXPECT_EQ(v.runVisitToEnd(), 0);
    EXPECT_EQ(v.timesSent("Version:"), 1u);
    EXPECT_EQ(v.timesSent("Want Instructions?"), 1u);
    EXPECT_EQ(v.timesSent("How Many Games"), 1u);
    EXPECT_TRUE(v.game->replayRequested);
    EXPECT_EQ(v.players().at(0).monthPlays, 2);
    EXPECT_EQ(v.players().at(0).todayPlays, 2);
}

TEST(Visit, AnyOtherAnswerToAnotherGameLeadsOut) {
    // Sent without Enter, as the question takes a single key. A fresh VisitRun for each answer
    // keeps the counters and the bulletin of one round out of the next.
    for (const char* answer : {"N", "q", "x"}) {
        VisitRun v;
        v.start({}, VisitSettings{.textBulletin = "TOP.ASC"});
        v.say("Want Instructions?", "N");
        v.say("How Many Games", "1\r");
        v.zeroWholeCard();
        v.say("Another Game?", answer);
        v.say("Press (ENTER) to Continue", "\r");
        EXPECT_EQ(v.runVisitToEnd(), 0) << answer;
        EXPECT_FALSE(v.game->replayRequested) << answer;
        EXPECT_NE(v.waitedAt("L E X I D I E      TOP         PLAYERS"), nullptr) << answer;
        EXPECT_TRUE(fileExists("TOP.ASC")) << answer;
        EXPECT_EQ(v.players().at(0).monthPlays, 1) << answer;
    }
}

TEST(Visit, AReplayBeyondTheDailyLimitIsRefused) {
    VisitRun v;
    // The finished set brings the day's count to 1, which is the whole allowance. The replay is
    // refused before it is counted, so todayPlays stays at 1.
    v.start({}, VisitSettings{.gamesPerDay = "1"});
    v.say("Want Instructions?", "N");
    v.say("How Many Games", "1\r");
    v.zeroWholeCard();
    v.say("Another Game?", "\r");  // Enter alone plays again
    v.say("You can play again tomorrow", "\r");
    v.say("Press (ENTER) to Continue", "\r");
    EXPECT_EQ(v.runVisitToEnd(), 0);
    EXPECT_NE(v.waitedAt("L E X I D I E      TOP         PLAYERS"), nullptr);
    EXPECT_EQ(v.players().at(0).todayPlays, 1);
}

TEST(Visit, TheDailyMaximumScreen) {
    VisitRun v;
    v.start({}, VisitSettings{.gamesPerDay = "5"});
    // Five sets already played on the visit's own date against a limit of 5: reaching the limit is
    // enough to be refused.
    v.writePlayers({v.record("JOHN DOE", 40, 9, "03-14-26", 5, "03")});
    v.say("You can play again tomorrow", "\r");
    v.say("Press (ENTER) to Continue", "\r");
    EXPECT_EQ(v.runVisitToEnd(), 0);
    const Screen* refusal = v.waitedAt("You can play again tomorrow");
    ASSERT_NE(refusal, nullptr);
    // The text is 46 wide and centred: (80 - 46) / 2 = 17 columns to its left. The limit is padded
    // to two places, hence "( 5)" in the next row.
    EXPECT_EQ(v.row(*refusal, 9).substr(17, 46), "You have  played the  maximum number  of games");
    EXPECT_EQ(v.row(*refusal, 10).substr(17, 46), " ( 5)  for today.  You can play again tomorrow");
    EXPECT_EQ(v.row(*refusal, 11).substr(17, 46), "but in the interim,  please try the other Door");
    EXPECT_EQ(v.row(*refusal, 12).substr(17, 46), "programs or participate  in the message bases.");
    EXPECT_EQ(screenCell(*refusal, 7, 15).ch, 201);  // double-line corner
    EXPECT_EQ(v.timesSent("Want Instructions?"), 0u);
    EXPECT_EQ(v.players().at(0).todayPlays, 5);
    EXPECT_EQ(v.players().at(0).monthPlays, 9);
}

// Holds a claim on `path` from another process, as another node of the same caller playing
// that saved game; released when destroyed.
struct OtherNodeClaim {
    // This and release stay at -1 when a pipe cannot be made, and the destructor then has nothing
    // to close or wait for.
    pid_t pid = -1;
    int release = -1;
    explicit OtherNodeClaim(const std::string& path) {
        // The first pipe brings back the child's one-byte answer. The second carries no data:
        // closing its write end is what tells the child to go.
        int ready[2], finish[2];
        if (pipe(ready) != 0 || pipe(finish) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            // The child must drop its own copy of this write end, or its read on the pipe would
            // not see the end of file when the parent closes release.
            close(finish[1]);
            std::optional<OpenFile> claim = claimFile(disk, path, 0);
            (void)!write(ready[1], claim ? "y" : "n", 1);
            char byte;
            (void)!read(finish[0], &byte, 1);
            // Ends the forked copy without running the test program's destructors and exit
            // handlers. The child's open files close with it, and that gives up the claim.
            _exit(0);
        }
        // With the parent's copy of the write end closed, a child that dies early gives an end of
        // file below instead of a hang, and answer stays 'n'.
        close(ready[1]);
        close(finish[0]);
        release = finish[1];
        // The constructor returns after the child has answered, so the claim is already held when
        // the visit starts and the two cannot race for the file.
        char answer = 'n';
        (void)!read(ready[0], &answer, 1);
        close(ready[0]);
        EXPECT_EQ(answer, 'y') << "the other node could not claim " << path;
    }
    ~OtherNodeClaim() {
        // Close before waiting: the child sits in its read until this end closes, so the other
        // order would wait for ever.
        if (release >= 0) close(release);
        if (pid > 0) waitpid(pid, nullptr, 0);
    }
};

// A resumed set was counted on the visit that began it: neither counter moves, and the daily
// maximum does not keep the caller from finishing it. A saved set another node is playing is
// none, and the new set is counted (or refused) as any.
TEST(Visit, AResumedGameSetIsNotCountedAgainNorRefusedAtTheDailyMaximum) {
    // In the last two the file is there; what differs is whether another process holds the claim
    // on it while the visit runs.
    enum class Saved { None, Waiting, TakenByAnotherNode };
    struct Case {
        const char* name;
        Saved saved;
        bool atMaximum;
        bool resumed;
        bool refused;
        int16_t todayPlays;  // afterwards; before: 3 at the maximum, else 1
        int16_t monthPlays;  // before: 7
    };
    // A new set below the maximum moves today's count from 1 to 2 and the month's from 7 to 8. A
    // resumed set leaves 1 and 7, or 3 and 7 at the maximum. A refusal leaves 3 and 7 as well, so
    // the texts sent are what tells it from a resumed set.
    const Case cases[] = {
        {"no saved set, below", Saved::None, false, false, false, 2, 8},
        {"no saved set, at the maximum", Saved::None, true, false, true, 3, 7},
        {"saved set, below", Saved::Waiting, false, true, false, 1, 7},
        {"saved set, at the maximum", Saved::Waiting, true, true, false, 3, 7},
        {"set another node plays, below", Saved::TakenByAnotherNode, false, false, false, 2, 8},
        {"set another node plays, at the maximum", Saved::TakenByAnotherNode, true, false, true, 3,
         7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisitRun v;
        v.start({}, VisitSettings{.gamesPerDay = "3"});
        v.writePlayers({v.record("JOHN DOE", 40, 7, "03-14-26", c.atMaximum ? 3 : 1, "03")});
        // Built for record 1, the one just written for the caller. The number is given by hand
        // because the visit, which finds the caller's record, has not run yet.
        const std::string name = savedGameName(v.game->config.playerKey, 1);
        std::unique_ptr<OtherNodeClaim> otherNode;
        if (c.saved != Saved::None) {
            // The file's text is made from the live game state, so that state is kept here and put
            // back afterwards. Otherwise the visit would start with these dice and moves already
            // in place.
            GameState saved = v.game->state;
            Game& game = *v.game;
            setDice(game, "FREYACP");
            game.state.dice.rollNumber = 1;
            game.state.moves = 4;
            writeTestFile(name, savedGameText(game.state));
            game.state = saved;
        }
        // The claim needs the file in place, so it is taken after the write, and before the visit
        // starts.
        if (c.saved == Saved::TakenByAnotherNode)
            otherNode = std::make_unique<OtherNodeClaim>(name);
        // At the maximum with no saved file the refusal comes before the instructions question.
        // When a file exists the question is asked first, even if the set then turns out to be
        // taken by another node and the caller is refused after all.
        if (!c.atMaximum || c.saved != Saved::None) v.say("Want Instructions?", "N");
        if (c.resumed) {
            // The four moves in the saved set make Q ask about saving; the new set in the last
            // branch has none and leaves at once.
            v.say("Change Which Dice:", "Q\r");
            v.say("Save This Game?", "N");
        } else if (c.refused) {
            v.say("You can play again tomorrow", "\r");
        } else {
            v.say("How Many Games", "1\r");
            v.say("Change Which Dice:", "Q\r");
        }
        v.say("Press (ENTER) to Continue", "\r");
        EXPECT_EQ(v.runVisitToEnd(), 0);
        EXPECT_EQ(v.timesSent(" Loading Previously Saved Game "), c.resumed ? 1u : 0u);
        EXPECT_EQ(v.timesSent("You can play again tomorrow"), c.refused ? 1u : 0u);
        const PlayerRecord record = v.players().at(0);
        EXPECT_EQ(record.todayPlays, c.todayPlays);
        EXPECT_EQ(record.monthPlays, c.monthPlays);
        EXPECT_EQ(record.lastPlayDate, "03-14-26");
    }
}

TEST(Visit, GamesQuestionAsksAgainUntilOneToThree) {
    VisitRun v;
    v.start();
    v.say("Want Instructions?", "x");
    v.say("Want Instructions?", "n");
    // Four refused answers and then the 2 make the five askings counted below. Enter alone is
    // refused too: the question has no default.
    for (const char* answer : {"0\r", "4\r", "x\r", "\r"}) v.say("How Many Games", answer);
    v.say("How Many Games", "2\r");
    v.say("Change Which Dice:", "Q\r");
    v.say("Press (ENTER) to Continue", "\r");
    EXPECT_EQ(v.runVisitToEnd(), 0);
    EXPECT_EQ(v.timesSent("Want Instructions?"), 2u);
    EXPECT_EQ(v.timesSent("How Many Games"), 5u);
    EXPECT_EQ(v.game->state.games, 2);
    EXPECT_EQ(v.game->state.gamesText, "2");
}

TEST(Visit, TimeOutsAtTheVisitPromptsSaveNothing) {
    struct Case {
        const char* name;
        // Brings the caller to the prompt at which no further answer comes.
        std::function<void(VisitRun&)> script;
    };
    // G2 of 1: a prompt waits 60 seconds.
    const Case cases[] = {
        {"instructions", [](VisitRun&) {}},
        {"games", [](VisitRun& t) { t.say("Want Instructions?", "N"); }},
        {"games -1",
         [](VisitRun& t) {
             t.say("Want Instructions?", "N");
             // Typed without Enter, and the visit ends just as it does when nothing is typed.
             t.say("How Many Games", "-1");
         }},
        {"another game",
         [](VisitRun& t) {
             t.say("Want Instructions?", "N");
             t.say("How Many Games", "1\r");
             // The card is finished by the time this question waits, so a time-out here leaves no
             // set to resume.
             t.zeroWholeCard();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisitRun t;
        t.start({}, VisitSettings{.timeoutMinutes = "1"});
        c.script(t);
        // Queued after the case's script. The caller now waits for this text and stays silent at
        // the prompt under test, until the time-out leads the visit to its closing pause.
        t.say("Press (ENTER) to Continue", "\r");
        EXPECT_EQ(t.runVisitToEnd(), 0);
        EXPECT_NE(t.waitedAt("L E X I D I E      TOP         PLAYERS"), nullptr);
        // The name depends on the record number the visit gave the caller, so it can be built only
        // after the run.
        EXPECT_FALSE(fileExists(savedGameName(*t.game)));
        EXPECT_EQ(t.timesSent("Saving Current Game"), 0u);
    }
}

// "-1" typed at a prompt of the game is an answer: refused like any other, and the game goes on.
TEST(Visit, MinusOneTypedAtAGamePromptIsNoTimeOut) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> keys;
    };
    // The last pair of each case types -1 at the prompt under test; the pairs before it lead
    // there. The one-minute time-out is on, so an answer mistaken for a time-out would end the
    // visit early.
    const Case cases[] = {
        {"dice", {{"Change Which Dice:", "-1\r"}}},
        {"word", {{"Change Which Dice:", "+\r"}, {"Enter Word", "-1\r"}}},
        {"category", {{"Change Which Dice:", "0\r"}, {"Enter Category", "-1"}}},
        {"game number",
         {{"Change Which Dice:", "0\r"}, {"Enter Category", "A\r"}, {"Enter Game Number", "-1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisitRun v;
        v.start({}, VisitSettings{.timeoutMinutes = "1"});
        v.say("Want Instructions?", "N");
        v.say("How Many Games", "1\r");
        for (const auto& [prompt, bytes] : c.keys) v.say(prompt, bytes);
        v.say("Change Which Dice:", "Q\r");
        v.say("Press (ENTER) to Continue", "\r");
        EXPECT_EQ(v.runVisitToEnd(), 0);
        // Once for the opening roll and once after the refused answer, which in all four cases
        // leads back to the dice. Nothing has been placed by then, so Q leaves without a question.
        EXPECT_EQ(v.timesSent("Change Which Dice:"), 2u);
        EXPECT_EQ(v.timesSent("Saving Current Game"), 0u);
    }
}

// One game, category A zeroed: a set under way with one placement.
void zeroAllConsonantsOnce(VisitRun& v) {
    v.say("Want Instructions?", "N");
    v.say("How Many Games", "1\r");
    v.say("Change Which Dice:", "0\r");
    v.say("Enter Category", "A\r");
    v.say("Enter Game Number", "1\r");
    // There is no answer for the dice prompt that follows the placement. The caller sits there
    // until the limit set by the test ends the visit, and this Enter serves the closing pause.
    v.say("Press (ENTER) to Continue", "\r");
}

TEST(Visit, ATimeOutAtTheDicePromptSavesTheSetAndTheNextVisitResumesIt) {
    VisitRun v;
    v.start({}, VisitSettings{.timeoutMinutes = "1"});
    zeroAllConsonantsOnce(v);
    EXPECT_EQ(v.runVisitToEnd(), 0);
    EXPECT_EQ(v.timesSent(" Saving Current Game "), 1u);
    std::string name = savedGameName(*v.game);
    ASSERT_TRUE(fileExists(name));
    // The saved set and the player file are carried over in memory. The second run's start sets up
    // the harness anew, so both are written back after it and before the visit runs.
    std::string saved = readTestFile(name);
    std::string playerFile = readTestFile(kPlayerFileName);

    VisitRun next;
    next.start({}, VisitSettings{});
    writeTestFile(name, saved);
    writeTestFile(kPlayerFileName, playerFile);
    next.say("Want Instructions?", "N");
    // The games question is not scripted: a resumed set brings its own number of games.
    next.say("Change Which Dice:", "Q\r");
    next.say("Save This Game?", "N");
    next.say("Press (ENTER) to Continue", "\r");
    EXPECT_EQ(next.runVisitToEnd(), 0);
    EXPECT_EQ(next.timesSent(" Loading Previously Saved Game "), 1u);
    EXPECT_EQ(next.timesSent("How Many Games"), 0u);
    EXPECT_EQ(next.game->state.moves, 1);
    // Declining to save at the end of the resumed set leaves no file behind, so the old placement
    // cannot be resumed a second time.
    EXPECT_FALSE(fileExists(name));
    // The resumed set was counted on the visit that began it.
    EXPECT_EQ(next.players().at(0).monthPlays, 1);
}

TEST(Visit, TimeRunningOutAtTheDicePromptSavesTheSet) {
    VisitRun v;
    v.start({}, VisitSettings{.gameMinutes = "2"});
    zeroAllConsonantsOnce(v);
    // The caller then sits at the next dice prompt (the harness lets the clock run) until
    // the two minutes are over, and throws all dice again.
    bool thrown = false;
    v.onIdleHook = [&] {
        // Three conditions hold the throw back. It is sent once; the first five scripted answers
        // must be given, which puts the placement behind the caller; and the clock must have
        // reached minute 602, that is 10:02, two minutes after ten (10 * 60 + 2). Without the
        // count of answers the keys could land in the middle of the scripted opening.
        if (thrown || v.h.callerNext < 5 || v.h.door.caller.clockMinute < 602) return;
        if (!screenContains(v.h.callerScreen, "Change Which Dice:")) return;
        thrown = true;
        // The time is found to be over after this answer. No input time-out is set in this run, so
        // waiting alone would not end the visit.
        lineQueueInput(v.h.door.line, "=\r");
    };
    EXPECT_EQ(v.runVisitToEnd(), 0);
    const Screen* expired = v.waitedAt("Your  Game  Time  Has  Expired");
    ASSERT_NE(expired, nullptr);
    // Each line is centred in its own width: (80 - 34) / 2 = 23 here, (80 - 26) / 2 = 27 for the
    // two below.
    EXPECT_EQ(v.row(*expired, 10).substr(23, 34), " Your  Game  Time  Has  Expired ! ");
    EXPECT_EQ(v.row(*expired, 12).substr(27, 26), " Thank  You  For  Playing ");
    EXPECT_EQ(v.row(*expired, 14).substr(27, 26), " Please  Come  Back  Soon ");
    EXPECT_TRUE(thrown);
    EXPECT_EQ(v.timesSent(" Saving Current Game "), 1u);
    EXPECT_TRUE(fileExists(savedGameName(*v.game)));
}

// The time-expired screen follows at once: the set never starts and is not counted.
TEST(Visit, NoMinutesLeftChargesNoGameSet) {
    struct Case {
        const char* name;
        int gameMinutes;
        int minutesUsed;
    };
    const Case cases[] = {{"no minutes", 0, 0}, {"the one minute used", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VisitRun v;
        v.start();
        // Set after start, because a "0" in the settings stands for the caller's remaining minutes
        // and could not give a game of no minutes. Both cases leave nothing: 0 - 0 and 1 - 1.
        v.game->config.gameMinutes = c.gameMinutes;
        v.game->config.visitStartMinute = v.h.door.caller.clockMinute - c.minutesUsed;
        // Two sets today against the default limit of three, so the daily maximum cannot be what
        // stops the caller. The 6 and the 2 must come back unchanged.
        v.writePlayers({v.record("JOHN DOE", 523, 6, "03-14-26", 2, "03")});
        v.say("Press (ENTER) to Continue", "\r");
        EXPECT_EQ(v.runVisitToEnd(), 0);
        EXPECT_EQ(v.timesSent(" Your  Game  Time  Has  Expired ! "), 1u);
        EXPECT_EQ(v.timesSent("Want Instructions?"), 0u);
        ASSERT_EQ(v.players().size(), 1u);
        EXPECT_EQ(v.players()[0].monthPlays, 6);
        EXPECT_EQ(v.players()[0].todayPlays, 2);
    }
}

// February's file closed at the first visit after it, however long the door was left: the
// next month's, eleven months on (the same month number as the clock's next), a year on (the
// clock's own), two years on.
TEST(Visit, AMonthChangeMaintainsTheFileAndAdmitsTheCallerAfresh) {
    for (const LocalTime& visit : {LocalTime{2026, 3, 1, 10, 0, 0, 0}, LocalTime{2027, 1, 4, 10},
                                   LocalTime{2027, 2, 10, 10}, LocalTime{2028, 3, 5, 10}}) {
        SCOPED_TRACE(clockDateText(visit));
        VisitRun v;
        v.start({visit});
        // Two records, so that the month has a champion to pick: 523 beats 300.
        v.writePlayers({v.record("OWL", 300, 4, "02-20-26", 1, "02"),
                        v.record("JOHN DOE", 523, 6, "02-27-26", 2, "02")});
        v.say("Want Instructions?", "N");
        v.say("How Many Games", "1\r");
        v.say("Change Which Dice:", "Q\r");
        v.say("Press (ENTER) to Continue", "\r");
        v.say("Press (ENTER) to Continue", "\r");  // the hall of fame
        EXPECT_EQ(v.runVisitToEnd(), 0);
        EXPECT_EQ(v.timesSent("Performing Monthly Hall of Fame Maintenance"), 1u);
        std::vector<PlayerRecord> records = v.players();
        // Both February records are gone. JOHN DOE is back as a new caller, with the visit's month
        // and date, one play and a best score of 0 instead of 523.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].month, twoDigits(visit.month));
        EXPECT_EQ(records[0].lastPlayDate, shortDateText(visit));
        EXPECT_EQ(records[0].monthPlays, 1);
        EXPECT_EQ(records[0].bestScore, 0);
        // The entry bears the month the file belonged to, 02/26, whatever the date of the visit
        // that closes it.
        const std::string hallOfFame = readTestFile(kHallOfFameText);
        EXPECT_EQ(hallOfFame, plainHallOfFameHeader("TEST BBS") +
                                  plainHallOfFameEntry({monthNumber({2026, 2}), "JOHN DOE", 523}));
        EXPECT_NE(hallOfFame.find("02/26  JOHN DOE"), std::string::npos);
        EXPECT_NE(v.waitedAt("Hall of Fame"), nullptr);  // shown after the list
    }
}

TEST(Visit, ARunTimeErrorIsReportedAndNothingIsSaved) {
    VisitRun v;
    v.start();
    writeTestFile(kPlayerFileName, "");
    std::filesystem::remove(kPlayerFileName);
    std::filesystem::create_directory(kPlayerFileName);  // cannot be opened as a file
    // A run-time error ends with code 0 like a normal visit, so the log is what shows that it
    // happened.
    EXPECT_EQ(v.runVisitToEnd(), 0);
    EXPECT_NE(readTestFile("TRELIS.ERR").find(" in Line 300 "), std::string::npos);
}

}  // namespace

namespace {

// A caller without ANSI plays a whole game, read line by line as a printer-style terminal
// of 80 columns shows it: no escape byte, no frame piece, no line longer than the paper; the
// legend and the minutes read whole; each prompt comes with the rows that changed before it.
TEST(Visit, PlainCallerReadsAWholeGameLineByLine) {
    VisitRun v;
    v.start({.ansi = false, .colour = false});
    v.say("Want Instructions?", "N");
    v.say("How Many Games", "1\r");
    v.zeroWholeCard();
    v.say("Another Game?", "N");
    for (int i = 0; i < 4; ++i) v.say("Press (ENTER) to Continue", "\r");
    EXPECT_EQ(v.runVisitToEnd(), 0);
    EXPECT_EQ(v.transcript.find('\x1b'), std::string::npos);
    // In code page 437 the shades, line pieces and blocks lie at 176 to 223. The cast matters
    // where char is signed: the corner 201 would compare as -55 and slip past the test.
    for (char ch : v.transcript)
        ASSERT_FALSE(static_cast<unsigned char>(ch) >= 176 && static_cast<unsigned char>(ch) <= 223)
            << "a frame piece: " << int{static_cast<unsigned char>(ch)};
    std::string paper = v.transcript;  // a printer goes on after a form feed
    std::replace(paper.begin(), paper.end(), '\f', '\n');
    const std::vector<std::string> lines = dumbTerminalLines(paper);
    // regex_match has to cover the whole line, so in this pattern and the next the seven groups
    // must come last on it. The leading ".*" lets other card text stand to the left of the dice.
    const std::regex letters(".*( +[A-Z?]){7}");
    const std::regex values(".*( +[0-9]){7}");
    const std::regex minutes(".*\\[ +[0-9]+ +Mins Remaining \\].*");
    const std::regex loneNumber(" *[0-9]+");
    size_t prompts = 0, legends = 0, minuteLines = 0;
    bool diceShown = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        SCOPED_TRACE(line);
        EXPECT_LE(line.size(), 80u);
        EXPECT_FALSE(std::regex_match(line, loneNumber)) << "a value without its label";
        if (line.find("(*) or (I)nstructions") != std::string::npos) ++legends;
        if (std::regex_match(line, minutes)) ++minuteLines;
        // The seven dice: their letters on one line, their values on one of the next two.
        if (std::regex_match(line, letters) && i + 2 < lines.size() &&
            (std::regex_match(lines[i + 1], values) || std::regex_match(lines[i + 2], values)))
            diceShown = true;
        // The flag is cleared after each prompt, so dice printed for one prompt cannot count for
        // the next: a throw that was not printed again would fail here.
        if (line.find("Change Which Dice:") != std::string::npos) {
            EXPECT_TRUE(diceShown) << "the dice before their prompt";
            diceShown = false;
            ++prompts;
        }
    }
    // One dice prompt for each of the twelve categories zeroed; the N to another game adds none.
    EXPECT_EQ(prompts, 12u);
    EXPECT_GE(legends, 1u);
    EXPECT_GE(minuteLines, 1u);
    // The card reads top to bottom when it is first drawn.
    const auto card = std::find(lines.begin(), lines.end(),
                                " Game Number---->    1                  L  E  X  I  D  I  E       "
                                " v " +
                                    std::string(kVersionText));
    ASSERT_NE(card, lines.end());
    // The checks below index up to card[20], so 21 lines must be there, the heading itself
    // included.
    ASSERT_GE(lines.end() - card, 21);
    EXPECT_EQ(card[1].substr(0, 17), "(2) 2-Letter Word");
    EXPECT_EQ(card[7],
              "            Bonus   ...  ...  ...     [  60  Mins Remaining ]    Dice Roll: 1");
    EXPECT_EQ(card[19], "      Grand Totals .... .... ....");
    // The prompt's row comes last, the answer typed after it.
    EXPECT_EQ(card[20], "(D) Chance          ...  ...  ...    Change Which Dice: 0");
}

}  // namespace
