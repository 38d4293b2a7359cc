// Whole game sets played by a scripted caller who reads the screen, looks at the dice and
// finds real dictionary words for them.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "door/door.h"
#include "engine_fixture.h"
#include "game/dice.h"
#include "game/dictionary.h"
#include "game/print.h"
#include "game/saved_game.h"
#include "game/totals.h"
#include "game/visit.h"
#include "game/word_entry.h"
#include "platform/files.h"

namespace {

// The dictionary is read as records of seven characters with no separators, short words padded
// with blanks: "CAT    " becomes CAT. A seven-letter word has no blank, so find gives npos and the
// whole record is kept. A tail shorter than seven is ignored.
std::vector<std::string> shippedWords() {
    std::string dictionary = readTestFile(kDictionaryFile);
    std::vector<std::string> words;
    for (size_t at = 0; at + 7 <= dictionary.size(); at += 7) {
        std::string word = dictionary.substr(at, 7);
        words.push_back(word.substr(0, word.find(' ')));
    }
    return words;
}

// Decides each turn what to place where, and answers every prompt of the visit.
struct Player {
    Game* game = nullptr;
    int games = 1;
    std::vector<std::string> words;
    std::map<int, std::set<char>> done;  // game -> categories placed
    // This turn's plan.
    std::string command, entry, category;
    int gameNumber = 1;
    // True from the moment a turn is planned until its game number is sent, so a repeated dice
    // prompt gets the same command instead of a new plan.
    bool planned = false;
    int wordPlacements = 0;
    int turnsPlanned = 0;
    bool rethrew = false;
    bool askedAnother = false;
    std::string lastPrompt;
    Screen finalScreen;  // the caller's screen at "Another Game?"

    bool formable(const std::string& entryText) const {
        return checkAgainstDice(*game, entryText).valid && entryText.find('?') == std::string::npos;
    }
    // The words of two letters or more the dice can make on their own.
    std::vector<std::string> formableWords() const {
        std::vector<std::string> found;
        for (const std::string& w : words)
            if (w.size() >= 2 && formable(w)) found.push_back(w);
        return found;
    }
    // Length 0 accepts a word of any length. An empty result means the dice offer none.
    static std::string ofLength(const std::vector<std::string>& found, size_t length) {
        for (const std::string& w : found)
            if (length == 0 || w.size() == length) return w;
        return "";
    }
    // The dice are checked against the whole phrase, because its words share them: two words that
    // each fit alone may need the same letter. A pair that does not fit is dropped before a third
    // word is tried. The result is empty when nothing fits.
    std::string severalWords(const std::vector<std::string>& found, int count) const {
        for (const std::string& first : found)
            for (const std::string& second : found) {
                std::string two = first + " " + second;
                if (!formable(two)) continue;
                if (count == 2) return two;
                for (const std::string& third : found)
                    if (formable(two + " " + third)) return two + " " + third;
            }
        return "";
    }

    // Takes the game with the fewest placements, the lowest number on a tie, so three games fill
    // in the order 1, 2, 3, 1. A category that no formable word suits is passed over for the next
    // key; chance comes after the word categories, and zeroing is the last resort. "A", "B" and
    // "C" are not tried with a word here, so they end up zeroed.
    void plan() {
        gameNumber = 1;
        for (int g = 1; g <= games; ++g)
            if (done[g].size() < done[gameNumber].size()) gameNumber = g;
        std::set<char>& placed = done[gameNumber];
        // Words first: the upper section, one, two and three words.
        std::vector<std::string> found = formableWords();
        for (char key : std::string("23456789")) {
            if (placed.count(key)) continue;
            std::string word;
            if (key == '7')
                word = ofLength(found, 0);
            else if (key == '8')
                word = severalWords(found, 2);
            else if (key == '9')
                word = severalWords(found, 3);
            else
                word = ofLength(found, static_cast<size_t>(key - '0'));
            if (word.empty()) continue;
            command = "+", entry = word, category = std::string(1, key);
            ++wordPlacements;
            return;
        }
        if (!placed.count('D')) {
            command = "+", entry = "$", category = "D";
            return;
        }
        for (char key : kCategoryKeys)
            if (!placed.count(key)) {
                command = "0", entry = "", category = std::string(1, key);
                return;
            }
    }

