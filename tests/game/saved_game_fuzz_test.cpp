// The saved-game reader over damaged files: real saved games mutated byte by byte and line by
// line, cut short at every length, random bytes. A file is either restored whole, the card
// the next save would write again, or moved aside and reported as error 62 with the game's
// state untouched.
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "fuzz/fuzz_target.h"
#include "game/dice.h"
#include "game/print.h"
#include "game/saved_game.h"
#include "game/totals.h"
#include "platform/files.h"
#include "support/fuzz_bytes.h"

namespace {

// A card part-way through a game set as play leaves it: `placements` cells filled with
// scores of the sizes play gives, the totals worked out, the dice thrown from their tables.
GameState playedState(Game& game, FuzzBytes& fuzz, int games, int placements) {
    startGame(game);
    GameState& s = game.state;
    s.games = static_cast<int16_t>(games);
    s.gamesText = std::to_string(games);
    for (int placed = 0; placed < placements;) {
        ScoreSheet& sheet = s.sheets[fuzz.below(static_cast<size_t>(games))];
        const int k = static_cast<int>(fuzz.below(kCategories));
        if (sheet.cell[k] != "...") continue;
        const int16_t score = static_cast<int16_t>(
            k == kCategoryC ? (fuzz.oneIn(2) ? 50 : 0) : (fuzz.oneIn(4) ? 0 : fuzz.below(71)));
        sheet.score[k] = score;
        sheet.cell[k] = "}" + formatNumber(score, 3) + "}";
        ++placed;
    }
    s.moves = static_cast<int16_t>(placements);
    s.bonus100 = static_cast<int16_t>(100 * fuzz.below(3));
    s.bonusThisTurn = static_cast<int16_t>(fuzz.below(2));
    s.dice.rollNumber = static_cast<int16_t>(1 + fuzz.below(3));
    rollAllDice(game);
    computeTotals(s);
    return s;
}

std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Line-wise damage: a line replaced, dropped, repeated or two swapped, or a category's score
// and its cell changed together so the pair still agrees.
std::string damageLines(FuzzBytes& fuzz, const std::string& text) {
    std::vector<std::string> lines = splitLines(text);
    const size_t at = fuzz.below(lines.size());
    switch (fuzz.below(5)) {
        case 0: {
            static const char* const kLines[] = {" 0 ",  "-1 ",    "...",    "}  7}",  "?",
                                                 "E",    "",       " ",      " 35 ",   " 4 ",
                                                 "}-1}", "} 999}", " 3700 ", " 32700 "};
            lines[at] = fuzz.oneIn(3)   ? fuzz.oddNumber()
                        : fuzz.oneIn(2) ? fuzz.bytes(fuzz.below(12))
                                        : kLines[fuzz.below(sizeof kLines / sizeof kLines[0])];
            break;
        }
        case 1:
            lines.erase(lines.begin() + static_cast<long>(at));
            break;
        case 2:
            lines.insert(lines.begin() + static_cast<long>(at), lines[at]);
            break;
        case 3:
            std::swap(lines[at], lines[fuzz.below(lines.size())]);
            break;
        default: {
            static const int16_t kScores[] = {-1, 0, 70, 999, 1000, 9999, 32767};
            for (size_t pairs = 1 + fuzz.below(3); pairs > 0; --pairs) {
                const size_t item = fuzz.below(kCategories * kMaxGames);  // its cell 36 on
                const int16_t score = kScores[fuzz.below(sizeof kScores / sizeof kScores[0])];
                lines[item] = (score >= 0 ? " " : "") + std::to_string(score) + " ";
                lines[item + kCategories * kMaxGames] = "}" + formatNumber(score, 3) + "}";
            }
            break;
        }
    }
    return crlf(lines);
}

// The same saved game with lone LF line ends and more blanks around every number, as other
// editors leave a file.
std::string relaxed(const std::string& text) {
    std::string out;
    const std::vector<std::string> lines = splitLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool number = i < 36 || (i >= 72 && i < 87) || i >= 94;
        out += (number ? "  " + lines[i] + "  " : lines[i]) + "\n";
    }
    return out;
}

// Everything a restore may change, as text.
std::string stateText(const GameState& state) {
    return savedGameText(state) + "|" + state.gamesText;
}

struct SavedGameFuzz : ::testing::Test {
    Engine e;
    FuzzBytes fuzz{20260314};
    GameState base;
    std::string name;

    void SetUp() override {
        engineInit(e, 1, {.copyDataFiles = false});
        e.game->config.playerKey = "RED FOX";
        e.game->playerRecordNumber = 12;
        name = savedGameName(*e.game);
        base = e.game->state;
    }

    // Restores `text` as the caller's saved game on a fresh card; the saved-game target
    // checks the outcome.
    void restore(const std::string& text, const std::string& what) {
        SCOPED_TRACE(what);
        fuzzRestoreSavedGame(*e.game, base, name, text);
    }
};

TEST_F(SavedGameFuzz, MutatedSavedGamesRestoreWholeOrNotAtAll) {
    const int placementsFor[] = {1, 5, 11, 20, 35};
    for (int round = 0; round < 400; ++round) {
        const int games = 1 + static_cast<int>(fuzz.below(3));
        const int placements = std::min(placementsFor[fuzz.below(5)], 12 * games - 1);
        const std::string text = savedGameText(playedState(*e.game, fuzz, games, placements));
        if (round % 20 == 0) {
            const std::string expected = stateText(*parseSavedGame(text, base, e.game->tables));
            for (const std::string& same : {text, relaxed(text)}) {
                restore(same, "undamaged round " + std::to_string(round));
                EXPECT_EQ(stateText(e.game->state), expected) << round;
            }
        }
        const std::string damaged = fuzz.oneIn(2) ? damageLines(fuzz, text) : fuzz.mutate(text);
        restore(damaged, "round " + std::to_string(round));
    }
}

TEST_F(SavedGameFuzz, CutShortAtEveryLength) {
    const std::string text = savedGameText(playedState(*e.game, fuzz, 3, 17));
    const std::optional<GameState> whole = parseSavedGame(text, base, e.game->tables);
    ASSERT_TRUE(whole.has_value());
    for (size_t length = 0; length < text.size(); ++length) {
        const std::string part = text.substr(0, length);
        // Only the last line's end or blanks may go missing; anything more is refused.
        std::optional<GameState> parsed = parseSavedGame(part, base, e.game->tables);
        if (parsed) {
            EXPECT_EQ(stateText(*parsed), stateText(*whole)) << length << " bytes";
        }
        restore(part, std::to_string(length) + " bytes");
    }
}

TEST_F(SavedGameFuzz, RandomBytesAndHugeFiles) {
    for (int run = 0; run < 300; ++run) {
        std::string text = fuzz.bytes(fuzz.below(1500));
        if (fuzz.oneIn(3)) {  // random lines of numbers and cells
            text.clear();
            for (size_t line = fuzz.below(120); line > 0; --line)
                text += (fuzz.oneIn(2) ? fuzz.oddNumber() : fuzz.bytes(fuzz.below(6))) + "\r\n";
        }
        restore(text, "random run " + std::to_string(run));
    }
    restore(std::string(3 << 20, '\n'), "three million line ends");
    restore(savedGameText(playedState(*e.game, fuzz, 2, 9)) + std::string(1 << 20, 'x'),
            "a whole file and a huge tail");
}

}  // namespace
