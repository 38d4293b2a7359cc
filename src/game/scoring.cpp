// The category rules, one row per category key in card order, and recording.
#include "game/scoring.h"

#include <iterator>
#include <string_view>
#include <utility>

#include "game/card_cells.h"
#include "game/totals.h"

namespace {

// A flat score that letterKinds writes over the wordScore the turn brought with it.
constexpr int kLetterKindScore = 25;
constexpr int kLexidiesScore = 50;
constexpr int kFurtherLexidiesBonus = 100;

// What a rule reads: the card, the turn's word and its dice score, and whether the chosen
// category of the chosen game is filled.
struct RuleInput {
    const GameState& state;
    std::string_view word;
    int wordScore;
    bool filled;
};

Placement scoring(int score, std::vector<std::string> words = {}) {
    return {.words = std::move(words), .verdict = Verdict::Record, .score = score};
}
Placement refused(Verdict verdict, std::vector<std::string> words = {}) {
    return {.words = std::move(words), .verdict = verdict};
}

// True for an empty word as well, so a caller that needs letters has to check the length itself,
// as isSevenLetters does.
bool hasOnly(std::string_view word, std::string_view allowed) {
    return word.find_first_not_of(allowed) == std::string_view::npos;
}

// "A", "B" and "C" want seven letters, one per die: a blank is not a letter.
bool isSevenLetters(std::string_view word) {
    return word.size() == 7 && hasOnly(word, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

// "2" to "6": a word of that many characters scores its dice; any other length scores 0.
Placement wordOfLength(const RuleInput& in, int length) {
    if (in.filled) return refused(Verdict::AlreadyFilled);
    if (in.word.size() != static_cast<size_t>(length)) return scoring(0);
    return scoring(in.wordScore, {std::string(in.word)});
}

// "7" to "9": one, two or three words split at the first blanks (the last takes the rest);
// too few blanks, or a blank in a single word, scores 0.
Placement separateWords(const RuleInput& in, int count) {
    if (in.filled) return refused(Verdict::AlreadyFilled);
    std::vector<std::string> words;
    std::string_view rest = in.word;
    for (int k = 1; k < count; ++k) {
        const size_t blank = rest.find(' ');
        if (blank == std::string_view::npos) return scoring(0);
        words.emplace_back(rest.substr(0, blank));
        rest = rest.substr(blank + 1);
    }
    if (count == 1 && rest.find(' ') != std::string_view::npos) return scoring(0);
    words.emplace_back(rest);
    return scoring(in.wordScore, std::move(words));
}

// "A" refuses a vowel (so Y counts as a consonant); no dictionary.
Placement consonants(const RuleInput& in, int) {
    if (in.filled) return refused(Verdict::AlreadyFilled);
    if (!isSevenLetters(in.word) || in.word.find_first_of("AEIOU") != std::string_view::npos)
        return refused(Verdict::LettersInvalid);
    return scoring(kLetterKindScore);
}

// "B" refuses anything but a vowel or Y; no dictionary.
Placement vowels(const RuleInput& in, int) {
    if (in.filled) return refused(Verdict::AlreadyFilled);
    if (!isSevenLetters(in.word) || !hasOnly(in.word, "AEIOUY"))
        return refused(Verdict::LettersInvalid);
    return scoring(kLetterKindScore);
}

// "C": seven letters score 50. With "C" filled in all three games a seven-letter word earns
// the bonus instead, once a turn. The word is looked up before the category is found filled.
Placement lexidies(const RuleInput& in, int) {
    if (in.state.bonusThisTurn) return refused(Verdict::IllegalMove);
    bool allFilled = true;
    for (const ScoreSheet& sheet : in.state.sheets)
        allFilled = allFilled && sheet.score[kCategoryC] >= 0;
    const bool seven = isSevenLetters(in.word);
    if (allFilled && seven) return refused(Verdict::BonusEarned, {std::string(in.word)});
    std::vector<std::string> words;
    if (seven) words.emplace_back(in.word);
    if (in.filled) return refused(Verdict::AlreadyFilled, std::move(words));
    return scoring(seven ? kLexidiesScore : 0, std::move(words));
}

// "D": whatever the dice score.
Placement chance(const RuleInput& in, int) {
    if (in.filled) return refused(Verdict::AlreadyFilled);
    return scoring(in.wordScore);
}

struct CategoryRule {
    char key;
    Placement (*decide)(const RuleInput&, int count);
    int count = 0;
};

constexpr CategoryRule kCategoryRules[] = {
    {'2', wordOfLength, 2},  {'3', wordOfLength, 3},  {'4', wordOfLength, 4},
    {'5', wordOfLength, 5},  {'6', wordOfLength, 6},  {'7', separateWords, 1},
    {'8', separateWords, 2}, {'9', separateWords, 3}, {'A', consonants},
    {'B', vowels},           {'C', lexidies},         {'D', chance},
};

constexpr bool rulesInCardOrder() {
    if (std::size(kCategoryRules) != kCategoryKeys.size()) return false;
    for (size_t k = 0; k < kCategoryKeys.size(); ++k)
        if (kCategoryRules[k].key != kCategoryKeys[k]) return false;
    return true;
}
static_assert(rulesInCardOrder(), "one rule per category key, in card order");

}  // namespace

std::optional<Placement> decidePlacement(const GameState& state, const TurnValues& turn) {
    const int key = categoryIndex(turn.category.empty() ? ' ' : turn.category[0]);
    if (key < 0 || turn.gameNumber < 1 || turn.gameNumber > state.games) return std::nullopt;
    const bool filled = state.sheets[turn.gameNumber - 1].score[key] != openMarker(key);
    // "0" fills any open category with nothing, "C" included.
    if (turn.zeroing) return filled ? refused(Verdict::AlreadyFilled) : scoring(0);
    const CategoryRule& rule = kCategoryRules[key];
    return rule.decide(
        {.state = state, .word = turn.word, .wordScore = turn.wordScore, .filled = filled},
        rule.count);
}

void recordScore(GameState& state, int key, int gameNumber, int score) {
    ScoreSheet& sheet = state.sheets[gameNumber - 1];
    sheet.score[key] = static_cast<int16_t>(score);  // a word scores at most 3 digits
    sheet.cell[key] = filledCell(score);
    state.moves = static_cast<int16_t>(state.moves + 1);
}

void earnBonus(GameState& state) {
    state.bonus100 = static_cast<int16_t>(state.bonus100 + kFurtherLexidiesBonus);
    computeTotals(state);
    state.bonusThisTurn = 1;
}

bool cardComplete(const GameState& state) {
    return state.moves >= kPlacementsPerGame * state.games;
}
