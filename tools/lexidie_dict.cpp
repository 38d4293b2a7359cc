// lexidie-dict: builds the game's dictionary LEXIDIE.DIC and its index LEXIDIE.DIX from word
// lists, and checks a DIC/DIX pair.
//
//   lexidie-dict build <output directory> <word list>...
//   lexidie-dict check <LEXIDIE.DIC> <LEXIDIE.DIX>
//
// A word list has one word a line. Only entries of 1 to 7 lower-case letters a-z are kept
// (proper names, abbreviations and words with accents or apostrophes are left out); they are
// upper-cased, sorted and written as 7-byte records padded with blanks. The index holds 27
// record numbers: where the words of each letter start (an empty letter takes the start of
// the next one) and, last, one past the final record. The same lists give the same bytes.
#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr size_t kRecordLength = 7;
constexpr int kIndexEntries = 27;

// The plain range test does not depend on the locale, and the bytes of a multi-byte UTF-8
// character all fall outside it.
bool keptEntry(const std::string& line) {
    return !line.empty() && line.size() <= kRecordLength &&
           std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Adds the kept words of one list to a set shared by all lists of a build, so a word met twice
// still gives one record. False means the file could not be opened; a list with nothing to keep
// succeeds.
bool readWords(const std::string& path, std::set<std::string>& words) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "lexidie-dict: cannot read " << path << "\n";
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        // The stream is binary and getline removes only the LF, so a CR LF list leaves a CR here,
        // which would make keptEntry refuse the word.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!keptEntry(line)) continue;
        for (char& c : line) c = static_cast<char>(c - 'a' + 'A');
        words.insert(line);
    }
    return true;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so a write that fails only at that point still shows in
    // the stream state tested below.
    out.close();
    if (!out) std::cerr << "lexidie-dict: cannot write " << path << "\n";
    return static_cast<bool>(out);
}

// Returns the exit code. Every list is read before anything is written, so an unreadable list
// leaves the output files as they were.
int build(const std::string& directory, const std::vector<std::string>& lists) {
    std::set<std::string> words;  // sorted, so grouped by first letter
    for (const std::string& list : lists)
        if (!readWords(list, words)) return 1;
    std::string dictionary;
    std::array<long, kIndexEntries> start{};
    start.fill(0);
    long record = 0;
    for (const std::string& word : words) {
        ++record;
        int letter = word[0] - 'A';
        // Record numbers start at 1, which leaves 0 free to mean that no word of this letter has
        // come yet.
        if (start[letter] == 0) start[letter] = record;
        dictionary += word;
        // The fixed length puts record r at byte (r - 1) * 7, which is how check finds it.
        dictionary.append(kRecordLength - word.size(), ' ');
    }
    start[kIndexEntries - 1] = record + 1;
    // Going backwards lets a whole run of empty letters take the same value. With ABLE, AXE and
    // CAT, A is 1, C is 3 and the last entry is 4; D to Z become 4, then B becomes 3.
    for (int k = kIndexEntries - 2; k >= 0; --k)
        if (start[k] == 0) start[k] = start[k + 1];
    std::string index;
    for (long entry : start) index += std::to_string(entry) + "\r\n";
    if (!writeFile(directory + "/LEXIDIE.DIC", dictionary)) return 1;
    if (!writeFile(directory + "/LEXIDIE.DIX", index)) return 1;
    std::cout << "lexidie-dict: " << words.size() << " words\n";
    return 0;
}

// ok tells only whether the file opened: an empty file gives an empty text with ok true.
std::string readAll(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The 27 numbers of an index: separated by line ends, blanks or commas.
bool parseIndex(const std::string& text, std::array<long, kIndexEntries>& entry,
                std::vector<std::string>& problems) {
    std::string item;
    int count = 0;
    // Ends the current item. An empty one means adjoining separators, such as CR LF, which so
    // count as one; text after the 27th item is ignored.
    auto finish = [&]() {
        if (item.empty() || count >= kIndexEntries) return;
        bool digits =
            std::all_of(item.begin(), item.end(), [](char c) { return c >= '0' && c <= '9'; });
        // Nine digits at most keep stol within even a 32-bit long. A bad item is stored as -1, so
        // that later items keep their places.
        if (!digits || item.size() > 9) {
            problems.push_back("index item " + std::to_string(count + 1) +
                               " is not a record number: \"" + item + "\"");
            entry[count++] = -1;
        } else {
            entry[count++] = std::stol(item);
        }
        item.clear();
    };
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == ' ' || c == ',' || c == '\t')
            finish();
        else
            item += c;
    }
    finish();
    // Only a short index returns false. Malformed items are added to problems, but the entries can
    // still be compared.
    if (count < kIndexEntries) {
        problems.push_back("index has " + std::to_string(count) + " items, 27 are needed");
        return false;
    }
    return true;
}

