// Whole DOOR.SYS visits run in-process, byte for byte: every byte the caller was sent and every
// file the visit left in its directory (player file, saved game, drop file written back,
// bulletins, hall of fame) are compared with the golden copies in tests/game/golden/.
//
// A deliberate change of what the door sends or writes is recorded by regenerating them:
//     LEXIDIE_REGENERATE_GOLDEN=1 build/test_game --gtest_filter='Transcript.*'
// which rewrites tests/game/golden/<case>/<visit>/ (caller.bin and files/) and passes; review
// the difference with git before committing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/main_sequence.h"
#include "records/player_file.h"
#include "records/player_record.h"
#include "support/fault_visits.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGoldenDir = fs::path(LEXIDIE_DATA_DIR) / ".." / "tests" / "game" / "golden";

// The visit's input, not its output.
const char* const kInputFiles[] = {"LEXIDIE.DIC", "LEXIDIE.DIX", "LEXIDIE.INS", "door.cfg"};

bool regenerating() {
    const char* value = std::getenv("LEXIDIE_REGENERATE_GOLDEN");
    return value != nullptr && std::string(value) == "1";
}

// The door lines, then G1-G27: no prompt limit, 3 game sets a day, the caller's own minutes,
// both bulletins written.
std::string doorConfig() {
    std::vector<std::string> lines = {"DOOR.SYS", "TEST BBS", "Jane", "Sysop", "0", "0",
                                      "3",        "0",        "Y",    "0",     "0", "TOP.TXT",
                                      "TOP.ANS",  "",         "",     "N"};
    for (int i = 0; i < 10; ++i) lines.push_back("000=00/00");
    for (int i = 0; i < 5; ++i) lines.push_back("XXXX/YYYY");
    return crlf(lines);
}

std::string playerFile(const std::vector<PlayerRecord>& records) {
    std::string bytes;
    for (const PlayerRecord& r : records) bytes += encodePlayerRecord(r);
    return bytes;
}

PlayerRecord player(const std::string& name, double best, int16_t monthPlays,
                    const std::string& date, int16_t todayPlays, const std::string& month) {
    return PlayerRecord{month,     padRight(name, kPlayerNameLength), best, monthPlays, date,
                        todayPlays};
}

struct Visit {
    LocalTime start;
    std::vector<std::pair<std::string, std::string>> caller;  // expect, send
};

struct TranscriptCase {
    const char* name;
    Files before;  // besides door.cfg and DOOR.SYS
    std::vector<Visit> visits;
};

struct VisitOutput {
    std::string callerBytes;
    Files files;
};

// One visit in a fresh directory holding `files`; what it sent and left behind.
VisitOutput runVisit(const Visit& visit, const Files& files) {
    Harness h;
    harnessInit(h, {.start = visit.start});
    h.door.caller = CallerData{};
    h.door.commandLine = "door.cfg";
    writeTestFile("door.cfg", doorConfig());
    writeFilesInto(h.directory, files);
    VisitOutput output;
    auto screenFeed = h.caller.onSend;
    h.caller.onSend = [&output, screenFeed](Line& line, std::string_view bytes) {
        output.callerBytes.append(bytes);
        screenFeed(line, bytes);
        if (bytes.find("\x1b[6n") != std::string_view::npos) lineQueueInput(line, "\x1b[1;1R");
    };
    for (const auto& [expect, send] : visit.caller) expectCaller(h, expect, send);

    EXPECT_EQ(runLexidie(h.door, seededRandom(7)), 0);
    EXPECT_EQ(h.callerNext, visit.caller.size()) << "the caller's script was not played out";

    output.files = filesBelow(h.directory);
    for (const char* input : kInputFiles) output.files.erase(input);
    return output;
}

void writeGolden(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out) << "cannot write " << path;
}

