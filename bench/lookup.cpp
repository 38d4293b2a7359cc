// One dictionary look-up: the index already loaded, the dictionary file opened, searched and
// closed for each word, as the game does it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/dictionary.h"
#include "platform/files.h"

namespace {

const std::string kDictionary = std::string(LEXIDIE_DATA_DIR) + "/LEXIDIE.DIC";

DictionaryIndex loadIndex() {
    return parseDictionaryIndex(readWholeFile(std::string(LEXIDIE_DATA_DIR) + "/LEXIDIE.DIX", 0));
}

void lookUpWords(benchmark::State& state, const std::vector<std::string>& words) {
    DictionaryIndex index = loadIndex();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(findWord(index, kDictionary, words[next]));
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

}  // namespace

BENCHMARK_MAIN();