    // Called whenever the program waits for the caller with nothing queued.
    void idle(Line& line, const Screen& screen) {
        // The checks below search the whole screen, where earlier prompts may still stand, so
        // their order decides which prompt is answered. One call sends one answer at most.
        auto send = [&](const std::string& prompt, const std::string& keys) {
            lastPrompt = prompt;
            lineQueueInput(line, keys);
        };
        if (screenContains(screen, "Another Game?")) {
            if (!askedAnother) {
                askedAnother = true;
                // Copied before the answer goes out, while the finished card is still on the
                // screen for expectFinishedCard.
                finalScreen = screen;
                send("another", "N");
            } else {
                send("after", "\r");
            }
            return;
        }
        if (askedAnother) return send("after", "\r");
        if (screenContains(screen, "Press (ENTER)")) return send("enter", "\r");
        if (screenContains(screen, "Want Instructions?")) return send("instructions", "N");
        if (screenContains(screen, "How Many Games (1-3):"))
            return send("games", std::to_string(games) + "\r");
        if (screenContains(screen, "Enter Game Number")) {
            // The game number is the last answer of a placement, so the category is booked here,
            // without waiting for the outcome, and the next dice prompt plans afresh.
            done[gameNumber].insert(category[0]);
            planned = false;
            return send("game", std::to_string(gameNumber) + "\r");
        }
        if (screenContains(screen, "Letter to Substitute")) return send("letter", "E\r");
        if (screenContains(screen, "Enter Category")) return send("category", category + "\r");
        if (screenContains(screen, "Enter Word(s)")) return send("word", entry + "\r");
        if (screenContains(screen, "Change Which Dice:")) {
            // Once per set, throw again before playing.
            if (!rethrew && game->state.dice.rollNumber == 1) {
                rethrew = true;
                return send("dice", "=\r");
            }
            // Planned after the extra throw, because the plan is built on the letters now on the
            // dice.
            if (!planned) {
                plan();
                planned = true;
                ++turnsPlanned;
            }
            return send("dice", command + "\r");
        }
    }
};

int playSet(Engine& e, Player& player, int games) {
    Game& game = *e.game;
    player.game = &game;
    player.games = games;
    player.words = shippedWords();
    Harness& h = e.h;
    // The handler holds player and the harness by reference; both belong to the calling test and
    // outlive the run.
    h.caller.onIdle = [&](Line& line) { player.idle(line, h.callerScreen); };
    return harnessRun(h, [&](Door&) { return runVisit(game); });
}

void expectFinishedCard(const Engine& e, const Player& player, int games) {
    const GameState& state = e.game->state;
    EXPECT_TRUE(player.askedAnother);
    // The extra throw is answered before planning and is not counted, so there is one plan for
    // each placement: 12 for one game, 36 for three.
    EXPECT_EQ(player.turnsPlanned, kPlacementsPerGame * games);
    EXPECT_GE(player.wordPlacements, 5 * games);
    // Totals are worked out again on a copy, so the stored ones can be compared with them and are
    // not changed by the check.
    GameState check = state;
    computeTotals(check);
    for (int g = 0; g < games; ++g) {
        EXPECT_EQ(check.sheets[g].grandTotal, state.sheets[g].grandTotal);
        EXPECT_GT(state.sheets[g].grandTotal, 0);
        // The card on the caller's screen shows the same grand totals.
        EXPECT_EQ(screenRowText(player.finalScreen, 23).substr(19 + 5 * g, 4),
                  formatNumber(state.sheets[g].grandTotal, 4));
    }
    EXPECT_FALSE(fileExists(savedGameName(*e.game)));
}

TEST(ScriptedGame, OneGameSetOfTwelvePlacementsWithRealWords) {
    Engine e;
    engineInit(e, 1);
    Player player;
    int code = playSet(e, player, 1);
    EXPECT_NE(code, -1);
    expectFinishedCard(e, player, 1);
    EXPECT_EQ(e.game->state.games, 1);
}

TEST(ScriptedGame, ThreeGameSetToItsEnd) {
    Engine e;
    // The engine starts with one game; the three come from the player's answer to "How Many Games
    // (1-3):", which the last check confirms.
    engineInit(e, 1);
    Player player;
    int code = playSet(e, player, 3);
    EXPECT_NE(code, -1);
    expectFinishedCard(e, player, 3);
    EXPECT_EQ(e.game->state.games, 3);
}

}  // namespace
