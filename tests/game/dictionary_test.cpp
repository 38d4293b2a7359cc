/*
 * Checks word look-up in a dictionary of fixed seven-byte records, found through an index of 27
 * record numbers, one per letter and a closing one. The index is parsed or loaded first; findWord
 * then takes it with the file's name and scans the word's letter group on disk. Small files
 * written by the tests cover group borders, missing files and damaged numbers. The shipped pair is
 * then tried group by group and handed to the dictionary tool.
 */
#include "game/dictionary.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine_fixture.h"
#include "game/game_locations.h"
#include "platform/files.h"
#include "platform/runtime_error.h"
#include "support/file_faults.h"

namespace {

FileOperations& disk = testFileOperations();

const std::string kShippedDictionary = std::string(LEXIDIE_DATA_DIR) + "/LEXIDIE.DIC";

DictionaryIndex shippedIndex() {
    return parseDictionaryIndex(
        readWholeFile(disk, std::string(LEXIDIE_DATA_DIR) + "/LEXIDIE.DIX", 0));
}

// The first four items use CR LF, a comma, a blank and a bare LF in turn. Reading stops at the
// 27th item, so the text behind it does no harm.
TEST(Dictionary, IndexItemsSeparatedByLineEndsCommasOrBlanks) {
    std::string text = "1\r\n2,3 4\n";
    for (int i = 5; i <= 27; ++i) text += std::to_string(i) + "\r\n";
    text += "garbage after the items";
    DictionaryIndex index = parseDictionaryIndex(text);
    for (int i = 0; i < 27; ++i) EXPECT_EQ(index.entry[i], i + 1);
}

TEST(Dictionary, ShortIndexIsInputPastEnd) {
    std::string text;
    for (int i = 1; i <= 26; ++i) text += std::to_string(i) + "\r\n";
    try {
        parseDictionaryIndex(text);
        // Reached when a short index is accepted: 26 items lack the closing entry that bounds the
        // group for Z.
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number, kErrInputPastEnd);
        EXPECT_EQ(error.location, kLocDictionaryIndex);
    }
}

TEST(Dictionary, MissingFilesAreRunTimeErrors) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    EXPECT_THROW(loadDictionaryIndex(*e.game), RuntimeError);
    writeDictionary({"CAT"});
    loadDictionaryIndex(*e.game);
    // The index is already in memory, so the missing dictionary shows up at the look-up and not at
    // the load.
    std::remove(kDictionaryFile);
    EXPECT_THROW(findWord(disk, e.game->index, kDictionaryFile, "CAT"), RuntimeError);
}

// Records: 1 AX, 2 ABALONE, 3 CAT, 4 CAP, 5 DOG, 6 ZOO; the index says where each group
// starts. For C it is scanned from entry C to entry D, both included.
TEST(Dictionary, ScanCoversTheGroupAndTheNextGroupsFirstRecord) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    writeTestFile(kDictionaryFile, "AX     ABALONECAT    CAP    DOG    ZOO    ");
    std::vector<int> entry(27, 0);
    entry[0] = 1;
    entry[1] = 3;  // B empty: equal to C
    entry[2] = 3;
    // C is scanned from record 3 to record 4, which finds CAT and also CAP. BAT gets 3 to 3, meets
    // CAT and fails.
    entry[3] = 4;  // D says 4 (CAP): a C word at the D entry is still found
    for (int k = 4; k < 25; ++k) entry[k] = 6;
    entry[25] = 6;
    // One past the six records, so the scan for Z runs from 6 to 7 and must cope with the end of
    // the file.
    entry[26] = 7;
    std::string index;
    for (int n : entry) index += std::to_string(n) + "\r\n";
    writeTestFile(kDictionaryIndexFile, index);
    loadDictionaryIndex(*e.game);
    struct Case {
        const char* word;
        // Trailing blanks are ignored but a leading one is not. The whole record has to match: AXE
        // does not find AX, and ABALONES, longer than a record, is not cut down to ABALONE. An
        // empty word or "?" has no letter group and is simply not found.
        bool found;
    } cases[] = {{"CAT", true},  {"CAP", true},       {"AX", true},    {"ABALONE", true},
                 {"ZOO", true},  {"ZOO   ", true},    {"ZOOS", false}, {"BAT", false},
                 {"FOX", false}, {" ZOO", false},     {"", false},     {"zoo", false},
                 {"AXE", false}, {"ABALONES", false}, {"?", false}};
    for (const Case& c : cases)
        EXPECT_EQ(findWord(disk, e.game->index, kDictionaryFile, c.word), c.found) << c.word;
}

