// The dictionary's index record, held by the Game (LEXIDIE.DIX: 27 record numbers, where each
// letter's group starts in LEXIDIE.DIC, and the end of Z).
#pragma once

#include <array>

inline constexpr int kDictionaryIndexEntries = 27;

struct DictionaryIndex {
    std::array<double, kDictionaryIndexEntries> entry{};  // entry[0] is the A group
};
