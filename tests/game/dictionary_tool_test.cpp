// The dictionary tool: building from word lists, and checking a DIC/DIX pair.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "support/harness.h"

namespace {

struct ToolRun {
    // The tool's exit code, or -1 if it did not exit normally, for example when a signal ended it.
    int status;
    std::string output;
};

ToolRun runTool(const std::string& arguments) {
    // Standard error is joined to standard output, so the pipe carries the tool's reports
    // whichever stream they use.
    std::string command = std::string(LEXIDIE_DICT_TOOL) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    // pclose waits for the tool and returns a wait status, not the exit code, so it has to be
    // unpacked below. The loop has read to the end of the output by then, so the tool cannot be
    // stuck on a full pipe.
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

std::string index(std::vector<int> entries) {
    std::string text;
    for (int n : entries) text += std::to_string(n) + "\r\n";
    return text;
}

// A, B empty, C: records 1 ABC, 2 CAT; the index as the tool writes it.
std::vector<int> goodEntries() {
    // 3 is one past the last record and serves the empty letters D to Z and the end entry. B is
    // empty as well and takes the start of C, 2.
    std::vector<int> e(27, 3);
    e[0] = 1;
    e[1] = 2;
    e[2] = 2;
    return e;
}

TEST(DictionaryTool, BuildsFromWordListsKeepingShortLowerCaseWords) {
    Harness h;
    harnessInit(h, {.copyDataFiles = false});
    // Alice, it's, the word with a non-ASCII byte and the eight-letter abalones are dropped. The
    // single letter a stays, and cat, found in both lists, is written once.
    writeTestFile("one.txt", "cat\nzoo\r\nAlice\nit's\ncaf\xe9\nabalones\ndog\na\n");
    writeTestFile("two.txt", "cat\nbe\n");
    ToolRun build = runTool("build . one.txt two.txt");
    EXPECT_EQ(build.status, 0) << build.output;
    EXPECT_EQ(readTestFile("LEXIDIE.DIC"), "A      BE     CAT    DOG    ZOO    ");
    // A to D start at records 1 to 4; E to Y are empty and share record 5 with Z; the last entry,
    // 6, is one past the five records.
    std::vector<int> entries = {1, 2, 3, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
                                5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6};
    EXPECT_EQ(readTestFile("LEXIDIE.DIX"), index(entries));
    EXPECT_EQ(runTool("check LEXIDIE.DIC LEXIDIE.DIX").status, 0);
}

TEST(DictionaryTool, ShippedDataRebuildsByteForByte) {
    const std::string scowl = "/usr/share/dict/scowl";
    if (!std::filesystem::exists(scowl + "/english-words.10")) GTEST_SKIP() << "no SCOWL lists";
    Harness h;
    harnessInit(h, {.copyDataFiles = false});
    std::string lists;
    for (const char* kind : {"english", "american", "british"})
        for (int level : {10, 20, 35, 40, 50, 55, 60})
            lists += " " + scowl + "/" + kind + "-words." + std::to_string(level);
    ASSERT_EQ(runTool("build ." + lists).status, 0);
    const std::string data = LEXIDIE_DATA_DIR;
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both dictionaries on a mismatch.
    EXPECT_TRUE(readTestFile("LEXIDIE.DIC") == readTestFile(data + "/LEXIDIE.DIC"));
    EXPECT_EQ(readTestFile("LEXIDIE.DIX"), readTestFile(data + "/LEXIDIE.DIX"));
}

struct BadPair {
    const char* name;
    std::string dictionary;
    std::vector<int> entries;
    // A piece of the message the tool must print; the rest of its output is free.
    const char* report;
};

class DictionaryCheck : public testing::TestWithParam<BadPair> {};

TEST_P(DictionaryCheck, ReportsWhatIsWrong) {
    const BadPair& c = GetParam();
    Harness h;
    harnessInit(h, {.copyDataFiles = false});
    writeTestFile("T.DIC", c.dictionary);
    writeTestFile("T.DIX", index(c.entries));
    ToolRun check = runTool("check T.DIC T.DIX");
    // Status 1 is a fault found in the pair; a sound pair gives 0.
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.output.find(c.report), std::string::npos) << check.output;
}

std::vector<int> with(std::vector<int> entries, size_t at, int value) {
    // Works on its own copy of the entries. Here at counts from 0 while the tool counts from 1, so
    // a change at 26 is reported as index entry 27.
    entries[at] = value;
    return entries;
}

// Each case spoils one thing in a pair that is otherwise good. In WrongStart C points to record 1
// though CAT is record 2; in EmptyGroupNotNext the empty B says 1 where it must equal the 2 of C.
// The function at the end names each test after its case, so names must be unique and without
// blanks.
INSTANTIATE_TEST_SUITE_P(
    DictionaryTool, DictionaryCheck,
    testing::Values(
        BadPair{"PartRecord", "ABC    CAT    DO", goodEntries(), "not a whole number of 7-byte"},
        BadPair{"LowerCase", "ABC    cat    ", goodEntries(), "record 2 is not 1-7 capital"},
        BadPair{"BlankInside", "ABC    CA T   ", goodEntries(), "record 2 is not 1-7 capital"},
        BadPair{"GroupsOutOfOrder", "CAT    ABC    ", goodEntries(),
                "record 2 (ABC) stands after the words of a later letter"},
        BadPair{"WrongStart", "ABC    CAT    ", with(goodEntries(), 2, 1),
                "the words of C start at record 2"},
        BadPair{"EmptyGroupNotNext", "ABC    CAT    ", with(goodEntries(), 1, 1), "B has no words"},
        BadPair{"EndTooSmall", "ABC    CAT    ", with(goodEntries(), 26, 1), "index entry 27 is 1"},
        BadPair{"ShortIndex", "ABC    CAT    ", std::vector<int>(26, 1), "index has 26 items"}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
