// The dictionary index and the lookup of one word over its letter group.
//
// A lookup opens the dictionary, reads the records from the start of the word's letter group
// to the start of the next one (both included) in one read, and closes it again; nothing of
// the dictionary is kept in memory between lookups. Both files may be links to an installed
// copy, when the door's user or root made the link.
#include "game/dictionary.h"

#include <cmath>
#include <cstdint>

#include "door/door.h"
#include "game/game.h"
#include "game/game_config.h"
#include "game/game_locations.h"
#include "platform/files.h"
#include "platform/runtime_error.h"

namespace {

std::string_view withoutTrailingBlanks(std::string_view text) {
    size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// A record number of the index as a whole number (a damaged index may hold anything).
int64_t recordNumber(double entry) {
    if (!std::isfinite(entry)) return 0;
    if (entry > 1e15) return static_cast<int64_t>(1e15);
    if (entry < -1e15) return static_cast<int64_t>(-1e15);
    return static_cast<int64_t>(std::nearbyint(entry));
}

}  // namespace

DictionaryIndex parseDictionaryIndex(std::string_view text) {
    DictionaryIndex index;
    int count = 0;
    size_t at = 0;
    while (count < kDictionaryIndexEntries) {
        while (at < text.size() && (text[at] == ' ' || text[at] == ',' || text[at] == '\r' ||
                                    text[at] == '\n' || text[at] == '\t'))
            ++at;
        if (at >= text.size())
            throw RuntimeError{
                kErrInputPastEnd, kLocDictionaryIndex,
                "LEXIDIE.DIX holds " + std::to_string(count) + " numbers; the index has 27"};
        size_t end = text.find_first_of(" ,\r\n\t", at);
        if (end == std::string_view::npos) end = text.size();
        index.entry[count++] = leadingNumber(text.substr(at, end - at));
        at = end;
    }
    return index;
}

void loadDictionaryIndex(Game& game) {
    game.index = parseDictionaryIndex(
        readWholeFile(*game.door.disk, kDictionaryIndexFile, kLocDictionaryIndex, Links::Trusted));
}

void checkDictionary(FileOperations& disk) {
    OpenFile file = openFile(disk, kDictionaryFile, OpenMode::Read, kLocDictionary, Links::Trusted);
    closeFile(file);
}

bool findWord(FileOperations& disk, const DictionaryIndex& index, const std::string& dictionaryPath,
              std::string_view word) {
    if (word.empty() || word[0] < 'A' || word[0] > 'Z') return false;
    int k = word[0] - 'A';
    int64_t first = recordNumber(index.entry[k]);
    int64_t last = recordNumber(index.entry[k + 1]);
    std::string_view wanted = withoutTrailingBlanks(word);

    OpenFile file = openFile(disk, dictionaryPath, OpenMode::Read, kLocDictionary, Links::Trusted);
    int64_t records = openFileSize(file) / kDictionaryRecordLength;
    if (first < 1) first = 1;            // record numbers start at 1; nothing lies before the file
    if (last > records) last = records;  // records past the end match nothing
    bool found = false;
    if (first <= last) {
        std::string group = readAt(file, (first - 1) * kDictionaryRecordLength,
                                   (last - first + 1) * kDictionaryRecordLength, kLocDictionary);
        std::string_view recordsView = group;
        for (size_t at = 0; at < recordsView.size() && !found; at += kDictionaryRecordLength)
            found =
                withoutTrailingBlanks(recordsView.substr(at, kDictionaryRecordLength)) == wanted;
    }
    closeFile(file);
    return found;
}

bool inDictionary(const Game& game, std::string_view word) {
    return findWord(*game.door.disk, game.index, kDictionaryFile, word);
}

// The word, padded to eight places, before the notice.
std::string notFoundNotice(std::string_view word) {
    std::string text = " " + std::string(word);
    if (word.size() < 8) text.append(8 - word.size(), ' ');
    return text + "Not Found in Dictionary ";
}
