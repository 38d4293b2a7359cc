// The saved game: 99 lines, each ended by CR LF.
//
//   1-36   number  scores, category "2" for games 1, 2, 3, then "3" ... "D"
//   37-72  text    the cells in the same order
//   73-87  number  upperSubtotal, upperBonus, upperTotal, lowerTotal, grandTotal (3 each)
//   88-94  text    the letters dice 1 to 7 show
//   95-99  number  rollNumber, bonusThisTurn, bonus100, moves, games
//
// A number line is " 5 " for zero or more and "-1 " for a negative value.
//
// A node resumes a saved game only after claiming it (a lock on the file, see file_claim.h),
// and the file stays until a newer save replaces it or the set ends: two nodes of one caller
// never play one saved game, and a crash loses nothing.
#include "game/saved_game.h"

#include <charconv>
#include <limits>
#include <optional>
#include <vector>

#include "door/door.h"
#include "game/card_cells.h"
#include "game/dice.h"
#include "game/game.h"
#include "game/game_locations.h"
#include "game/print.h"
#include "platform/file_claim.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "platform/text.h"
#include "records/maintenance.h"
#include "records/month_lock.h"
#include "records/records_locations.h"

namespace {

// Appended to the name of a damaged saved game; the naming scheme never makes two dots.
constexpr const char* kDamagedSuffix = ".BAD";
// A cell shows three digits, and a 100-point bonus comes at most once a turn: within these the
// totals always fit their 16 bits.
constexpr int16_t kMaxCellScore = 999;
constexpr int16_t kMaxBonus100 = 100 * kPlacementsPerGame * kMaxGames;

std::string numberLine(int16_t value) {
    return numberText(value) + " \r\n";
}

std::optional<int16_t> parseNumber(const std::string& line) {
    size_t first = line.find_first_not_of(' ');
    size_t last = line.find_last_not_of(' ');
    if (first == std::string::npos) return std::nullopt;
    int value = 0;
    const char* begin = line.data() + first;
    const char* end = line.data() + last + 1;
    auto [ptr, error] = std::from_chars(begin, end, value);
    if (error != std::errc{} || ptr != end) return std::nullopt;
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(value);
}

// Reads the lines in order; any line missing or not of its kind makes the file damaged.
struct LineReader {
    const std::vector<std::string>& lines;
    size_t next = 0;
    bool damaged = false;
    int16_t number() {
        if (next >= lines.size()) return damaged = true, 0;
        auto value = parseNumber(lines[next++]);
        if (!value) return damaged = true, 0;
        return *value;
    }
    std::string text() {
        if (next >= lines.size()) return damaged = true, "";
        return lines[next++];
    }
};

bool facesOf(const DiceTables& tables, int die, const std::string& shown) {
    if (shown.size() != 1) return false;
    for (const DieFace& face : tables.faces[die])
        if (face.letter == shown[0]) return true;
    return false;
}

bool sheetPossible(const ScoreSheet& sheet, bool inPlay) {
    if (sheet.upperBonus != 0 && sheet.upperBonus != 35) return false;
    for (int k = 0; k < kCategories; ++k) {
        int16_t score = sheet.score[k];
        bool open = sheet.cell[k] == kOpenCell;
        if (score < openMarker(k) || score > kMaxCellScore) return false;
        if (open ? score != openMarker(k) : sheet.cell[k] != filledCell(score)) return false;
        if (!inPlay && !open) return false;
    }
    if (!inPlay)
        return sheet.upperSubtotal == 0 && sheet.upperBonus == 0 && sheet.upperTotal == 0 &&
               sheet.lowerTotal == 0 && sheet.grandTotal == 0;
    return true;
}

bool statePossible(const GameState& state, const DiceTables& tables) {
    if (state.games < 1 || state.games > kMaxGames) return false;
    if (state.dice.rollNumber < 1 || state.dice.rollNumber > 3) return false;
    if (state.moves < 0 || state.moves >= kPlacementsPerGame * state.games) return false;
    if (state.bonusThisTurn != 0 && state.bonusThisTurn != 1) return false;
    if (state.bonus100 < 0 || state.bonus100 > kMaxBonus100) return false;
    for (int g = 0; g < kMaxGames; ++g)
        if (!sheetPossible(state.sheets[g], g < state.games)) return false;
    for (int d = 0; d < kDice; ++d)
        if (!facesOf(tables, d, state.dice.shown[d])) return false;
    return true;
}

std::string nameStem(const std::string& playerKey) {
    std::string stem = padRight(playerKey, 8).substr(0, 8);
    for (char& c : stem)
        if (c < 'A' || c > 'Z') c = 'Z';
    return stem;
}

// Where a saved game waits between the monthly maintenance and its owner's first game set of
// the new month: the whole name in hexadecimal, so no two callers share it, and never three
// characters after the dot, so never a record's name.
std::string carriedName(const std::string& playerKey) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string name = nameStem(playerKey) + ".";
    for (unsigned char c : trimTrailingSpaces(playerKey)) {
        name += kHex[c >> 4];
        name += kHex[c & 15];
    }
    return name;
}

