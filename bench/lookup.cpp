// One dictionary look-up: the index already loaded, the dictionary file opened, searched and
// closed for each word, as the game does it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/dictionary.h"
#include "platform/file_operations.h"
#include "platform/files.h"

namespace {

const std::string kDictionary = std::string(LEXIDIE_DATA_DIR) + "/LEXIDIE.DIC";

DictionaryIndex loadIndex() {
    return parseDictionaryIndex(
        readWholeFile(systemFileOperations(), std::string(LEXIDIE_DATA_DIR) + "/LEXIDIE.DIX", 0));
}

void lookUpWords(benchmark::State& state, const std::vector<std::string>& words) {
    DictionaryIndex index = loadIndex();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(findWord(systemFileOperations(), index, kDictionary, words[next]));
        next = (next + 1) % words.size();
    }
}

void BM_LookUpFound(benchmark::State& state) {
    lookUpWords(state, {"CAT", "SEASON", "ZEBRA", "APPLE", "STRINGS", "QUIZ", "MOTHER"});
}
BENCHMARK(BM_LookUpFound);

void BM_LookUpMissing(benchmark::State& state) {
    lookUpWords(state, {"XQZT", "SSSSSSS", "AAAAAA", "ZZZZZZZ", "BQ"});
}
BENCHMARK(BM_LookUpMissing);

// The slowest look-up there is: a word that is not in the largest letter group, so the scan
// reads the whole group and the next group's first record.
void BM_LookUpLargestGroup(benchmark::State& state) {
    DictionaryIndex index = loadIndex();
    size_t largest = 0;
    for (size_t k = 1; k < 26; ++k)
        if (index.entry[k + 1] - index.entry[k] > index.entry[largest + 1] - index.entry[largest])
            largest = k;
    const std::string word = std::string(1, static_cast<char>('A' + largest)) + "QXQXQX";
    if (findWord(systemFileOperations(), index, kDictionary, word)) {
        state.SkipWithError("the probe word is in the dictionary");
        return;
    }
    const double records = index.entry[largest + 1] - index.entry[largest] + 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(findWord(systemFileOperations(), index, kDictionary, word));
    state.SetLabel(std::string("group ") + word[0] + ", " +
                   std::to_string(static_cast<long>(records)) + " records read");
}
BENCHMARK(BM_LookUpLargestGroup);

}  // namespace

BENCHMARK_MAIN();