TEST(Dictionary, DamagedIndexNeverReadsOutsideTheFile) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    writeTestFile(kDictionaryFile, "CAT    DOG    ");
    // The file holds two records. The entries for A to D are negative, far past the end, valid,
    // and too large for an integer type; the rest are 0, which is no record since counting starts
    // at 1. Loading must accept them, and the scan must be held to the file.
    std::string index = "-5\r\n99999999\r\n1\r\n1e300\r\n";
    for (int i = 5; i <= 27; ++i) index += "0\r\n";
    writeTestFile(kDictionaryIndexFile, index);
    loadDictionaryIndex(*e.game);
    EXPECT_FALSE(findWord(disk, e.game->index, kDictionaryFile, "AX"));  // -5 to 99999999
    EXPECT_FALSE(findWord(disk, e.game->index, kDictionaryFile, "BAT"));
    EXPECT_TRUE(findWord(disk, e.game->index, kDictionaryFile, "CAT"));   // 1 to 1e300
    // DOG is in the file, but its range starts beyond the end, so a damaged index costs a missed
    // word and not a bad read.
    EXPECT_FALSE(findWord(disk, e.game->index, kDictionaryFile, "DOG"));  // 1e300 to 0
    EXPECT_FALSE(findWord(disk, e.game->index, kDictionaryFile, "EEL"));  // 0 to 0
}

TEST(Dictionary, TheGamesLookUpAndItsNotice) {
    Engine e;
    engineInit(e, 1, {.copyDataFiles = false});
    writeDictionary({"CAT"});
    loadDictionaryIndex(*e.game);
    EXPECT_TRUE(inDictionary(*e.game, "CAT"));
    EXPECT_FALSE(inDictionary(*e.game, "CAX"));
    // The word is padded to eight places, so CAX gets five blanks. Eight letters leave no gap
    // before the text, and nine are shown uncut.
    struct Case {
        const char* word;
        const char* shown;
    } cases[] = {{"CAX", " CAX     Not Found in Dictionary "},
                 {"ABCDEFGHI", " ABCDEFGHINot Found in Dictionary "},
                 {"ABCDEFGH", " ABCDEFGHNot Found in Dictionary "}};
    for (const Case& c : cases) EXPECT_EQ(notFoundNotice(c.word), c.shown) << c.word;
}

// Every letter group of the shipped dictionary: its first and last words are found, and a
// word that sorts after the last one is not.
TEST(Dictionary, ShippedDictionaryGroups) {
    DictionaryIndex index = shippedIndex();
    std::string dictionary = readWholeFile(disk, kShippedDictionary, 0);
    for (int k = 0; k < 26; ++k) {
        auto first = static_cast<size_t>(index.entry[k]);
        auto next = static_cast<size_t>(index.entry[k + 1]);
        // Requires at least one word per letter; otherwise next - 1 would be a record of an
        // earlier group.
        ASSERT_LT(first, next) << "letter " << char('A' + k);
        // Records count from 1 and take seven bytes, so record 3 starts at byte 14. The padding is
        // trimmed to get the bare word.
        auto word = [&](size_t record) {
            std::string text = dictionary.substr((record - 1) * 7, 7);
            return text.substr(0, text.find_last_not_of(' ') + 1);
        };
        EXPECT_EQ(word(first)[0], 'A' + k);
        EXPECT_EQ(word(next - 1)[0], 'A' + k);
        EXPECT_TRUE(findWord(disk, index, kShippedDictionary, word(first)));
        EXPECT_TRUE(findWord(disk, index, kShippedDictionary, word(next - 1)));
        EXPECT_FALSE(findWord(disk, index, kShippedDictionary, word(next - 1) + "Q"));
    }
    for (const char* w : {"CAT", "ZOO", "FEY", "ABALONE", "HOUSE", "STRINGS"})
        EXPECT_TRUE(findWord(disk, index, kShippedDictionary, w)) << w;
    // STRINGS fills its record completely, so STRINGSS would be found if a word were cut to seven
    // letters before comparing.
    for (const char* w : {"XQZT", "STRINGSS", "CATX"})
        EXPECT_FALSE(findWord(disk, index, kShippedDictionary, w)) << w;
}

TEST(Dictionary, ShippedDictionaryPassesTheToolsCheck) {
    std::string command = std::string(LEXIDIE_DICT_TOOL) + " check " + kShippedDictionary + " " +
                          LEXIDIE_DATA_DIR + "/LEXIDIE.DIX > /dev/null";
    // A zero status means the tool ran and accepted the pair. Its standard output is dropped, but
    // error output still reaches the test log.
    EXPECT_EQ(std::system(command.c_str()), 0);
}

}  // namespace