void releaseClaim(Game& game) {
    closeFile(game.savedGameClaim);
}

bool takeClaim(Game& game, const std::string& name) {
    std::optional<OpenFile> claim = claimFile(*game.door.disk, name, kLocSavedGameRead);
    if (!claim) return false;
    game.savedGameClaim = std::move(*claim);
    return true;
}

// Whether the month the set was admitted under is still the player file's. Once another node
// has closed it, the record number is last month's and may be another caller's now: the
// set's file then goes under the carried-over name, as the maintenance would have put it.
// Asked under the month lock, held until the file is in place.
bool admittedMonthOpen(const Game& game) {
    return playerFileMonth(*game.door.disk) == game.playerFileMonth;
}

// The name the claimed file is under: the record's, or the carried-over one claimed after the
// month closed.
std::string claimedName(Game& game) {
    const std::string numbered = savedGameName(game);
    if (claimStillAt(game.savedGameClaim, numbered)) return numbered;
    return carriedName(game.config.playerKey);
}

}  // namespace

bool isSavedGameName(std::string_view name) {
    constexpr size_t kStem = 8;
    auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
    auto digitOrCapital = [&capital](char c) { return capital(c) || (c >= '0' && c <= '9'); };
    return name.size() >= kStem + 3 && name[kStem] == '.' &&
           std::all_of(name.begin(), name.begin() + kStem, capital) &&
           std::all_of(name.begin() + kStem + 1, name.end(), digitOrCapital);
}

std::string savedGameName(const Game& game) {
    return savedGameName(game.config.playerKey, game.playerRecordNumber);
}

std::string savedGameName(const std::string& playerKey, int record) {
    std::string extension;
    if (record < 1000) {
        extension = formatNumber(record, 3).substr(0, 3);
        for (char& c : extension)
            if (c == ' ') c = '0';
    } else {
        // A letter, then two base-36 digits: never three digits, so never a name of 1-999.
        static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
        int value = record - 1000;
        extension = {static_cast<char>('A' + value / (36 * 36)), kDigits[(value / 36) % 36],
                     kDigits[value % 36]};
    }
    return nameStem(playerKey) + "." + extension;
}

std::string savedGameText(const GameState& state) {
    std::string text;
    for (int k = 0; k < kCategories; ++k)
        for (const ScoreSheet& sheet : state.sheets) text += numberLine(sheet.score[k]);
    for (int k = 0; k < kCategories; ++k)
        for (const ScoreSheet& sheet : state.sheets) text += sheet.cell[k] + "\r\n";
    for (const ScoreSheet& s : state.sheets) text += numberLine(s.upperSubtotal);
    for (const ScoreSheet& s : state.sheets) text += numberLine(s.upperBonus);
    for (const ScoreSheet& s : state.sheets) text += numberLine(s.upperTotal);
    for (const ScoreSheet& s : state.sheets) text += numberLine(s.lowerTotal);
    for (const ScoreSheet& s : state.sheets) text += numberLine(s.grandTotal);
    for (const std::string& shown : state.dice.shown) text += shown + "\r\n";
    text += numberLine(state.dice.rollNumber);
    text += numberLine(state.bonusThisTurn);
    text += numberLine(state.bonus100);
    text += numberLine(state.moves);
    text += numberLine(state.games);
    return text;
}