// Collects problems instead of stopping at the first: one pass over the records finds where each
// letter starts and ends, then the index is held against that. Returns 0 only when nothing was
// found.
int check(const std::string& dictionaryPath, const std::string& indexPath) {
    std::vector<std::string> problems;
    bool ok = false;
    std::string dictionary = readAll(dictionaryPath, ok);
    if (!ok) problems.push_back("cannot read " + dictionaryPath);
    std::string indexText = readAll(indexPath, ok);
    if (!ok) problems.push_back("cannot read " + indexPath);
    // Both files are tried before giving up, so two unreadable paths are both named.
    if (!problems.empty()) {
        for (const std::string& p : problems) std::cout << p << "\n";
        return 1;
    }
    if (dictionary.size() % kRecordLength != 0)
        problems.push_back("dictionary size " + std::to_string(dictionary.size()) +
                           " is not a whole number of 7-byte records");
    // The division drops an incomplete last record, already reported above: 16 bytes count as 2
    // records.
    long records = static_cast<long>(dictionary.size() / kRecordLength);
    std::array<long, kIndexEntries> first{};  // first record of each letter, 0 = none
    std::array<long, kIndexEntries> last{};
    int previousLetter = -1;
    for (long r = 1; r <= records; ++r) {
        std::string text =
            dictionary.substr(static_cast<size_t>(r - 1) * kRecordLength, kRecordLength);
        // Only trailing blanks are cut. A blank inside a word stays and fails the letter test, and
        // a record of blanks alone becomes an empty word, which fails too.
        size_t end = text.find_last_not_of(' ');
        std::string word = end == std::string::npos ? "" : text.substr(0, end + 1);
        bool wellFormed = !word.empty() && std::all_of(word.begin(), word.end(),
                                                       [](char c) { return c >= 'A' && c <= 'Z'; });
        if (!wellFormed) {
            std::string shown;
            for (char c : text) shown += (c >= 32 && c < 127) ? c : '.';
            problems.push_back("record " + std::to_string(r) +
                               " is not 1-7 capital letters padded with blanks: \"" + shown + "\"");
            // A malformed record still uses up its number but has no part in the letter positions
            // or the order test.
            continue;
        }
        int letter = word[0] - 'A';
        // Only first letters are compared; the order of words within a letter, and repeated words,
        // are not examined.
        if (letter < previousLetter)
            problems.push_back("record " + std::to_string(r) + " (" + word +
                               ") stands after the words of a later letter");
        else if (letter > previousLetter && first[letter] != 0)
            problems.push_back("the words of " + std::string(1, word[0]) + " are not in one group");
        if (first[letter] == 0) first[letter] = r;
        last[letter] = r;
        // Keeping the highest letter so far gets every straggler reported: for A, C, B, B both B
        // records are named, not just the first.
        previousLetter = std::max(previousLetter, letter);
    }
    std::array<long, kIndexEntries> entry{};
    // With fewer than 27 items the rest of entry would be zeros, so the comparisons are skipped.
    if (parseIndex(indexText, entry, problems)) {
        for (int k = 0; k < kIndexEntries - 1; ++k) {
            std::string letter(1, static_cast<char>('A' + k));
            if (first[k] != 0 && entry[k] != first[k])
                problems.push_back("index entry " + std::to_string(k + 1) + " is " +
                                   std::to_string(entry[k]) + ", the words of " + letter +
                                   " start at record " + std::to_string(first[k]));
            // The next entry may equal the last record of this letter, since the scan is taken to
            // include its end record. With A in records 1 to 2, a next entry of 2 passes this test
            // and 1 does not.
            if (first[k] != 0 && entry[k + 1] < last[k])
                problems.push_back("index entry " + std::to_string(k + 2) + " is " +
                                   std::to_string(entry[k + 1]) + ", so the scan for " + letter +
                                   " misses its records up to " + std::to_string(last[k]));
            // A letter without words has no record to compare with, so it is checked against its
            // neighbour; through a run of empty letters this leads to the next letter in use or to
            // entry 27.
            if (first[k] == 0 && entry[k] != entry[k + 1])
                problems.push_back("index entry " + std::to_string(k + 1) + " is " +
                                   std::to_string(entry[k]) + ": " + letter +
                                   " has no words, so it should equal entry " +
                                   std::to_string(k + 2));
        }
        // records + 1 is in range because build gives it to entry 27 and to empty letters after
        // the last one in use. The -1 of a malformed item is reported here as well.
        for (int k = 0; k < kIndexEntries; ++k)
            if (entry[k] < 1 || entry[k] > records + 1)
                problems.push_back("index entry " + std::to_string(k + 1) + " is " +
                                   std::to_string(entry[k]) + ", outside records 1 to " +
                                   std::to_string(records + 1));
        // build writes records + 1, but the plain record count passes too, as a scan that includes
        // its end still reaches the last record.
        if (entry[kIndexEntries - 1] != records && entry[kIndexEntries - 1] != records + 1)
            problems.push_back("index entry 27 is " + std::to_string(entry[kIndexEntries - 1]) +
                               ", it should be " + std::to_string(records) + " or " +
                               std::to_string(records + 1));
    }
    for (const std::string& p : problems) std::cout << p << "\n";
    if (!problems.empty()) return 1;
    std::cout << "lexidie-dict: " << records << " words, dictionary and index agree\n";
    return 0;
}

// Exit code 2 sets a wrong command line apart from the 1 of a failed build or check.
int usage() {
    std::cerr << "usage: lexidie-dict build <output directory> <word list>...\n"
                 "       lexidie-dict check <LEXIDIE.DIC> <LEXIDIE.DIX>\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // build needs at least one word list after the directory, while check takes exactly two paths;
    // anything else falls through to usage.
    if (args.size() >= 3 && args[0] == "build")
        return build(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    if (args.size() == 3 && args[0] == "check") return check(args[1], args[2]);
    return usage();
}
