// The dictionary LEXIDIE.DIC (7-byte records, grouped by first letter) and its index
// LEXIDIE.DIX (27 record numbers: where each letter's group starts, and the end of Z).
#pragma once

#include <string>
#include <string_view>

#include "game/dictionary_index.h"
#include "platform/file_operations.h"

struct Game;

inline constexpr const char* kDictionaryFile = "LEXIDIE.DIC";
inline constexpr const char* kDictionaryIndexFile = "LEXIDIE.DIX";
inline constexpr int kDictionaryRecordLength = 7;

// Reads the 27 numbers of an index text (list-input rules); fewer is error 62.
DictionaryIndex parseDictionaryIndex(std::string_view text);
void loadDictionaryIndex(Game& game);
// The dictionary can be opened for reading, so a missing or unreadable one ends the start-up,
// as a missing index does, instead of the caller's first word.
void checkDictionary(FileOperations& disk);
// True when the word (trailing blanks ignored) is in the dictionary, scanning one group.
bool findWord(FileOperations& disk, const DictionaryIndex& index, const std::string& dictionaryPath,
              std::string_view word);
// The game's look-up: the word in the dictionary of the door folder, by the game's index.
bool inDictionary(const Game& game, std::string_view word);
// What the card shows for a word the dictionary lacks.
std::string notFoundNotice(std::string_view word);
