/*
 * Sets up league boards on disk for the tests, runs the league command on them and reads back what
 * it leaves. setUpBoard comes first, because it makes the folders that the player file, the runs
 * and the deliveries use. What a run queues in one board's outbound, deliver carries to the
 * addressee's inbound in the mailer's place, for that board's next run to take in.
 */
#include "league/league_fixture.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "league/league_command.h"
#include "platform/files.h"
#include "platform/text.h"
#include "records/player_file.h"
#include "records/player_record.h"
#include "support/file_faults.h"
#include "support/simulated_clock.h"

namespace {

// Only the league command's run goes through this layer, so a fileFaultPlan counts and hits its
// operations, not the fixture's own streams and copies.
FileOperations& disk = testFileOperations();

}  // namespace

namespace fs = std::filesystem;

// Derived from the address alone, so a member's key line and the hub's member line agree without
// being passed around.
std::string testKeyOf(const std::string& address) {
    return "test-key-of-" + address;
}

std::string leagueFileText(const TestBoard& board, const std::string& hub,
                           const std::vector<std::string>& members) {
    std::string text = "# test league\nleague = Test Dice League\naddress = " + board.address +
                       "\nboard = " + board.name +
                       "\nrole = " + (members.empty() ? "member" : "hub") +
                       "\noutbound = " + board.outbound() + "\ninbound = " + board.inbound() + "\n";
    // An empty member list makes the board a member, with its own key and hub; otherwise `hub` is
    // ignored and each member gets a line with its key.
    if (members.empty()) text += "key = " + testKeyOf(board.address) + "\nhub = " + hub + "\n";
    for (const std::string& member : members)
        text += "member = " + member + " " + testKeyOf(member) + "\n";
    return text;
}

void setUpBoard(const TestBoard& board, const std::string& leagueFile) {
    fs::create_directories(board.door());
    fs::create_directories(board.outbound());
    fs::create_directories(board.inbound());
    const std::string path = board.door() + "/LEAGUE.CFG";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << leagueFile;
    chmod(path.c_str(), 0600);
}

void writeBoardPlayers(const TestBoard& board, const std::vector<TestPlayer>& players,
                       const std::string& month) {
    std::string bytes;
    for (const TestPlayer& p : players)
        bytes += encodePlayerRecord(PlayerRecord{month, padRight(p.name, kPlayerNameLength),
                                                 p.score, p.gameSets, p.date, 1});
    std::ofstream(board.door() + "/" + kPlayerFileName, std::ios::binary | std::ios::trunc)
        << bytes;
}

int runLeagueAt(const TestBoard& board, const LocalTime& now,
                const std::vector<std::string>& words) {
    // The command is given no folder, so it runs from inside the door; the current directory is
    // the whole process's and is put back for the next board.
    const fs::path previous = fs::current_path();
    fs::current_path(board.door());
    const int code = runLeagueCommand(disk, words, SimulatedClock(now));
    fs::current_path(previous);
    return code;
}

std::string readFileAt(const std::string& path) {
    // A missing file reads as empty text, the same as an empty one.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

// The board whose address the flow file's place stands for, by its hex net/node name.
TestBoard* addressee(const std::vector<TestBoard*>& boards, const fs::path& flow) {
    for (TestBoard* board : boards) {
        const auto address = parseFtnAddress(board->address);
        char name[16];
        // Net and node as four hex digits each, the zone left out: 21:1/100 gives 00010064.flo.
        std::snprintf(name, sizeof name, "%04x%04x.flo", address->net, address->node);
        if (flow.filename() == name) return board;
    }
    return nullptr;
}

}  // namespace

void deliver(const std::vector<TestBoard*>& boards) {
    for (TestBoard* from : boards) {
        for (const auto& entry : fs::recursive_directory_iterator(from->outbound())) {
            if (entry.path().extension() != ".flo") continue;
            TestBoard* to = addressee(boards, entry.path());
            ASSERT_NE(to, nullptr) << entry.path();
            for (const std::string& line : splitLines(readFileAt(entry.path()))) {
                ASSERT_EQ(line.substr(0, 1), "^") << "no delete-after-send mark: " << line;
                const fs::path file = line.substr(1);
                // Throws if the inbound still holds a file of that name, so an untaken packet is
                // never overwritten.
                fs::copy_file(file, fs::path(to->inbound()) / file.filename());
                fs::remove(file);
            }
            fs::remove(entry.path());
        }
    }
}

std::map<std::string, std::string> boardFiles(const TestBoard& board) {
    std::map<std::string, std::string> files;
    // Keys are relative to the board's folder, as in door/LEAGUE.LOG; empty folders leave no
    // entry.
    for (const auto& entry : fs::recursive_directory_iterator(board.folder.path))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), board.folder.path).string()] =
                readFileAt(entry.path());
    return files;
}

std::vector<std::string> bulletinPlayers(const TestBoard& board) {
    const std::vector<std::string> lines = splitLines(readFileAt(board.door() + "/LEAGUE.TXT"));
    // Player rows stand between the first two lines that are a single space; with no such line the
    // list is empty.
    auto line = std::find(lines.begin(), lines.end(), " ");
    std::vector<std::string> players;
    if (line == lines.end()) return players;
    // Fixed columns: name from 2, board from 34, score from 58, joined as "RED FOX @ Alpha BBS
    // 900". A row shorter than 58 characters makes substr throw.
    for (++line; line != lines.end() && *line != " "; ++line)
        players.push_back(trimSpaces(line->substr(2, 30)) + " @ " +
                          trimSpaces(line->substr(34, 24)) + " " + trimSpaces(line->substr(58, 9)));
    return players;
}