std::optional<GameState> parseSavedGame(std::string_view text, const GameState& base,
                                        const DiceTables& tables) {
    std::vector<std::string> lines = splitLines(text);
    LineReader in{lines};
    GameState state = base;
    for (int k = 0; k < kCategories; ++k)
        for (ScoreSheet& sheet : state.sheets) sheet.score[k] = in.number();
    for (int k = 0; k < kCategories; ++k)
        for (ScoreSheet& sheet : state.sheets) sheet.cell[k] = in.text();
    for (ScoreSheet& s : state.sheets) s.upperSubtotal = in.number();
    for (ScoreSheet& s : state.sheets) s.upperBonus = in.number();
    for (ScoreSheet& s : state.sheets) s.upperTotal = in.number();
    for (ScoreSheet& s : state.sheets) s.lowerTotal = in.number();
    for (ScoreSheet& s : state.sheets) s.grandTotal = in.number();
    for (std::string& shown : state.dice.shown) shown = in.text();
    state.dice.rollNumber = in.number();
    state.bonusThisTurn = in.number();
    state.bonus100 = in.number();
    state.moves = in.number();
    state.games = in.number();
    if (in.damaged || !statePossible(state, tables)) return std::nullopt;
    state.gamesText = std::to_string(state.games);
    return state;
}

void saveGame(Game& game) {
    MonthLock monthLock = holdMonthLock(*game.door.disk, MonthLockKind::UsePlayerFile);
    // The rename puts the new state in the resumed file's place; only then does the claim end.
    const std::string name = savedGameName(game);
    if (admittedMonthOpen(game)) {
        replaceFile(*game.door.disk, name, savedGameText(game.state), kLocSavedGameWrite);
    } else {
        const std::string carried = carriedName(game.config.playerKey);
        // The resumed file, which the maintenance left under the old number while it was
        // held, goes where the maintenance would have put it before the new state replaces it.
        if (claimStillAt(game.savedGameClaim, name))
            renameFile(*game.door.disk, name, carried, kLocSavedGameWrite);
        replaceFile(*game.door.disk, carried, savedGameText(game.state), kLocSavedGameWrite);
    }
    releaseClaim(game);
    releaseMonthLock(monthLock);
}

bool savedGameWaiting(const std::string& playerKey, int record) {
    return fileExists(savedGameName(playerKey, record)) || fileExists(carriedName(playerKey));
}

bool claimSavedGame(Game& game) {
    MonthLock monthLock = holdMonthLock(*game.door.disk, MonthLockKind::UsePlayerFile);
    const std::string carried = carriedName(game.config.playerKey);
    // Closed since the admission: the old number's file is not this caller's to take.
    if (!admittedMonthOpen(game)) return takeClaim(game, carried);
    const std::string name = savedGameName(game);
    if (takeClaim(game, name)) return true;
    // A file under the record's name, even one another node holds, is this month's: newer
    // than anything carried over.
    if (fileExists(name) || !takeClaim(game, carried)) return false;
    renameFile(*game.door.disk, carried, name, kLocSavedGameRead);  // the lock goes with the file
    return true;
}

void restoreGame(Game& game) {
    const std::string name = claimedName(game);
    std::string text;
    try {
        text = readClaimedFile(game.savedGameClaim, kLocSavedGameRead);
    } catch (const RuntimeError&) {
        // A read the disk failed may succeed next time: the file stays for the next visit.
        releaseClaim(game);
        throw;
    }
    const std::optional<GameState> restored = parseSavedGame(text, game.state, game.tables);
    if (!restored) {
        // Moved aside before the error is reported, so the next visit starts afresh.
        const std::string aside =
            moveAside(*game.door.disk, name, kDamagedSuffix, kLocSavedGameRead);
        releaseClaim(game);
        throw RuntimeError{kErrInputPastEnd, kLocSavedGameRead,
                           "the saved game " + name + " is damaged; moved aside as " + aside};
    }
    game.state = *restored;
}

void discardSavedGame(Game& game) {
    if (game.savedGameClaim.fd < 0) return;
    const std::string name = claimedName(game);
    if (claimStillAt(game.savedGameClaim, name))
        deleteFile(*game.door.disk, name, kLocSavedGameRead);
    releaseClaim(game);
}

void carrySavedGameOver(FileOperations& disk, const std::string& playerKey, int record) {
    const std::string key = upperCase(playerKey);
    const std::string name = savedGameName(key, record);
    std::optional<OpenFile> claim = claimFile(disk, name, kLocMaintenance);
    if (claim) renameFile(disk, name, carriedName(key), kLocMaintenance);
}