std::string readGolden(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "no golden file " << path << " (regenerate it, see the top of this file)";
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The first offset at which two byte strings part, for a readable failure.
std::string firstDifference(const std::string& got, const std::string& want) {
    size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    const size_t from = at < 40 ? 0 : at - 40;
    return "sizes " + std::to_string(got.size()) + " and " + std::to_string(want.size()) +
           ", first difference at byte " + std::to_string(at) + "\n got: " + got.substr(from, 80) +
           "\nwant: " + want.substr(from, 80);
}

void compareWithGolden(const fs::path& dir, const VisitOutput& output) {
    if (regenerating()) {
        fs::remove_all(dir);
        writeGolden(dir / "caller.bin", output.callerBytes);
        for (const auto& [name, bytes] : output.files) writeGolden(dir / "files" / name, bytes);
        return;
    }
    const std::string want = readGolden(dir / "caller.bin");
    EXPECT_TRUE(output.callerBytes == want) << firstDifference(output.callerBytes, want);
    std::vector<std::string> goldenNames;
    if (fs::is_directory(dir / "files"))
        for (const fs::directory_entry& entry : fs::directory_iterator(dir / "files"))
            goldenNames.push_back(entry.path().filename().string());
    std::sort(goldenNames.begin(), goldenNames.end());
    std::vector<std::string> names;
    for (const auto& [name, bytes] : output.files) names.push_back(name);
    EXPECT_EQ(names, goldenNames) << "the files the visit left behind";
    for (const auto& [name, bytes] : output.files) {
        const std::string file = readGolden(dir / "files" / name);
        EXPECT_TRUE(bytes == file) << name << ": " << firstDifference(bytes, file);
    }
}

// Zeroes `keys` in game 1.
void zero(Visit& visit, const std::string& keys) {
    for (char key : keys) {
        visit.caller.push_back({"Change Which Dice:", "0\r"});
        visit.caller.push_back({"Enter Category", std::string(1, key) + "\r"});
        visit.caller.push_back({"Enter Game Number", "1\r"});
    }
}

Visit opening(LocalTime start) {
    return Visit{start, {{"Want Instructions?", "N"}}};
}

std::vector<TranscriptCase> cases() {
    const LocalTime morning{2026, 3, 14, 10, 0, 0, 0};
    const LocalTime noon{2026, 3, 14, 12, 0, 0, 0};

    // A whole one-game set with re-throws, a refresh, a chance word and a refused placement,
    // the standings and bulletins, then another set quit at once.
    Visit fullSet = opening(morning);
    fullSet.caller.push_back({"How Many Games", "1\r"});
    fullSet.caller.push_back({"Change Which Dice:", "/\r"});
    fullSet.caller.push_back({"Change Which Dice:", "=\r"});
    fullSet.caller.push_back({"Change Which Dice:", "135\r"});
    fullSet.caller.push_back({"Enter Word(s)", "$\r"});
    fullSet.caller.push_back({"Enter Game Number", "1\r"});
    zero(fullSet, "D23456789ABC");  // chance once more: refused as filled
    fullSet.caller.push_back({"Another Game?", "Y"});
    fullSet.caller.push_back({"Change Which Dice:", "Q\r"});
    fullSet.caller.push_back({"Press (ENTER) to Continue", "\r"});

    // A two-game set saved after two placements, resumed at noon and left unsaved.
    Visit saving = opening(morning);
    saving.caller.push_back({"How Many Games", "2\r"});
    zero(saving, "23");
    saving.caller.push_back({"Change Which Dice:", "Q\r"});
    saving.caller.push_back({"Save This Game?", "Y"});
    saving.caller.push_back({"Press (ENTER) to Continue", "\r"});
    Visit resuming = opening(noon);
    zero(resuming, "4");
    resuming.caller.push_back({"Change Which Dice:", "Q\r"});
    resuming.caller.push_back({"Save This Game?", "N"});
    resuming.caller.push_back({"Press (ENTER) to Continue", "\r"});

    // Last month's players: the monthly maintenance before the set, the hall of fame's prompt
    // left to the inactivity limit (the idle minutes are charged all the same). Today's sets
    // used up: the daily maximum, then the standings.
    Visit newMonth = opening(morning);
    newMonth.caller.push_back({"How Many Games", "1\r"});
    newMonth.caller.push_back({"Change Which Dice:", "Q\r"});
    newMonth.caller.push_back({"Press (ENTER) to Continue", "\r"});
    Visit usedUp{morning,
                 {{"Press (ENTER) to Continue", "\r"}, {"Press (ENTER) to Continue", "\r"}}};

    return {
        {"full_set", {{"DOOR.SYS", visitDoorSys()}}, {fullSet}},
        {"save_and_resume", {{"DOOR.SYS", visitDoorSys()}}, {saving, resuming}},
        {"new_month",
         {{"DOOR.SYS", visitDoorSys()},
          {kPlayerFileName, playerFile({player("OWL", 300, 4, "02-20-26", 1, "02"),
                                        player("JOHN DOE", 523, 6, "02-27-26", 2, "02")})}},
         {newMonth}},
        {"daily_maximum",
         {{"DOOR.SYS", visitDoorSys()},
          {kPlayerFileName, playerFile({player("JOHN DOE", 40, 9, "03-14-26", 5, "03")})}},
         {usedUp}},
    };
}

TEST(Transcript, WholeVisitsSendAndWriteTheGoldenBytes) {
    for (const TranscriptCase& c : cases()) {
        SCOPED_TRACE(c.name);
        Files files = c.before;
        for (size_t v = 0; v < c.visits.size(); ++v) {
            VisitOutput output = runVisit(c.visits[v], files);
            compareWithGolden(kGoldenDir / c.name / std::to_string(v + 1), output);
            // The next visit of the same caller finds what this one left (a fresh drop file).
            files = output.files;
            files["DOOR.SYS"] = visitDoorSys();
        }
    }
}

}  // namespace
